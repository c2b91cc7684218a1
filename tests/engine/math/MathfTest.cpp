/*
 * Checks the scalar float helpers against tables and hand-worked values: interpolation, clamping,
 * wrapping, angle differences, damping and approximate equality. SmoothDamp is the one with state:
 * it takes the velocity by reference, updates it, and needs the same variable passed back on the
 * next step.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace eng;

namespace {

TEST(Mathf, InterpolationAndClamping) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(10, 20, 0.25f), 12.5f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(10, 20, 1.5f), 20);
    EXPECT_FLOAT_EQ(Mathf::Lerp(10, 20, -1), 10);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(10, 20, 1.5f), 25);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 12.5f), 0.25f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 30), 1);
    // The ends may be given in falling order: (12.5 - 20) / (10 - 20) = 0.75.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(20, 10, 12.5f), 0.75f);
    // Equal ends give 0 instead of a division by zero.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(5, 5, 7), 0);
    EXPECT_FLOAT_EQ(Mathf::Clamp(5.f, 0.f, 3.f), 3);
    EXPECT_EQ(Mathf::Clamp(-2, 0, 3), 0);
    EXPECT_FLOAT_EQ(Mathf::Clamp01(1.2f), 1);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, -10, 3), -3);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
}

// PingPong rises over one length and falls over the next, so 4 with length 3 gives 6 - 4 = 2.
// DeltaAngle takes the short way round: 350 to 10 is 20, and an exact half turn stays +180.
TEST(Mathf, RepeatPingPongAndDeltaAngle) {
    struct Case {
        float t, repeat3, pingPong3;
    } cases[] = {{0, 0, 0}, {1, 1, 1}, {4, 1, 2}, {5.5f, 2.5f, 0.5f}, {-1, 2, 1}, {6, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_NEAR(Mathf::Repeat(c.t, 3), c.repeat3, 1e-5f);
        EXPECT_NEAR(Mathf::PingPong(c.t, 3), c.pingPong3, 1e-5f);
    }
    struct Angle {
        float from, to, delta;
    } angles[] = {{0, 90, 90}, {350, 10, 20}, {10, 350, -20}, {0, 180, 180}, {0, 540, 180}, {90, -270, 0}};
    for (const auto& a : angles) {
        SCOPED_TRACE(a.from);
        EXPECT_NEAR(Mathf::DeltaAngle(a.from, a.to), a.delta, 1e-4f);
    }
}

// The loop covers two seconds, four times the smooth time of 0.5, which brings the value within
// 0.05 of the target.
TEST(Mathf, SmoothDampApproachesWithoutPassing) {
    float value = 0, velocity = 0;
    float last = 0;
    for (int i = 0; i < 120; ++i) {
        value = Mathf::SmoothDamp(value, 10, velocity, 0.5f, 1.f / 60);
        ASSERT_GE(value, last);
        ASSERT_LE(value, 10);
        last = value;
    }
    EXPECT_NEAR(value, 10, 0.05f);

    // One step by hand: omega = 4, x = 0.4, e = 1 / (1 + 0.4 + 0.0768 + 0.01504).
    velocity = 0;
    const float e = 1.f / (1.f + 0.4f + 0.48f * 0.16f + 0.235f * 0.064f);
    // The distance is current minus target, -10, so temp is -4. The value becomes 10 - 14e, about
    // 0.616, and the velocity 16e, about 10.7.
    const float temp = 4.f * -10.f * 0.1f;
    EXPECT_FLOAT_EQ(Mathf::SmoothDamp(0, 10, velocity, 0.5f, 0.1f), 10 + (-10 + temp) * e);
    EXPECT_FLOAT_EQ(velocity, (0 - 4.f * temp) * e);
}

TEST(Mathf, SmoothDampOvershootLandsOnTheTarget) {
    float velocity = 100;  // fast enough to pass the target in one step
    // Without the overshoot rule this step would end near 16.6; it stops at 10 and clears the
    // velocity.
    EXPECT_EQ(Mathf::SmoothDamp(9.9f, 10, velocity, 0.5f, 0.1f), 10);
    EXPECT_EQ(velocity, 0);
    float still = 0;
    EXPECT_EQ(Mathf::SmoothDamp(10, 10, still, 0.5f, 0), 10);
    EXPECT_EQ(still, 0);  // not NaN on a zero delta
}

// The allowed gap grows with the operands, about a millionth of the larger one: at 1e6 a gap of
// 0.5 passes and 2 does not. Near zero a floor of eight denormals applies, and the gap must be
// strictly smaller.
TEST(Mathf, Approximately) {
    const float tiny = std::numeric_limits<float>::denorm_min();
    struct Case {
        float a, b;
        bool equal;
    } cases[] = {
        {1, 1, true},           {1, 1.0000005f, true}, {1, 1.000002f, false},   {1e6f, 1e6f + 0.5f, true},
        {1e6f, 1e6f + 2, false}, {0, 7 * tiny, true},    {0, 8 * tiny, false},    {-1, 1, false},
        {0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b);
        EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.equal);
    }
}

}  // namespace
