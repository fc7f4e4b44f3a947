/*
 * Computes easing curves and converts between curves and their names. Evaluate settles the two
 * ends itself and passes progress strictly between 0 and 1 to Curve, which picks the formula, so
 * the helpers need no range checks of their own. Out forms mirror their In forms through the point
 * (0.5, 0.5), and InOut forms join two halves that meet there. The name table is indexed by the
 * enum's value in both directions.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTwoPi = 2.0f * kPi;

float Power(float t, int exponent) {
    float result = 1.0f;
    for (int i = 0; i < exponent; ++i)
        result *= t;
    return result;
}

// Quad to Quint share one shape; only the exponent differs.
float InPower(float t, int n) {
    return Power(t, n);
}
// The In curve turned around: with n = 2, t = 0.25 gives 1 - 0.75 * 0.75 = 0.4375.
float OutPower(float t, int n) {
    return 1.0f - Power(1.0f - t, n);
}
// The factor 2^(n-1) brings the first half to exactly 0.5 at t = 0.5, where the second takes over.
// With n = 2, t = 0.25 gives 2 * 0.0625 = 0.125 and t = 0.75 gives 1 - 0.25 / 2 = 0.875.
float InOutPower(float t, int n) {
    if (t < 0.5f)
        return Power(2.0f, n - 1) * Power(t, n);
    return 1.0f - Power(-2.0f * t + 2.0f, n) / 2.0f;
}

float OutBounce(float t) {
    // The square of kSpan, so the first parabola reaches 1 exactly at t = 1 / kSpan; changing one
    // without the other breaks the joins.
    constexpr float kRise = 7.5625f;  ///< the parabola of each bounce
    constexpr float kSpan = 2.75f;    ///< the first bounce ends at 1 / kSpan
    if (t < 1.0f / kSpan)
        return kRise * t * t;
    if (t < 2.0f / kSpan) {
        // Centres t on the bounce's lowest point. At either edge it is 0.5 / kSpan away, which
        // adds 0.25 to the 0.75 floor and touches 1 again; the later bounces work the same way
        // with smaller spans.
        t -= 1.5f / kSpan;
        return kRise * t * t + 0.75f;
    }
    if (t < 2.5f / kSpan) {
        t -= 2.25f / kSpan;
        return kRise * t * t + 0.9375f;
    }
    t -= 2.625f / kSpan;
    return kRise * t * t + 0.984375f;
}
float InBounce(float t) {
    return 1.0f - OutBounce(1.0f - t);
}

// Elastic: a decaying sine. An amplitude above 1 shifts the phase so the curve still ends at 1.
struct ElasticWave {
    float amplitude;
    float period;
    float phase;
};
ElasticWave MakeWave(const EaseShape& shape, float defaultPeriod) {
    const float period = shape.period > 0.0f ? shape.period : defaultPeriod;
    // Amplitudes up to 1 count as 1, which also keeps the argument of asin below within its
    // domain. A quarter period is what that formula gives for 1; an amplitude of 2 gives a
    // twelfth.
    if (shape.amplitude <= 1.0f)
        return {1.0f, period, period / 4.0f};
    return {shape.amplitude, period, period / kTwoPi * std::asin(1.0f / shape.amplitude)};
}
float InElastic(float t, const ElasticWave& w) {
    const float u = t - 1.0f;
    // At t = 1 the phase makes the sine -1 / amplitude, so the product is exactly 1 before
    // rounding. Towards t = 0 the factor 2^(10u) shrinks the swings to about a thousandth.
    return -(w.amplitude * std::exp2(10.0f * u) * std::sin((u - w.phase) * kTwoPi / w.period));
}
float OutElastic(float t, const ElasticWave& w) {
    return w.amplitude * std::exp2(-10.0f * t) * std::sin((t - w.phase) * kTwoPi / w.period) + 1.0f;
}
float InOutElastic(float t, const ElasticWave& w) {
    // Maps progress to [-1, 1] so that the swings are strongest in the middle. At u = 0 the wave
    // is -1 and both branches give 0.5.
    const float u = 2.0f * t - 1.0f;
    const float wave = w.amplitude * std::sin((u - w.phase) * kTwoPi / w.period);
    if (u < 0.0f)
        return -0.5f * std::exp2(10.0f * u) * wave;
    return 0.5f * std::exp2(-10.0f * u) * wave + 1.0f;
}

// Expects t between 0 and 1; outside that range the square roots of the Circ forms can turn
// negative inside and yield NaN.
float Curve(Ease ease, float t, const EaseShape& shape) {
    const float s = shape.overshoot;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1.0f);
        case Ease::InQuad:
            return InPower(t, 2);
        case Ease::OutQuad:
            return OutPower(t, 2);
        case Ease::InOutQuad:
            return InOutPower(t, 2);
        case Ease::InCubic:
            return InPower(t, 3);
        case Ease::OutCubic:
            return OutPower(t, 3);
        case Ease::InOutCubic:
            return InOutPower(t, 3);
        case Ease::InQuart:
            return InPower(t, 4);
        case Ease::OutQuart:
            return OutPower(t, 4);
        case Ease::InOutQuart:
            return InOutPower(t, 4);
        case Ease::InQuint:
            return InPower(t, 5);
        case Ease::OutQuint:
            return OutPower(t, 5);
        case Ease::InOutQuint:
            return InOutPower(t, 5);
        case Ease::InExpo:
            return std::exp2(10.0f * (t - 1.0f));
        case Ease::OutExpo:
            return 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            // Both halves give 0.5 at t = 0.5, where the exponent is 0.
            if (t < 0.5f)
                return 0.5f * std::exp2(20.0f * t - 10.0f);
            return 0.5f * (2.0f - std::exp2(-20.0f * t + 10.0f));
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc: {
            const float u = 2.0f * t;
            if (u < 1.0f)
                return -0.5f * (std::sqrt(1.0f - u * u) - 1.0f);
            return 0.5f * (std::sqrt(1.0f - (u - 2.0f) * (u - 2.0f)) + 1.0f);
        }
        case Ease::InBack:
            // Negative while t is below s / (s + 1), about 0.63 for the default overshoot: that is
            // the swing backwards before the start.
            return t * t * ((s + 1.0f) * t - s);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return u * u * ((s + 1.0f) * u + s) + 1.0f;
        }
        case Ease::InOutBack: {
            // Each half is scaled by 0.5, which would shrink the swing as well; the larger
            // overshoot makes up for part of that.
            const float k = s * 1.525f;
            const float u = 2.0f * t;
            if (u < 1.0f)
                return 0.5f * (u * u * ((k + 1.0f) * u - k));
            const float v = u - 2.0f;
            return 0.5f * (v * v * ((k + 1.0f) * v + k) + 2.0f);
        }
        case Ease::InElastic:
            return InElastic(t, MakeWave(shape, kElasticPeriod));
        case Ease::OutElastic:
            return OutElastic(t, MakeWave(shape, kElasticPeriod));
        case Ease::InOutElastic:
            return InOutElastic(t, MakeWave(shape, kElasticInOutPeriod));
        case Ease::InBounce:
            return InBounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            if (t < 0.5f)
                return 0.5f * InBounce(2.0f * t);
            return 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
    }
    // Reached only by a value that is no enumerator, which then behaves as Linear.
    return t;
}

// Must keep the order of the Ease enumerators, since a name's index is the enum value.
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "Linear",    "InSine",     "OutSine",     "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InBack",     "OutBack",     "InOutBack", "InElastic", "OutElastic", "InOutElastic",
    "InBounce",  "OutBounce",  "InOutBounce",
};

}  // namespace

float Evaluate(Ease ease, float t) {
    return Evaluate(ease, t, EaseShape{});
}

float Evaluate(Ease ease, float t, const EaseShape& shape) {
    // Clamped ends: a tween's last frame must land on its end value bit for bit, and several
    // curves (Expo, InBack) only reach 1 up to rounding.
    if (t <= 0.0f)
        return 0.0f;
    if (t >= 1.0f)
        return 1.0f;
    return Curve(ease, t, shape);
}

// The value must be a real enumerator, as the index is not checked.
std::string_view EaseName(Ease ease) {
    return kNames[static_cast<std::size_t>(ease)];
}

// Matches the exact spelling, case included: "OutQuad" is found, "outquad" gives nullopt.
std::optional<Ease> ParseEase(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name)
            return static_cast<Ease>(i);
    }
    return std::nullopt;
}

}  // namespace engine
