#pragma once
// A pickup that starts a boost of the group's forward speed, then disappears.
#include "engine/scene/Behaviour.h"

class BoostItem : public bh::Behaviour {
    BH_TYPE(BoostItem, bh::Behaviour)
public:
    // Added forward speed and its length in seconds.
    float fspeed = 0.0f;
    float ftime = 0.0f;

    void OnTriggerEnter(bh::Collider& other) override;
};
