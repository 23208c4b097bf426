#pragma once

#include "engine/tween/easing.h"

#include <cmath>
#include <numbers>

// The curves themselves, inline for the loops that evaluate many (the tween frame); everyone else
// calls evaluate().
namespace engine::curves {

inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kBack = 1.70158f;
inline constexpr float kBackInOut = kBack * 1.525f;
inline constexpr float kElasticPeriod = 0.3f;
inline constexpr float kElasticPeriodInOut = 0.45f;

// Each family is written once as its In curve; Out and InOut are built from it by reflection.
inline float outOf(float (*in)(float), float t) {
    return 1.0f - in(1.0f - t);
}
inline float inOutOf(float (*in)(float), float t) {
    return t < 0.5f ? in(2.0f * t) / 2.0f : 1.0f - in(2.0f - 2.0f * t) / 2.0f;
}

inline float inQuad(float t) {
    return t * t;
}
inline float inCubic(float t) {
    return t * t * t;
}
inline float inQuart(float t) {
    return t * t * t * t;
}
inline float inSine(float t) {
    return 1.0f - std::cos(t * kPi / 2.0f);
}
inline float inExpo(float t) {
    return t <= 0.0f ? 0.0f : std::exp2(10.0f * t - 10.0f);
}
inline float inCirc(float t) {
    return 1.0f - std::sqrt(1.0f - t * t);
}
inline float inBack(float t) {
    return (kBack + 1.0f) * t * t * t - kBack * t * t;
}
inline float inBackInOut(float t) {
    return (kBackInOut + 1.0f) * t * t * t - kBackInOut * t * t;
}

// Four parabolas, each arc a smaller bounce.
inline float outBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    const auto arc = [&](float centre, float floor) { return n * (t - centre) * (t - centre) + floor; };
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) return arc(1.5f / d, 0.75f);
    if (t < 2.5f / d) return arc(2.25f / d, 0.9375f);
    return arc(2.625f / d, 0.984375f);
}
inline float inBounce(float t) {
    return 1.0f - outBounce(1.0f - t);
}

// Amplitude 1, so the phase shift is a quarter period.
inline float inElasticWith(float t, float period) {
    const float u = t - 1.0f;
    return -std::exp2(10.0f * u) * std::sin((u - period / 4.0f) * 2.0f * kPi / period);
}
inline float inElastic(float t) {
    return inElasticWith(t, kElasticPeriod);
}
inline float inElasticInOut(float t) {
    return inElasticWith(t, kElasticPeriodInOut);
}

// A curve strictly between its ends, where it is a formula. Inline even though it is long: in a loop
// over many tweens the call would cost about as much as a short curve.
[[gnu::always_inline]] inline float inside(Ease ease, float t) {
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return inQuad(t);
    case Ease::OutQuad:
        return outOf(inQuad, t);
    case Ease::InOutQuad:
        return inOutOf(inQuad, t);
    case Ease::InCubic:
        return inCubic(t);
    case Ease::OutCubic:
        return outOf(inCubic, t);
    case Ease::InOutCubic:
        return inOutOf(inCubic, t);
    case Ease::InQuart:
        return inQuart(t);
    case Ease::OutQuart:
        return outOf(inQuart, t);
    case Ease::InOutQuart:
        return inOutOf(inQuart, t);
    case Ease::InSine:
        return inSine(t);
    case Ease::OutSine:
        return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine:
        return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    case Ease::InExpo:
        return inExpo(t);
    case Ease::OutExpo:
        return outOf(inExpo, t);
    case Ease::InOutExpo:
        return inOutOf(inExpo, t);
    case Ease::InCirc:
        return inCirc(t);
    case Ease::OutCirc:
        return outOf(inCirc, t);
    case Ease::InOutCirc:
        return inOutOf(inCirc, t);
    case Ease::InBack:
        return inBack(t);
    case Ease::OutBack:
        return outOf(inBack, t);
    case Ease::InOutBack:
        return inOutOf(inBackInOut, t);
    case Ease::InBounce:
        return inBounce(t);
    case Ease::OutBounce:
        return outBounce(t);
    case Ease::InOutBounce:
        return inOutOf(inBounce, t);
    case Ease::InElastic:
        return inElastic(t);
    case Ease::OutElastic:
        return outOf(inElastic, t);
    case Ease::InOutElastic:
        return inOutOf(inElasticInOut, t);
    }
    return t;
}

// evaluate()'s result: exactly 0 and 1 at and beyond the ends.
inline float at(Ease ease, float t) {
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return inside(ease, t);
}

} // namespace engine::curves
