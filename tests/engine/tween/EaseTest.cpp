/*
 * Checks the easing curves as pure functions of time from 0 to 1. Each curve must start at 0, end
 * at 1 and match a known value halfway; the back curves are also checked with chosen overshoot
 * amounts.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

using eng::Ease;
using eng::Eases::Evaluate;

TEST(Ease, ValuesAtTheStartMiddleAndEnd) {
    struct Case {
        Ease ease;
        // The expected value at t = 0.5. The back rows use the default overshoot: InBack gives
        // 0.125 * (1 - 1.70158) = -0.0876975.
        float half;
    };
    const Case cases[] = {
        {Ease::Linear, 0.5f},         {Ease::InSine, 0.29289322f},  {Ease::OutSine, 0.70710678f},
        {Ease::InOutSine, 0.5f},      {Ease::InQuad, 0.25f},        {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f},      {Ease::InCubic, 0.125f},      {Ease::OutCubic, 0.875f},
        {Ease::InOutCubic, 0.5f},     {Ease::InQuart, 0.0625f},     {Ease::OutQuart, 0.9375f},
        {Ease::InOutQuart, 0.5f},     {Ease::InQuint, 0.03125f},    {Ease::OutQuint, 0.96875f},
        {Ease::InOutQuint, 0.5f},     {Ease::InExpo, 0.03125f},     {Ease::OutExpo, 0.96875f},
        {Ease::InOutExpo, 0.5f},      {Ease::InCirc, 0.13397460f},  {Ease::OutCirc, 0.86602540f},
        {Ease::InOutCirc, 0.5f},      {Ease::InBack, -0.0876975f},  {Ease::OutBack, 1.0876975f},
        {Ease::InOutBack, 0.5f},      {Ease::InBounce, 0.234375f},  {Ease::OutBounce, 0.765625f},
        {Ease::InOutBounce, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(eng::Eases::Name(c.ease));
        // The plain exponential formula gives 2^-10, about 0.00098, at t = 0, so the exponential
        // curves have to meet their ends more closely than that.
        EXPECT_NEAR(Evaluate(c.ease, 0), 0, 1e-6);
        EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.half, 1e-6);
        EXPECT_NEAR(Evaluate(c.ease, 1), 1, 1e-6);
    }
}

TEST(Ease, BackEasesOvershootByTheGivenAmount) {
    struct Case {
        Ease ease;
        float overshoot, t, value;
    };
    const Case cases[] = {
        {Ease::InBack, 3, 0.5f, -0.25f},       // 0.25 * (4 * 0.5 - 3)
        {Ease::OutBack, 3, 0.5f, 1.25f},
        {Ease::OutBack, 0.5f, 0.5f, 0.9375f},  // 1 + 0.25 * (1.5 * -0.5 + 0.5)
        {Ease::InBack, 17, 0.5f, -2.0f},
        {Ease::InBack, 0, 0.5f, 0.125f},       // no overshoot: a cubic
        {Ease::InOutBack, 5, 0.25f, -0.4140625f},  // s' = 5 * 1.525: 2 * 0.0625 * (8.625 * 0.5 - 7.625)
        {Ease::InOutBack, 5, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(eng::Eases::Name(c.ease)) + " " + std::to_string(c.overshoot));
        // For InBack the halfway value is 0.125 * (1 - s), so an overshoot of 17 gives -2.
        EXPECT_NEAR(Evaluate(c.ease, c.t, c.overshoot), c.value, 1e-5);
        // However large the overshoot, the ends must stay at 0 and 1.
        EXPECT_NEAR(Evaluate(c.ease, 0, c.overshoot), 0, 1e-6);
        EXPECT_NEAR(Evaluate(c.ease, 1, c.overshoot), 1, 1e-6);
    }
}

TEST(Ease, InputOutsideTheUnitRangeIsClamped) {
    // Unclamped, OutQuad would give -3 at t = -1 and fall back to 0 at t = 2.
    EXPECT_EQ(Evaluate(Ease::OutQuad, -1), 0);
    EXPECT_EQ(Evaluate(Ease::OutQuad, 2), 1);
}
