#pragma once

#include "game/tween/EaseType.h"

// The ease curves of the tween engine. Every curve takes a start value, an end value and a
// time fraction and returns the eased value, all in single precision. The formulas are the
// Penner easing equations with a duration of 1, kept exactly as the game has always
// evaluated them: no clamping of the fraction unless noted, and no special cases beyond the
// ones written in EaseCurves.cpp (so easeOutExpo stops just short of `end` at fraction 1,
// and the tween driver writes the exact end value itself on the last frame).
namespace EaseCurves {

// Signature shared by every curve, so the driver can look a curve up once per record.
using EaseFunction = float (*)(float start, float end, float value);

float linear(float start, float end, float value);  // fraction clamped to [0, 1]
float clerp(float start, float end, float value);   // degrees, shorter way round 360
float spring(float start, float end, float value);  // fraction clamped to [0, 1]
float easeInQuad(float start, float end, float value);
float easeOutQuad(float start, float end, float value);
float easeInOutQuad(float start, float end, float value);
float easeInCubic(float start, float end, float value);
float easeOutCubic(float start, float end, float value);
float easeInOutCubic(float start, float end, float value);
float easeInQuart(float start, float end, float value);
float easeOutQuart(float start, float end, float value);
float easeInOutQuart(float start, float end, float value);
float easeInQuint(float start, float end, float value);
float easeOutQuint(float start, float end, float value);
float easeInOutQuint(float start, float end, float value);
float easeInSine(float start, float end, float value);
float easeOutSine(float start, float end, float value);
float easeInOutSine(float start, float end, float value);
float easeInExpo(float start, float end, float value);
float easeOutExpo(float start, float end, float value);
float easeInOutExpo(float start, float end, float value);
float easeInCirc(float start, float end, float value);
float easeOutCirc(float start, float end, float value);
float easeInOutCirc(float start, float end, float value);
float easeInBounce(float start, float end, float value);
float easeOutBounce(float start, float end, float value);
float easeInOutBounce(float start, float end, float value);
float easeInBack(float start, float end, float value);
float easeOutBack(float start, float end, float value);
float easeInOutBack(float start, float end, float value);
float easeInElastic(float start, float end, float value);
float easeOutElastic(float start, float end, float value);
float easeInOutElastic(float start, float end, float value);

// A decaying wobble around 0 (not one of the EaseType curves): 0 at value 0 and 1,
// otherwise amplitude * 2^(-10 value) * sin(value * 2pi / 0.3).
float punch(float amplitude, float value);

// The curve of `type`, or nullptr when `type` is outside Linear..EaseInOutElastic.
// The tween driver uses the nullptr to leave a channel's value untouched.
EaseFunction GetEaseFunction(EaseType type);

// The value of curve `easeType` between `start` and `end` at fraction `time`;
// 0 when `easeType` is outside Linear..EaseInOutElastic.
float GetEaseTypeValue(EaseType easeType, float start, float end, float time);

}  // namespace EaseCurves
