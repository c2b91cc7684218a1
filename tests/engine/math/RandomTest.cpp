/*
 * Checks the Xoshiro128 generator and the static Random functions, which share one seeded state
 * and two queues of scripted results. A call that needs a draw takes the next scripted value of
 * its kind, int or float, and turns to the generator once that queue is empty. Several tests
 * reseed with the same number and compare the next result, which shows whether the calls in
 * between used up a draw.
 */
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <vector>

#include "engine/math/Xoshiro128.h"

using namespace eng;

namespace {

// The state outlives each test, so scripts are cleared on both sides and the seed is reset to 1
// before the body runs.
class RandomTest : public ::testing::Test {
protected:
    void SetUp() override {
        Random::ClearScripts();
        Random::InitState(1);
    }
    void TearDown() override { Random::ClearScripts(); }
};

TEST(Xoshiro128, KnownAnswer) {
    Xoshiro128 g;
    g.SetState(1, 2, 3, 4);
    // The first output comes from the second word: 2 * 5 = 10, rotated left by 7 is 1280, times 9
    // is 11520. The step then turns that word into 0, hence the 0 that follows.
    EXPECT_EQ(g.Next(), 11520u);
    EXPECT_EQ(g.Next(), 0u);
    EXPECT_EQ(g.Next(), 5927040u);
}

TEST_F(RandomTest, SameSeedSameSequence) {
    const auto draw = [] {
        std::vector<float> out;
        for (int i = 0; i < 50; ++i) {
            out.push_back(Random::Value());
            out.push_back(static_cast<float>(Random::Range(0, 1000)));
            out.push_back(Random::Range(-5.f, 5.f));
        }
        return out;
    };
    Random::InitState(42);
    const auto first = draw();
    Random::InitState(42);
    EXPECT_EQ(draw(), first);
    Random::InitState(43);
    EXPECT_NE(draw(), first);
}

TEST_F(RandomTest, EmptyAndReversedIntRanges) {
    Random::InitState(7);
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 3), 5);
    EXPECT_EQ(Random::RangeInclusive(5, 4), 5);
    // None of these took a draw.
    const int next = Random::Range(0, 1000);
    Random::InitState(7);
    // Getting the first value of seed 7 again shows that the calls on empty ranges left the
    // generator where it was.
    EXPECT_EQ(Random::Range(0, 1000), next);
}

TEST_F(RandomTest, IntRangesStayInsideAndCoverEveryValue) {
    std::map<int, int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        ++seen[v];
    }
    EXPECT_EQ(seen.size(), 5u);
    for (const auto& [value, count] : seen) EXPECT_GT(count, 300) << value;  // 400 expected each

    std::map<int, int> inclusive;
    for (int i = 0; i < 200; ++i) ++inclusive[Random::RangeInclusive(1, 3)];
    EXPECT_EQ(inclusive.size(), 3u);
    EXPECT_EQ(inclusive.begin()->first, 1);
    EXPECT_EQ(inclusive.rbegin()->first, 3);

    for (int i = 0; i < 100; ++i) {
        // The width of this range is 2^32 - 1, which does not fit an int, so the offset cannot be
        // worked out in signed arithmetic.
        const int wide = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(wide, INT_MAX);
        ASSERT_GE(Random::RangeInclusive(INT_MAX - 1, INT_MAX), INT_MAX - 1);
    }
    (void)Random::RangeInclusive(INT_MIN, INT_MAX);  // full 2^32 span
}

TEST_F(RandomTest, UnitValueReachesBothEnds) {
    EXPECT_EQ(Random::UnitFromBits(0), 0.f);
    // The 24 bits are divided by 16777215, not by 2^24, which is why 1 can be reached exactly.
    EXPECT_EQ(Random::UnitFromBits(0xFFFFFF), 1.f);
    EXPECT_EQ(Random::UnitFromBits(0x800000), 8388608.f / 16777215.f);
    // Seeds whose first draw is all zero bits and all one bits.
    Random::InitState(3054910);
    EXPECT_EQ(Random::Value(), 0.f);
    Random::InitState(19333426);
    EXPECT_EQ(Random::Value(), 1.f);
    Random::InitState(3054910);
    // With reversed ends a draw of 0 still gives the first argument and a draw of 1 the second.
    EXPECT_EQ(Random::Range(1.f, 0.f), 1.f);
    Random::InitState(19333426);
    EXPECT_EQ(Random::Range(1.f, 0.f), 0.f);
    Random::InitState(19333426);
    EXPECT_EQ(Random::Range(0.f, 360.f), 360.f);
}

TEST_F(RandomTest, FloatRangeIsInclusiveInEitherOrder) {
    for (int i = 0; i < 1000; ++i) {
        const float v = Random::Range(1.f, 0.f);
        ASSERT_GE(v, 0.f);
        ASSERT_LE(v, 1.f);
        // Neither 0.1 nor 0.7 is exact in binary, so this checks that rounding does not carry a
        // result past an end.
        const float w = Random::Range(0.1f, 0.7f);
        ASSERT_GE(w, 0.1f);
        ASSERT_LE(w, 0.7f);
    }
}

TEST_F(RandomTest, ScriptedResultsComeFirstByKind) {
    // The two queues are independent: Value takes 0.25 from the floats while the 4 waits for the
    // first int range that is not empty.
    Random::ScriptInts({4, 1});
    Random::ScriptFloats({0.25f, 90.f});
    EXPECT_EQ(Random::Value(), 0.25f);
    EXPECT_EQ(Random::Range(5, 5), 5);  // empty range takes no scripted value
    EXPECT_EQ(Random::Range(0, 10), 4);
    EXPECT_EQ(Random::Range(0.f, 360.f), 90.f);
    EXPECT_EQ(Random::RangeInclusive(1, 6), 1);
    // Scripts used up: back to the seeded sequence, untouched by the scripted draws.
    const int fromGenerator = Random::Range(0, 1000);
    // The fixture seeded with 1 and the scripted calls drew nothing, so the value above must be
    // the first of that seed.
    Random::InitState(1);
    EXPECT_EQ(Random::Range(0, 1000), fromGenerator);
}

}  // namespace
