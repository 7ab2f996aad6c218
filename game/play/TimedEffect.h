#pragma once
// Hides its object a set time after it is shown, so a pooled effect is ready to be taken again.
#include "engine/scene/Behaviour.h"

class TimedEffect : public bh::Behaviour {
    BH_TYPE(TimedEffect, bh::Behaviour)
public:
    float lifetime = 1.0f;  // seconds shown

    void OnEnable() override { age_ = 0; }
    void Update() override;

private:
    float age_ = 0;
};
