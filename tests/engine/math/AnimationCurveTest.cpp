/*
 * Checks cubic Hermite curves built by the factories, from a key list or through AddKey. A key's
 * braces hold time, value, arriving slope and leaving slope, and a segment uses the leaving slope
 * of its left key with the arriving slope of its right one. Keys are kept sorted by time, and a
 * time outside them gives the value of the nearest end.
 */
#include "engine/math/AnimationCurve.h"

#include <gtest/gtest.h>

#include <limits>

using namespace eng;

namespace {

TEST(AnimationCurve, HermiteBetweenKeysClampedOutside) {
    const AnimationCurve linear = AnimationCurve::Linear(0, 0, 2, 10);
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // With flat ends the ease is 3t² - 2t³, so t = 0.25 gives 0.1875 - 0.03125 = 0.15625.
    struct Case {
        float t, linear, ease;
    } cases[] = {
        {-1, 0, 0}, {0, 0, 0}, {0.25f, 1.25f, 0.15625f}, {0.5f, 2.5f, 0.5f}, {1, 5, 1}, {2, 10, 1}, {3, 10, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_FLOAT_EQ(linear.Evaluate(c.t), c.linear);
        EXPECT_FLOAT_EQ(ease.Evaluate(c.t), c.ease);
    }
}

TEST(AnimationCurve, TangentsShapeTheSegment) {
    // An overshooting ease: leaves 0 with slope 0, arrives at 1 with slope -2.
    const AnimationCurve curve({{1, 1, -2, 0}, {0, 0, 0, 0}, {2, 0.5f, 0, 0}});
    ASSERT_EQ(curve.Keys().front().time, 0);  // sorted
    // s = 0.5: h00 = 0.5, h10 = 0.125, h01 = 0.5, h11 = -0.125.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.5f * 1 + -0.125f * -2);
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 1);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 0.75f);
}

TEST(AnimationCurve, EmptySingleAndStepped) {
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0);
    EXPECT_EQ(AnimationCurve({{3, 7, 0, 0}}).Evaluate(-10), 7);
    const float inf = std::numeric_limits<float>::infinity();
    // Infinite slopes facing the segment make it hold the left value, 1, until the next key's time
    // is reached.
    const AnimationCurve step({{0, 1, 0, inf}, {1, 2, inf, 0}});
    EXPECT_EQ(step.Evaluate(0.99f), 1);
    EXPECT_EQ(step.Evaluate(1), 2);
}

TEST(AnimationCurve, AddKeyKeepsOrderAndReplacesSameTime) {
    AnimationCurve curve;
    curve.AddKey({1, 10, 0, 0});
    curve.AddKey({0, 0, 0, 0});
    curve.AddKey({1, 20, 0, 0});
    ASSERT_EQ(curve.Length(), 2);
    EXPECT_EQ(curve.Keys()[0].time, 0);
    EXPECT_EQ(curve.Keys()[1].value, 20);
}

}  // namespace
