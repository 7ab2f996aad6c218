#include "game/tween/EaseCurves.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace EaseCurves {
namespace {

// Everything is single precision on purpose: tweens must land on the same in-between values
// the game has always shown, so the float values of pi are used, not double ones.
constexpr float kPi = std::numbers::pi_v<float>;  // 3.1415927
constexpr float kHalfPi = kPi / 2.0f;             // 1.5707964
constexpr float kTwoPi = 2.0f * kPi;              // 6.2831855

// Back curves: the usual overshoot of about 10 %, and the in-out form scaled by 1.525.
constexpr float kBackOvershoot = 1.70158f;
constexpr float kBackFactor = kBackOvershoot + 1.0f;            // 2.70158
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;  // 2.5949094
constexpr float kBackInOutFactor = kBackInOutOvershoot + 1.0f;  // 3.5949094

// Elastic curves: period 0.3 and a quarter-period phase in all three forms (the in-out form
// keeps the same period rather than stretching it), amplitude equal to the distance.
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticPhase = kElasticPeriod / 4.0f;  // 0.075

inline float Squared(float x) {
    return x * x;
}
inline float Cubed(float x) {
    return x * x * x;
}
inline float Fourth(float x) {
    return x * x * x * x;
}
inline float Fifth(float x) {
    return x * x * x * x * x;
}
inline float Pow2(float exponent) {
    return std::pow(2.0f, exponent);
}
inline float Clamp01(float x) {
    return std::clamp(x, 0.0f, 1.0f);
}

inline float ElasticSine(float x) {
    return std::sin((x - kElasticPhase) * kTwoPi / kElasticPeriod);
}

// The Penner bounce with the factor 7.5625: a drop and three shrinking hops on [0, 1].
float Bounce(float x) {
    if (x < 1.0f / 2.75f) return 7.5625f * Squared(x);
    if (x < 2.0f / 2.75f) return 7.5625f * Squared(x - 1.5f / 2.75f) + 0.75f;
    // This one threshold has always been compared in double precision.
    if (static_cast<double>(x) < 2.5 / 2.75) return 7.5625f * Squared(x - 2.25f / 2.75f) + 0.9375f;
    return 7.5625f * Squared(x - 2.625f / 2.75f) + 0.984375f;
}

}  // namespace

float linear(float start, float end, float value) {
    return start + (end - start) * Clamp01(value);
}

float clerp(float start, float end, float value) {
    const float d = end - start;
    // No wrapping of the result: a turn from 350 to 10 passes 360 and ends at 370.
    if (d < -180.0f) return start + ((360.0f - start) + end) * value;
    if (d > 180.0f) return start - ((360.0f - end) + start) * value;
    return start + d * value;
}

float spring(float start, float end, float value) {
    const float w = Clamp01(value);
    const float p = (std::sin(w * kPi * (0.2f + 2.5f * Cubed(w))) * std::pow(1.0f - w, 2.2f) + w) *
                    (1.0f + 1.2f * (1.0f - w));
    return start + (end - start) * p;
}

float easeInQuad(float start, float end, float value) {
    return start + (end - start) * Squared(value);
}

float easeOutQuad(float start, float end, float value) {
    return start - (end - start) * value * (value - 2.0f);
}

float easeInOutQuad(float start, float end, float value) {
    const float d = end - start;
    const float u = 2.0f * value;
    if (u < 1.0f) return start + d / 2.0f * Squared(u);
    return start - d / 2.0f * ((u - 1.0f) * (u - 3.0f) - 1.0f);
}

float easeInCubic(float start, float end, float value) {
    return start + (end - start) * Cubed(value);
}

float easeOutCubic(float start, float end, float value) {
    return start + (end - start) * (Cubed(value - 1.0f) + 1.0f);
}

float easeInOutCubic(float start, float end, float value) {
    const float d = end - start;
    const float u = 2.0f * value;
    if (u < 1.0f) return start + d / 2.0f * Cubed(u);
    const float w = u - 2.0f;
    return start + d / 2.0f * (Cubed(w) + 2.0f);
}

float easeInQuart(float start, float end, float value) {
    return start + (end - start) * Fourth(value);
}

float easeOutQuart(float start, float end, float value) {
    return start - (end - start) * (Fourth(value - 1.0f) - 1.0f);
}

float easeInOutQuart(float start, float end, float value) {
    const float d = end - start;
    const float u = 2.0f * value;
    if (u < 1.0f) return start + d / 2.0f * Fourth(u);
    const float w = u - 2.0f;
    return start - d / 2.0f * (Fourth(w) - 2.0f);
}

float easeInQuint(float start, float end, float value) {
    return start + (end - start) * Fifth(value);
}

float easeOutQuint(float start, float end, float value) {
    return start + (end - start) * (Fifth(value - 1.0f) + 1.0f);
}

float easeInOutQuint(float start, float end, float value) {
    const float d = end - start;
    const float u = 2.0f * value;
    if (u < 1.0f) return start + d / 2.0f * Fifth(u);
    const float w = u - 2.0f;
    return start + d / 2.0f * (Fifth(w) + 2.0f);
}

float easeInSine(float start, float end, float value) {
    const float d = end - start;
    return start + d - d * std::cos(value * kHalfPi);
}

float easeOutSine(float start, float end, float value) {
    return start + (end - start) * std::sin(value * kHalfPi);
}

float easeInOutSine(float start, float end, float value) {
    return start - (end - start) / 2.0f * (std::cos(kPi * value) - 1.0f);
}

// The expo curves have no special cases at their ends: easeInExpo starts at start + d/1024
// and easeOutExpo ends at end - d/1024.
float easeInExpo(float start, float end, float value) {
    return start + (end - start) * Pow2(10.0f * (value - 1.0f));
}

float easeOutExpo(float start, float end, float value) {
    return start + (end - start) * (1.0f - Pow2(-10.0f * value));
}

float easeInOutExpo(float start, float end, float value) {
    const float d = end - start;
    const float u = 2.0f * value;
    if (u < 1.0f) return start + d / 2.0f * Pow2(10.0f * (u - 1.0f));
    return start + d / 2.0f * (2.0f - Pow2(-10.0f * (u - 1.0f)));
}

float easeInCirc(float start, float end, float value) {
    return start - (end - start) * (std::sqrt(1.0f - Squared(value)) - 1.0f);
}

float easeOutCirc(float start, float end, float value) {
    return start + (end - start) * std::sqrt(1.0f - Squared(value - 1.0f));
}

float easeInOutCirc(float start, float end, float value) {
    const float d = end - start;
    const float u = 2.0f * value;
    if (u < 1.0f) return start - d / 2.0f * (std::sqrt(1.0f - Squared(u)) - 1.0f);
    const float w = u - 2.0f;
    return start + d / 2.0f * (std::sqrt(1.0f - Squared(w)) + 1.0f);
}

float easeInBounce(float start, float end, float value) {
    const float d = end - start;
    return start + d - d * Bounce(1.0f - value);
}

float easeOutBounce(float start, float end, float value) {
    return start + (end - start) * Bounce(value);
}

float easeInOutBounce(float start, float end, float value) {
    const float d = end - start;
    if (value < 0.5f) return start + 0.5f * (d - d * Bounce(1.0f - 2.0f * value));
    return start + 0.5f * d + 0.5f * d * Bounce(2.0f * value - 1.0f);
}

float easeInBack(float start, float end, float value) {
    return start + (end - start) * Squared(value) * (kBackFactor * value - kBackOvershoot);
}

float easeOutBack(float start, float end, float value) {
    const float w = value - 1.0f;
    return start + (end - start) * (Squared(w) * (kBackFactor * w + kBackOvershoot) + 1.0f);
}

float easeInOutBack(float start, float end, float value) {
    const float d = end - start;
    const float u = 2.0f * value;
    if (u < 1.0f) {
        return start + d / 2.0f * Squared(u) * (kBackInOutFactor * u - kBackInOutOvershoot);
    }
    const float w = u - 2.0f;
    return start + d / 2.0f * (Squared(w) * (kBackInOutFactor * w + kBackInOutOvershoot) + 2.0f);
}

// The elastic curves pin both ends exactly; in between they swing past start or end.
float easeInElastic(float start, float end, float value) {
    const float d = end - start;
    if (value == 0.0f) return start;
    if (value == 1.0f) return start + d;
    return start - d * Pow2(10.0f * (value - 1.0f)) * ElasticSine(value - 1.0f);
}

float easeOutElastic(float start, float end, float value) {
    const float d = end - start;
    if (value == 0.0f) return start;
    if (value == 1.0f) return start + d;
    return start + d + d * Pow2(-10.0f * value) * ElasticSine(value);
}

float easeInOutElastic(float start, float end, float value) {
    const float d = end - start;
    if (value == 0.0f) return start;
    const float u = 2.0f * value;
    if (u == 2.0f) return start + d;
    const float w = u - 1.0f;
    if (u < 1.0f) return start - 0.5f * d * Pow2(10.0f * w) * ElasticSine(w);
    return start + d + 0.5f * d * Pow2(-10.0f * w) * ElasticSine(w);
}

float punch(float amplitude, float value) {
    if (value == 0.0f || value == 1.0f) return 0.0f;
    return amplitude * Pow2(-10.0f * value) * std::sin(value * kTwoPi / kElasticPeriod);
}

namespace {

// Indexed by the EaseType value; the order must follow the enumeration.
constexpr std::array<EaseFunction, 33> kCurves = {
    linear,        clerp,          spring,           easeInQuad,  easeOutQuad,  easeInOutQuad,
    easeInCubic,   easeOutCubic,   easeInOutCubic,   easeInQuart, easeOutQuart, easeInOutQuart,
    easeInQuint,   easeOutQuint,   easeInOutQuint,   easeInSine,  easeOutSine,  easeInOutSine,
    easeInExpo,    easeOutExpo,    easeInOutExpo,    easeInCirc,  easeOutCirc,  easeInOutCirc,
    easeInBounce,  easeOutBounce,  easeInOutBounce,  easeInBack,  easeOutBack,  easeInOutBack,
    easeInElastic, easeOutElastic, easeInOutElastic,
};
static_assert(kCurves.size() == static_cast<std::size_t>(EaseType::EaseInOutElastic) + 1);

}  // namespace

EaseFunction GetEaseFunction(EaseType type) {
    const auto index = static_cast<int32_t>(type);
    if (index < 0 || static_cast<std::size_t>(index) >= kCurves.size()) return nullptr;
    return kCurves[static_cast<std::size_t>(index)];
}

float GetEaseTypeValue(EaseType easeType, float start, float end, float time) {
    const EaseFunction curve = GetEaseFunction(easeType);
    return curve != nullptr ? curve(start, end, time) : 0.0f;
}

}  // namespace EaseCurves
