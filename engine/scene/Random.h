#pragma once
// One seedable generator for the whole game (xoshiro128**), so a headless run with the
// same seed and inputs plays out the same on every machine.
#include <cstdint>

#include "engine/scene/Vector2.h"

namespace bh {

class Random {
public:
    static void InitState(uint32_t seed);
    // Uniform in [a, b], both ends included.
    static float Range(float a, float b);
    // Uniform in [a, b): b is excluded; answers a when b <= a.
    static int Range(int a, int b);
    // Uniform in [0, 1], both ends included.
    static float value();
    // Uniform inside the unit circle.
    static Vector2 insideUnitCircle();
    static uint32_t NextUInt();
};

}  // namespace bh
