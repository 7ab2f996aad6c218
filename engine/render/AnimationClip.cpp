#include "engine/render/AnimationClip.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Quaternion.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Transform.h"

namespace bh {

BH_REFLECT(ClipKey) {
    b.Field("t", &ClipKey::t);
    b.Field("v", &ClipKey::v);
}

BH_REFLECT(ClipTrack) {
    b.Field("path", &ClipTrack::path);
    b.Field("property", &ClipTrack::property);
    b.Field("keys", &ClipTrack::keys);
}

BH_REFLECT(AnimationClip) {
    b.Field("name", &AnimationClip::name);
    b.Field("loop", &AnimationClip::loop);
    b.Field("length", &AnimationClip::length);
    b.Field("tracks", &AnimationClip::tracks);
}

ClipProperty ClipTrack::kind() const {
    if (property == "position") return ClipProperty::Position;
    if (property == "rotation") return ClipProperty::Rotation;
    if (property == "scale") return ClipProperty::Scale;
    if (property == "color") return ClipProperty::Color;
    return ClipProperty::Unknown;
}

float AnimationClip::duration() const {
    if (length > 0) return length;
    float end = 0;
    for (const ClipTrack& t : tracks) {
        if (!t.keys.empty()) end = std::max(end, t.keys.back().t);
    }
    return end;
}

std::string AnimationClip::displayName() const {
    if (!name.empty()) return name;
    const auto slash = assetPath.rfind('/');
    return slash == std::string::npos ? assetPath : assetPath.substr(slash + 1);
}

namespace {

// The value of a track at `time`, component by component, into out[0..3].
int Evaluate(const ClipTrack& track, float time, float out[4]) {
    const auto& keys = track.keys;
    auto it = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const ClipKey& k) { return t < k.t; });
    const ClipKey* a;
    const ClipKey* b;
    if (it == keys.begin()) {
        a = b = &keys.front();
    } else if (it == keys.end()) {
        a = b = &keys.back();
    } else {
        b = &*it;
        a = &*(it - 1);
    }
    const float span = b->t - a->t;
    const float f = span > 0 ? (time - a->t) / span : 0.0f;
    const int n = static_cast<int>(std::min({a->v.size(), b->v.size(), size_t{4}}));
    for (int i = 0; i < n; ++i) out[i] = a->v[i] + (b->v[i] - a->v[i]) * f;
    return n;
}

}  // namespace

void AnimationClip::Sample(GameObject* root, float time) const {
    if (!root) return;
    for (const ClipTrack& track : tracks) {
        if (track.keys.empty()) continue;
        Transform* target =
            track.path.empty() ? root->transform() : root->transform()->Find(track.path);
        const ClipProperty kind = track.kind();
        if (!target || kind == ClipProperty::Unknown) {
            if (!warned_) {
                warned_ = true;
                Log::Warning("clip '", displayName(), "': ",
                             !target ? "no object '" + track.path + "' under '" + root->name + "'"
                                     : "unknown property '" + track.property + "'");
            }
            continue;
        }
        float v[4] = {0, 0, 0, 1};
        const int n = Evaluate(track, time, v);
        switch (kind) {
            case ClipProperty::Position:
                if (n >= 3) target->SetLocalPosition({v[0], v[1], v[2]});
                break;
            case ClipProperty::Rotation:
                if (n >= 3) target->SetLocalRotation(Quaternion::Euler(v[0], v[1], v[2]));
                break;
            case ClipProperty::Scale:
                if (n >= 3) target->SetLocalScale({v[0], v[1], v[2]});
                break;
            case ClipProperty::Color:
                if (n >= 3) {
                    if (Renderer* r = target->gameObject()->GetComponent<Renderer>()) {
                        r->material()->color = Color(v[0], v[1], v[2], n >= 4 ? v[3] : 1.0f);
                    }
                }
                break;
            case ClipProperty::Unknown:
                break;
        }
    }
}

}  // namespace bh
