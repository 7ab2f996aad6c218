#pragma once
// A pad that doubles the stage's forward speed for the rest of the stage, once.
#include "engine/scene/Behaviour.h"

class SpeedUp : public bh::Behaviour {
    BH_TYPE(SpeedUp, bh::Behaviour)
public:
    void OnTriggerEnter(bh::Collider& other) override;
};
