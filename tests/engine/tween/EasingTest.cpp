/*
 * Checks the easing curves through Easing::Evaluate and their names through Easing::Name and
 * Easing::Parse. Two tables drive the shared rules: kAll for what holds for each curve, kFamilies
 * for how the In, Out and InOut forms relate. Hand-computed values then pin the actual shapes,
 * since symmetry and fixed ends alone would also accept a wrong curve. The tests share no mutable
 * state and can run in any order.
 */
#include "engine/tween/Easing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

// Linear plus five families of three, 16 in all. A curve left out of this list escapes the
// end-value and name checks.
constexpr Ease kAll[] = {
    Ease::Linear,    Ease::InQuad,    Ease::OutQuad,    Ease::InOutQuad,
    Ease::InCubic,   Ease::OutCubic,  Ease::InOutCubic, Ease::InSine,
    Ease::OutSine,   Ease::InOutSine, Ease::InBack,     Ease::OutBack,
    Ease::InOutBack, Ease::InElastic, Ease::OutElastic, Ease::InOutElastic,
};

// In, Out and InOut of each family.
struct Family {
    // The table below fills these by position, so the order matters.
    Ease in, out, inOut;
};
constexpr Family kFamilies[] = {
    {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
    {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
    {Ease::InSine, Ease::OutSine, Ease::InOutSine},
    {Ease::InBack, Ease::OutBack, Ease::InOutBack},
    {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
};

TEST(Easing, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
    for (Ease e : kAll) {
        SCOPED_TRACE(Easing::Name(e));
        EXPECT_EQ(Easing::Evaluate(e, 0.0f), 0.0f);
        // Exact equality on purpose: a formula that lands merely close to 1 fails.
        EXPECT_EQ(Easing::Evaluate(e, 1.0f), 1.0f);
        // Outside the range it holds the ends; a broken input gives the start.
        EXPECT_EQ(Easing::Evaluate(e, -0.5f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(e, 7.0f), 1.0f);
        // NaN compares false with everything, so clamping by plain comparisons could let it
        // through.
        EXPECT_EQ(Easing::Evaluate(e, std::numeric_limits<float>::quiet_NaN()), 0.0f);
        // Close to the ends the curves approach them continuously.
        EXPECT_NEAR(Easing::Evaluate(e, 1e-4f), 0.0f, 0.01f);
        // Guards against a jump where the exact end values take over from the formula.
        EXPECT_NEAR(Easing::Evaluate(e, 1.0f - 1e-4f), 1.0f, 0.01f);
    }
}

TEST(Easing, OutIsInMirroredAndInOutIsPointSymmetric) {
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(Easing::Name(f.in));
        for (float t = 0.05f; t < 1.0f; t += 0.05f) {
            // For the quadratic family at t = 0.25: 1 - In(0.75) = 1 - 0.5625 = 0.4375, which Out
            // must give.
            EXPECT_NEAR(Easing::Evaluate(f.out, t), 1.0f - Easing::Evaluate(f.in, 1.0f - t), 1e-4f)
                << "t=" << t;
            EXPECT_NEAR(Easing::Evaluate(f.inOut, t) + Easing::Evaluate(f.inOut, 1.0f - t), 1.0f,
                        1e-4f)
                << "t=" << t;
        }
        // Follows from the symmetry, since the midpoint is its own mirror image: twice its value
        // is 1.
        EXPECT_NEAR(Easing::Evaluate(f.inOut, 0.5f), 0.5f, 1e-5f);
    }
}

TEST(Easing, HandComputedValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // An InOut curve runs its In form at double speed and half height at first: InOutQuad at 0.25
    // is 0.5 x 0.5^2 = 0.125. InBack at 0.5 comes to 0.3377 - 0.4254 = -0.0877, below the start.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InSine, 0.5f, 1.0f - std::cos(3.14159265f / 4.0f)},
        {Ease::OutSine, 0.5f, std::sin(3.14159265f / 4.0f)},
        // Back: 2.70158 t^3 - 1.70158 t^2 at 0.5.
        {Ease::InBack, 0.5f, 2.70158f * 0.125f - 1.70158f * 0.25f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5f)
            << Easing::Name(c.ease) << " at " << c.t;
    }
}

TEST(Easing, BackAndElasticLeaveTheRangeOthersStayMonotonic) {
    float minInBack = 1.0f, maxOutBack = 0.0f, maxOutElastic = 0.0f;
    for (float t = 0.01f; t < 1.0f; t += 0.01f) {
        minInBack = std::min(minInBack, Easing::Evaluate(Ease::InBack, t));
        maxOutBack = std::max(maxOutBack, Easing::Evaluate(Ease::OutBack, t));
        maxOutElastic = std::max(maxOutElastic, Easing::Evaluate(Ease::OutElastic, t));
    }
    EXPECT_LT(minInBack, -0.05f);
    EXPECT_GT(maxOutBack, 1.05f);
    EXPECT_GT(maxOutElastic, 1.1f);

    // Back and Elastic are left out because they overshoot and turn back.
    const Ease monotonic[] = {Ease::Linear,  Ease::InQuad,   Ease::OutQuad,    Ease::InOutQuad,
                              Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::InSine,
                              Ease::OutSine, Ease::InOutSine};
    for (Ease e : monotonic) {
        // Starting from 0 also rejects a first sample below the start value.
        float last = 0.0f;
        for (float t = 0.01f; t <= 1.0f; t += 0.01f) {
            const float v = Easing::Evaluate(e, t);
            EXPECT_GE(v, last) << Easing::Name(e) << " at " << t;
            last = v;
        }
    }
}

TEST(Easing, DefaultIsOutQuadAndNamesRoundTrip) {
    EXPECT_EQ(Easing::kDefault, Ease::OutQuad);
    for (Ease e : kAll) {
        Ease parsed = Ease::Linear;
        ASSERT_TRUE(Easing::Parse(Easing::Name(e), parsed)) << Easing::Name(e);
        EXPECT_EQ(parsed, e);
    }
    // Neither the default nor Linear, so a failed Parse that stored one of those as a fallback
    // would be noticed.
    Ease untouched = Ease::InSine;
    EXPECT_FALSE(Easing::Parse("OutBounce", untouched));
    EXPECT_EQ(untouched, Ease::InSine);
}

}  // namespace
}  // namespace engine
