/*
 * Checks random bytes and bounded ints, first from the system and then from an injected source
 * that makes the results predictable. NextInt reads four bytes with the lowest first and draws
 * again when the number falls in the tail that would favour some remainders.
 */
#include "engine/math/SecureRandom.h"

#include <gtest/gtest.h>

#include <deque>
#include <set>

#include "engine/core/Exceptions.h"

using namespace eng;

namespace {

// Hands out the queued bytes in order.
class ScriptedBytes {
public:
    explicit ScriptedBytes(std::deque<uint8_t> b) : bytes(std::move(b)) {}
    void operator()(uint8_t* out, size_t n) {
        for (size_t i = 0; i < n; ++i) {
            // ASSERT_FALSE returns from this operator only, so running out of bytes marks the test
            // failed but does not stop NextInt.
            ASSERT_FALSE(bytes.empty());
            out[i] = bytes.front();
            bytes.pop_front();
        }
    }
    std::deque<uint8_t> bytes;
};

class SecureRandomTest : public ::testing::Test {
protected:
    // The source is static, so an injected one must not stay in place for the next test.
    void TearDown() override { SecureRandom::SetSource(nullptr); }
};

TEST_F(SecureRandomTest, SystemBytesVary) {
    EXPECT_EQ(SecureRandom::Bytes(0).size(), 0u);
    const auto a = SecureRandom::Bytes(32);
    const auto b = SecureRandom::Bytes(32);
    ASSERT_EQ(a.size(), 32u);
    EXPECT_NE(a, b);
    std::set<int> values;
    for (int i = 0; i < 200; ++i) {
        const int v = SecureRandom::NextInt(10);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 10);
        values.insert(v);
    }
    // The chance that 200 fair draws miss one of ten values is about 7 in a billion.
    EXPECT_EQ(values.size(), 10u);
}

TEST_F(SecureRandomTest, NextIntRejectsTheBiasedTail) {
    // n = 3: 2^32 % 3 == 1, so only 0xFFFFFFFF is redrawn.
    auto source = std::make_shared<ScriptedBytes>(std::deque<uint8_t>{
        0xFF, 0xFF, 0xFF, 0xFF,  // 4294967295: rejected
        0xFE, 0xFF, 0xFF, 0xFF,  // 4294967294 % 3 == 2
        0x06, 0x00, 0x00, 0x00,  // 6 % 3 == 0
    });
    // The lambda shares ownership of the queue, so the test can look at the same bytes that
    // NextInt consumed.
    SecureRandom::SetSource([source](uint8_t* out, size_t n) { (*source)(out, n); });
    EXPECT_EQ(SecureRandom::NextInt(3), 2);
    EXPECT_EQ(SecureRandom::NextInt(3), 0);
    // Two results used all three draws, so the rejected number was really read and replaced.
    EXPECT_TRUE(source->bytes.empty());
}

TEST_F(SecureRandomTest, InjectedSourceFeedsBytes) {
    SecureRandom::SetSource([](uint8_t* out, size_t n) {
        for (size_t i = 0; i < n; ++i) out[i] = static_cast<uint8_t>(i);
    });
    EXPECT_EQ(SecureRandom::Bytes(3), (std::vector<uint8_t>{0, 1, 2}));
    EXPECT_EQ(SecureRandom::NextInt(1), 0);
}

TEST_F(SecureRandomTest, NonPositiveBoundThrows) {
    EXPECT_THROW(SecureRandom::NextInt(0), ArgumentOutOfRange);
    EXPECT_THROW(SecureRandom::NextInt(-4), ArgumentOutOfRange);
}

}  // namespace
