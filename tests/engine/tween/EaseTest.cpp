/*
 * Checks the easing curves from several sides: fixed values at four points, the effect of the
 * shape parameters, exact end values, the symmetry between the In, Out and InOut forms, and names
 * that parse back. The loops over all curves cast the integers from 0 to kEaseCount - 1 to Ease,
 * so the enumerators must run from zero without gaps.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/tween/Ease.h"

namespace engine {
namespace {

// Small enough to catch a wrong constant, yet wide enough for float rounding and for table values
// given to about seven digits.
constexpr float kTolerance = 2e-6f;

// Reference values worked out from the classic (time, begin, change, duration) forms of the curves,
// with begin 0, change 1, duration 1, and the usual defaults (overshoot 1.70158, amplitude 1,
// period 0.3, or 0.45 for InOutElastic).
TEST(TweenEaseTest, CurvesMatchTheirClosedFormsAtKnownPoints) {
    // Two points lie in the first half, one in the second, and 0.5 is where the InOut curves pass
    // from one half to the other.
    constexpr std::array<float, 4> kPoints = {0.1f, 0.35f, 0.5f, 0.8f};
    struct Case {
        Ease ease;
        std::array<float, 4> expected;
    };
    // InOutQuad shows how a row comes about: 2 * 0.35 * 0.35 = 0.245 in the first half, and 1 - 2
    // * 0.2 * 0.2 = 0.92 at 0.8. Back and Elastic leave the range 0 to 1 on purpose, so callers
    // must not assume that a result stays inside it.
    const std::vector<Case> cases = {
        {Ease::Linear, {0.1f, 0.35f, 0.5f, 0.8f}},
        {Ease::InSine, {0.01231166f, 0.1473598f, 0.2928932f, 0.690983f}},
        {Ease::OutSine, {0.1564345f, 0.5224986f, 0.7071068f, 0.9510565f}},
        {Ease::InOutSine, {0.02447174f, 0.2730048f, 0.5f, 0.9045085f}},
        {Ease::InQuad, {0.01f, 0.1225f, 0.25f, 0.64f}},
        {Ease::OutQuad, {0.19f, 0.5775f, 0.75f, 0.96f}},
        {Ease::InOutQuad, {0.02f, 0.245f, 0.5f, 0.92f}},
        {Ease::InCubic, {0.001f, 0.042875f, 0.125f, 0.512f}},
        {Ease::OutCubic, {0.271f, 0.725375f, 0.875f, 0.992f}},
        {Ease::InOutCubic, {0.004f, 0.1715f, 0.5f, 0.968f}},
        {Ease::InQuart, {0.0001f, 0.01500625f, 0.0625f, 0.4096f}},
        {Ease::OutQuart, {0.3439f, 0.8214937f, 0.9375f, 0.9984f}},
        {Ease::InOutQuart, {0.0008f, 0.12005f, 0.5f, 0.9872f}},
        {Ease::InQuint, {1e-05f, 0.005252187f, 0.03125f, 0.32768f}},
        {Ease::OutQuint, {0.40951f, 0.8839709f, 0.96875f, 0.99968f}},
        {Ease::InOutQuint, {0.00016f, 0.084035f, 0.5f, 0.99488f}},
        {Ease::InExpo, {0.001953125f, 0.01104854f, 0.03125f, 0.25f}},
        {Ease::OutExpo, {0.5f, 0.9116117f, 0.96875f, 0.9960938f}},
        {Ease::InOutExpo, {0.001953125f, 0.0625f, 0.5f, 0.9921875f}},
        {Ease::InCirc, {0.005012563f, 0.0632503f, 0.1339746f, 0.4f}},
        {Ease::OutCirc, {0.4358899f, 0.7599342f, 0.8660254f, 0.9797959f}},
        {Ease::InOutCirc, {0.01010205f, 0.1429286f, 0.5f, 0.9582576f}},
        {Ease::InBack, {-0.01431422f, -0.09261331f, -0.0876975f, 0.2941978f}},
        {Ease::OutBack, {0.408828f, 0.9769961f, 1.087697f, 1.046451f}},
        {Ease::InOutBack, {-0.03751855f, -0.01922585f, 0.5f, 1.092556f}},
        {Ease::InElastic, {0.001953125f, 0.005524272f, -0.015625f, -0.125f}},
        {Ease::OutElastic, {1.25f, 0.9558058f, 1.015625f, 1.001953f}},
        {Ease::InOutElastic, {0.0003391566f, -0.03125f, 0.5f, 1.003906f}},
        {Ease::InBounce, {0.011875f, 0.1673437f, 0.234375f, 0.6975f}},
        {Ease::OutBounce, {0.075625f, 0.9264062f, 0.765625f, 0.94f}},
        {Ease::InOutBounce, {0.03f, 0.1596875f, 0.5f, 0.88625f}},
    };
    // A curve added to the enum without a row here stops the test at this point instead of going
    // unchecked.
    ASSERT_EQ(cases.size(), static_cast<std::size_t>(kEaseCount));
    for (const Case& c : cases) {
        for (std::size_t i = 0; i < kPoints.size(); ++i) {
            EXPECT_NEAR(Evaluate(c.ease, kPoints[i]), c.expected[i], kTolerance)
                << EaseName(c.ease) << " at " << kPoints[i];
        }
    }
}

TEST(TweenEaseTest, ShapeParametersBendBackAndElastic) {
    struct Case {
        Ease ease;
        EaseShape shape;
        float t;
        float expected;
    };
    // Fields not named keep their defaults. For OutBack with overshoot 3 at 0.7, u = -0.3 gives
    // 0.09 * (4 * -0.3 + 3) + 1 = 1.162. InOutBack first multiplies its overshoot by 1.525, so 2.5
    // acts as 3.8125.
    const std::vector<Case> cases = {
        {Ease::OutBack, {.overshoot = 3.0f}, 0.7f, 1.162f},
        {Ease::InOutBack, {.overshoot = 2.5f}, 0.3f, -0.1665f},
        {Ease::InElastic, {.amplitude = 2.0f, .period = 0.5f}, 0.7f, -0.2283864f},
        {Ease::InElastic, {.amplitude = 0.5f, .period = 0.4f}, 0.8f, -0.25f},  // below 1 reads as 1
        {Ease::OutElastic, {.amplitude = 1.5f, .period = 0.2f}, 0.37f, 0.8851732f},
        {Ease::InOutElastic, {.amplitude = 1.2f, .period = 0.6f}, 0.4f, 0.009307033f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Evaluate(c.ease, c.t, c.shape), c.expected, kTolerance) << EaseName(c.ease);
    }
}

// A tween's last frame lands on its end value only if every curve gives exactly 0 and 1 there.
TEST(TweenEaseTest, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    // The comparison is exact, and the bare formulas would not all pass: OutExpo as 1 - 2^(-10t)
    // gives about 0.999 at 1. Times before 0 and after 1 must hold the end values, so a tween that
    // oversteps its duration still lands correctly.
    for (int i = 0; i < kEaseCount; ++i) {
        const Ease ease = static_cast<Ease>(i);
        EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f) << EaseName(ease);
        EXPECT_EQ(Evaluate(ease, 1.0f), 1.0f) << EaseName(ease);
        EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f) << EaseName(ease);
        EXPECT_EQ(Evaluate(ease, 1.5f), 1.0f) << EaseName(ease);
    }
}

// Out is In turned round, and InOut is In at double speed then Out: checked densely, family by
// family. InOutBack and InOutElastic have shapes of their own (a larger overshoot, a longer period).
TEST(TweenEaseTest, OutAndInOutFormsMirrorTheInForm) {
    struct Family {
        Ease in, out, inOut;
        // False leaves out the comparison with the In form only; the two mirror checks still apply
        // to the family.
        bool inOutSharesShape;
    };
    const std::vector<Family> families = {
        {Ease::InSine, Ease::OutSine, Ease::InOutSine, true},
        {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, true},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, true},
        {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, true},
        {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, true},
        {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, true},
        {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc, true},
        {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, true},
        {Ease::InBack, Ease::OutBack, Ease::InOutBack, false},
        {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, false},
    };
    for (const Family& f : families) {
        // Runs from 0.05 to 0.95; the ends are covered by the exact test above.
        for (int step = 1; step < 20; ++step) {
            const float t = static_cast<float>(step) / 20.0f;
            // For the quadratic family at 0.1: 1 - 0.9 * 0.9 = 0.19, the OutQuad value in the
            // table. The tolerance is looser than kTolerance because both sides carry rounding
            // errors.
            EXPECT_NEAR(Evaluate(f.out, t), 1.0f - Evaluate(f.in, 1.0f - t), 1e-5f)
                << EaseName(f.out) << " " << t;
            // Only the first half is compared with the In form, for example 0.5 * 0.2 * 0.2 = 0.02
            // for InOutQuad at 0.1. The second half follows from the next check, which turns the
            // curve about its midpoint and so also forces the value 0.5 at 0.5.
            if (f.inOutSharesShape && t < 0.5f) {
                EXPECT_NEAR(Evaluate(f.inOut, t), 0.5f * Evaluate(f.in, 2.0f * t), 1e-5f)
                    << EaseName(f.inOut) << " " << t;
            }
            EXPECT_NEAR(Evaluate(f.inOut, 1.0f - t), 1.0f - Evaluate(f.inOut, t), 1e-5f)
                << EaseName(f.inOut) << " " << t;
        }
    }
}

TEST(TweenEaseTest, NamesReadBackToTheirCurve) {
    for (int i = 0; i < kEaseCount; ++i) {
        const Ease ease = static_cast<Ease>(i);
        // ParseEase returns an optional, and an empty one never equals a curve, so an unknown name
        // fails here too.
        EXPECT_EQ(ParseEase(EaseName(ease)), ease) << EaseName(ease);
    }
    EXPECT_EQ(ParseEase("OutBack"), Ease::OutBack);
    // Matching is case-sensitive, and a name that is not known gives an empty result rather than a
    // default curve.
    EXPECT_FALSE(ParseEase("outback").has_value());
    EXPECT_FALSE(ParseEase("").has_value());
}

}  // namespace
}  // namespace engine
