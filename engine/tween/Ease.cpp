/*
 * Computes easing curves as stateless functions of a fraction clamped to 0..1. Several families
 * are written once as an ease-in: the ease-out is the mirror image 1 - in(1 - t), and InOut joins
 * two half-size copies into the in-out form. Bounce goes the other way, with the out form as the
 * base and the in form mirrored from it.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;
// InOut halves the height of its curve, so the in-out form needs a larger factor, about 2.595, to
// overshoot as far: x * x * x and x * x then dip to about -0.2, halved to the -0.1 that InBack
// reaches.
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas that meet at height 1, each with a shallower dip; t is shifted to the centre of
// the dip and the added constant is its lowest point. Since d * d equals n, the first arc reaches
// n / (d * d) = 1 at t = 1 / d, and the second starts there at 0.25 + 0.75 = 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The second half is the first turned about the point (0.5, 0.5). With in = x * x, t = 0.25 gives
// 0.25 * 0.5 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875. The halves meet at 0.5 only if in(1) is
// 1.
float InOut(float t, float (*in)(float)) {
    return t < 0.5f ? in(2 * t) * 0.5f : 1 - in(2 - 2 * t) * 0.5f;
}

float InPow(float t, int p) {
    float r = 1;
    for (int i = 0; i < p; ++i) r *= t;
    return r;
}

float InElastic(float t) {
    // At 0 the formula gives about -0.0005, so the ends are pinned to exact values.
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
}

float InExpo(float t) {
    // 2^-10 is about 0.001, not 0, so the start is pinned; OutExpo pins its end for the same
    // reason.
    return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10);
}
float InCirc(float t) {
    // The max keeps rounding from pushing the root's argument below 0, which would give NaN.
    return 1 - std::sqrt(std::max(0.0f, 1 - t * t));
}
float InBack(float t) {
    return (kBack + 1) * t * t * t - kBack * t * t;
}

}  // namespace

float EaseValue(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::Unset:
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            // InOut takes a plain function pointer, so the lambdas passed to it must not capture
            // anything.
            return InOut(t, [](float x) { return x * x; });
        case Ease::InCubic:
            return InPow(t, 3);
        case Ease::OutCubic:
            return 1 - InPow(1 - t, 3);
        case Ease::InOutCubic:
            return InOut(t, [](float x) { return InPow(x, 3); });
        case Ease::InQuart:
            return InPow(t, 4);
        case Ease::OutQuart:
            return 1 - InPow(1 - t, 4);
        case Ease::InOutQuart:
            return InOut(t, [](float x) { return InPow(x, 4); });
        case Ease::InQuint:
            return InPow(t, 5);
        case Ease::OutQuint:
            return 1 - InPow(1 - t, 5);
        case Ease::InOutQuint:
            return InOut(t, [](float x) { return InPow(x, 5); });
        case Ease::InExpo:
            return InExpo(t);
        case Ease::OutExpo:
            return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            return InOut(t, InExpo);
        case Ease::InCirc:
            return InCirc(t);
        case Ease::OutCirc:
            return std::sqrt(std::max(0.0f, 1 - (t - 1) * (t - 1)));
        case Ease::InOutCirc:
            return InOut(t, InCirc);
        case Ease::InElastic:
            return InElastic(t);
        case Ease::OutElastic:
            return 1 - InElastic(1 - t);
        case Ease::InOutElastic:
            return InOut(t, InElastic);
        case Ease::InBack:
            return InBack(t);
        case Ease::OutBack:
            return 1 - InBack(1 - t);
        case Ease::InOutBack:
            return InOut(t, [](float x) { return (kBackInOut + 1) * x * x * x - kBackInOut * x * x; });
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOut(t, [](float x) { return 1 - OutBounce(1 - x); });
    }
    // Reached only by a value that is none of the enumerators, which then acts as Linear.
    return t;
}

std::span<const Ease> AllEases() {
    // Static storage keeps the returned span valid after the call. A new curve has to be added
    // here as well as to the switch above.
    static const Ease all[] = {Ease::Linear,       Ease::InSine,     Ease::OutSine,    Ease::InOutSine,
                               Ease::InQuad,       Ease::OutQuad,    Ease::InOutQuad,  Ease::InCubic,
                               Ease::OutCubic,     Ease::InOutCubic, Ease::InQuart,    Ease::OutQuart,
                               Ease::InOutQuart,   Ease::InQuint,    Ease::OutQuint,   Ease::InOutQuint,
                               Ease::InExpo,       Ease::OutExpo,    Ease::InOutExpo,  Ease::InCirc,
                               Ease::OutCirc,      Ease::InOutCirc,  Ease::InElastic,  Ease::OutElastic,
                               Ease::InOutElastic, Ease::InBack,     Ease::OutBack,    Ease::InOutBack,
                               Ease::InBounce,     Ease::OutBounce,  Ease::InOutBounce};
    return all;
}

}  // namespace engine
