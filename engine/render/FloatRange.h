#pragma once
// A value picked at random between two ends for each particle. JSON: a number (both ends) or
// [min, max].
namespace bh {

struct FloatRange {
    float min = 0, max = 0;
    constexpr FloatRange() = default;
    constexpr FloatRange(float v) : min(v), max(v) {}
    constexpr FloatRange(float a, float b) : min(a), max(b) {}
    float Lerp(float t) const { return min + (max - min) * t; }
};

}  // namespace bh
