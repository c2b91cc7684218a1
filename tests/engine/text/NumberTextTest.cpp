/*
 * Pins down how numbers turn into text: the shortest float form, grouped and fixed decimals, and
 * custom patterns. Floats are taken at seven significant digits, and halves then round away from
 * zero. A value that rounds to zero loses its minus sign. The tables hold the edges at which the
 * notation changes, so a change to the rounding shows up in a row here.
 */
#include "engine/text/NumberText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using namespace eng::text;

namespace {

// Plain notation ends at seven digits: 9999999 is written out, while 1e7 switches to an exponent.
// On the small side 0.00001 is still plain and 9E-06 is not. 12345678 has eight digits and is
// rounded to 1.234568E+07.
TEST(NumberText, FloatText) {
    struct Case {
        float value;
        const char* text;
    } cases[] = {
        {9.f, "9"},
        {4.35f, "4.35"},
        {0.1f, "0.1"},
        {0.1f + 0.2f, "0.3"},
        {1.f / 3.f, "0.3333333"},
        {-1234.5f, "-1234.5"},
        {123456.7f, "123456.7"},
        {9999999.f, "9999999"},
        {1e7f, "1E+07"},
        {12345678.f, "1.234568E+07"},
        {1.5e10f, "1.5E+10"},
        {0.0001f, "0.0001"},
        {1e-5f, "0.00001"},
        {9e-6f, "9E-06"},
        {0.f, "0"},
        {-0.f, "0"},
        {std::numeric_limits<float>::denorm_min(), "1.401298E-45"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(FloatText(c.value), c.text) << c.text;
}

TEST(NumberText, N0GroupsThousands) {
    EXPECT_EQ(N0(1234567), "1,234,567");
    EXPECT_EQ(N0(-1234), "-1,234");
    EXPECT_EQ(N0(0), "0");
    EXPECT_EQ(N0(999), "999");
    EXPECT_EQ(N0(1000), "1,000");
    EXPECT_EQ(N0(-100), "-100");
    // The smallest int64 has no positive counterpart, so negating it to get its digits would
    // overflow.
    EXPECT_EQ(N0(std::numeric_limits<int64_t>::min()), "-9,223,372,036,854,775,808");
    struct Case {
        float value;
        const char* text;
    } floats[] = {{2.5f, "3"}, {-2.5f, "-3"}, {0.5f, "1"}, {1234.5f, "1,235"}, {-0.4f, "0"}, {999999.5f, "1,000,000"}};
    for (const auto& c : floats) EXPECT_EQ(N0(c.value), c.text) << c.text;
    EXPECT_EQ(N(1234.5f, 2), "1,234.50");
    EXPECT_EQ(Fixed(2.5f, 2), "2.50");
    EXPECT_EQ(Fixed(-0.001f, 2), "0.00");
}

TEST(NumberText, CustomPatternsRoundHalvesAwayFromZero) {
    // "0" forces a digit and "#" shows one only where it is needed: 0.5 gives ".5" with "#.##",
    // and 7 gives "7" with "0.##".
    struct Case {
        float value;
        const char* pattern;
        const char* text;
    } cases[] = {
        {2.5f, "0", "3"},
        {3.5f, "0", "4"},
        {-2.5f, "0", "-3"},
        {0.5f, "0", "1"},
        {0.125f, "0.00", "0.13"},
        {1.005f, "0.00", "1.01"},  // 1.00499999523 as float; 7 digits make it 1.005
        {2.675f, "0.00", "2.68"},
        {9.995f, "0.00", "10.00"},
        {-0.004f, "0.00", "0.00"},
        {0.f, "0.00", "0.00"},
        {5.25f, "#.##", "5.25"},
        {0.5f, "#.##", ".5"},
        {7.f, "0.##", "7"},
        {1234567.f, "#,##0", "1,234,567"},
        {12.f, "00", "12"},
        {4.5f, "+0", "+5"},
    };
    for (const auto& c : cases) EXPECT_EQ(Custom(c.value, c.pattern), c.text) << c.pattern << " " << c.text;
}

// Characters that are not placeholders are copied, and quotes or a backslash make % and # plain
// text. The minus sign goes in front of the whole pattern, so -5 with "+0" gives "-+5". "00" is a
// minimum width, which leaves 123 whole.
TEST(NumberText, CustomPatternsCopyLiterals) {
    struct Case {
        int value;
        const char* pattern;
        const char* text;
    } cases[] = {
        {5, "0", "5"},       {5, "00", "05"},     {123, "00", "123"},  {7, "+0", "+7"},
        {3, "× 0", "× 3"},   {12, "×0", "×12"},    {-5, "+0", "-+5"},   {5, "0'%'", "5%"},
        {5, "\\#0", "#5"},   {0, "0", "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(Custom(c.value, c.pattern), c.text) << c.pattern;
}

}  // namespace
