#include "engine/render/Animator.h"

#include <cmath>

#include "engine/render/AnimationClip.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Reflect.h"

namespace bh {

BH_REFLECT(AnimatorState) {
    b.Field("parameter", &AnimatorState::parameter);
    b.Field("clip", &AnimatorState::clip);
}

BH_REFLECT(AnimatorParameter) {
    b.Field("name", &AnimatorParameter::name);
    b.Field("value", &AnimatorParameter::value);
}

BH_REFLECT(Animator) {
    b.Field("defaultClip", &Animator::defaultClip);
    b.Field("states", &Animator::states);
    b.Field("parameters", &Animator::parameters);
    b.Field("speed", &Animator::speed);
}

void Animator::SetBool(std::string_view name, bool value) {
    for (AnimatorParameter& p : parameters) {
        if (p.name == name) {
            p.value = value;
            return;
        }
    }
    AnimatorParameter p;
    p.name = std::string(name);
    p.value = value;
    parameters.push_back(std::move(p));
}

bool Animator::GetBool(std::string_view name) const {
    for (const AnimatorParameter& p : parameters) {
        if (p.name == name) return p.value;
    }
    return false;
}

const AnimationClip* Animator::currentClip() const {
    for (const AnimatorState& s : states) {
        if (s.clip && GetBool(s.parameter)) return s.clip;
    }
    return defaultClip;
}

void Animator::Tick(float dt) {
    const AnimationClip* want = currentClip();
    if (want != playing_) {
        playing_ = want;
        time_ = 0;
    } else {
        time_ += dt * speed;
    }
    if (!playing_) return;
    const float length = playing_->duration();
    if (playing_->loop && length > 0) {
        time_ = std::fmod(time_, length);
    } else if (time_ > length) {
        time_ = length;
    }
    playing_->Sample(gameObject(), time_);
}

void Animator::OnEnable() {
    RenderSystem::Get().Add(this);
}

void Animator::OnDisable() {
    playing_ = nullptr;
    time_ = 0;
    if (RenderSystem* rs = RenderSystem::Find()) rs->Remove(this);
}

}  // namespace bh
