#pragma once
// Spins its object at a constant rate about one world axis.
#include "engine/scene/Behaviour.h"

class BlockRotate : public bh::Behaviour {
    BH_TYPE(BlockRotate, bh::Behaviour)
public:
    // Accumulated angle, degrees.
    float x = 0.0f;
    // Degrees per second.
    float Speed = 10.0f;
    // 0 about Y, 1 about Z, 2 about X; anything else leaves the rotation alone.
    int rotateDirection = 0;

    void Update() override;
};
