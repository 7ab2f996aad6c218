#pragma once
// Replays its object's default animation clip every few seconds (a shine across a button).
#include "engine/scene/Behaviour.h"
#include "engine/scene/Coroutine.h"
#include "engine/scene/GameObject.h"

namespace bh {
class Animation;
}

class LightAnimation : public bh::Behaviour {
    BH_TYPE(LightAnimation, bh::Behaviour)
public:
    float repeatTime = 3.0f;  // seconds of scaled time between two starts
    bh::Ref<bh::Animation> anim;

    void Start() override;
    void OnDestroy() override;

private:
    bh::Coroutine AnimationPlay();
    bh::CoroutineHandle routine_;
};
