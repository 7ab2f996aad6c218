#include "engine/render/Animation.h"

#include <cmath>

#include "engine/platform/Guard.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Reflect.h"

namespace bh {

BH_REFLECT(Animation) {
    b.Field("clip", &Animation::clip);
    b.Field("clips", &Animation::clips);
    b.Field("playAutomatically", &Animation::playAutomatically);
    b.Field("speed", &Animation::speed);
}

AnimationClip* Animation::GetClip(std::string_view name) const {
    if (clip && clip->displayName() == name) return clip;
    for (AnimationClip* c : clips) {
        if (c && c->displayName() == name) return c;
    }
    return nullptr;
}

void Animation::Start(const AnimationClip* c) {
    playing_ = c;
    time_ = 0;
    c->Sample(gameObject(), 0);
}

bool Animation::Play() {
    BH_GUARD_OR(clip, false, "no default clip on '", gameObject()->name, "'");
    Start(clip);
    return true;
}

bool Animation::Play(std::string_view name) {
    AnimationClip* c = GetClip(name);
    BH_GUARD_OR(c, false, "no clip '", name, "' on '", gameObject()->name, "'");
    Start(c);
    return true;
}

void Animation::Stop() {
    playing_ = nullptr;
}

bool Animation::IsPlaying(std::string_view name) const {
    return playing_ && playing_->displayName() == name;
}

void Animation::Tick(float dt) {
    if (!playing_) return;
    time_ += dt * speed;
    const float length = playing_->duration();
    if (playing_->loop && length > 0) {
        time_ = std::fmod(time_, length);
        playing_->Sample(gameObject(), time_);
    } else if (time_ >= length) {
        const AnimationClip* done = playing_;
        playing_ = nullptr;
        done->Sample(gameObject(), length);
    } else {
        playing_->Sample(gameObject(), time_);
    }
}

void Animation::OnEnable() {
    RenderSystem::Get().Add(this);
    if (playAutomatically && clip) Play();
}

void Animation::OnDisable() {
    playing_ = nullptr;
    if (RenderSystem* rs = RenderSystem::Find()) rs->Remove(this);
}

}  // namespace bh
