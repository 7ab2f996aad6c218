#pragma once

#include <cstdint>

// Scoped enumerations: plain enumerators such as Linear, Position, Scale or Rotation would
// collide with engine and game names at global scope. The numbers are fixed because tween
// requests in content and code refer to the curves and kinds by value, and the curve
// lookup treats anything outside the listed range as "no curve".

// The 33 ease curves, in the order of their functions in EaseCurves.h.
enum class EaseType : int32_t {
    Linear = 0,
    Clerp = 1,
    Spring = 2,
    EaseInQuad = 3,
    EaseOutQuad = 4,
    EaseInOutQuad = 5,
    EaseInCubic = 6,
    EaseOutCubic = 7,
    EaseInOutCubic = 8,
    EaseInQuart = 9,
    EaseOutQuart = 10,
    EaseInOutQuart = 11,
    EaseInQuint = 12,
    EaseOutQuint = 13,
    EaseInOutQuint = 14,
    EaseInSine = 15,
    EaseOutSine = 16,
    EaseInOutSine = 17,
    EaseInExpo = 18,
    EaseOutExpo = 19,
    EaseInOutExpo = 20,
    EaseInCirc = 21,
    EaseOutCirc = 22,
    EaseInOutCirc = 23,
    EaseInBounce = 24,
    EaseOutBounce = 25,
    EaseInOutBounce = 26,
    EaseInBack = 27,
    EaseOutBack = 28,
    EaseInOutBack = 29,
    EaseInElastic = 30,
    EaseOutElastic = 31,
    EaseInOutElastic = 32,
};

// What a tween drives. Position, Scale, Rotation and Ambient have three channels
// (x, y, z or r, g, b); TimeScale and the single-axis position kinds have one.
enum class TweenType : int32_t {
    Position = 0,
    Scale = 1,
    Rotation = 2,
    Ambient = 3,
    TimeScale = 4,
    PositionX = 5,
    PositionY = 6,
    PositionZ = 7,
};
