/*
 * Pins the rules of the UTF-8, case-mapping and Base64 helpers. Text lengths and offsets are in
 * code points, not bytes, and malformed bytes are counted or passed through instead of being
 * rejected. Base64 is stricter: it is checked in both directions, and malformed input must throw.
 * The tests share no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include "engine/core/Exceptions.h"
#include "engine/text/Base64.h"
#include "engine/text/Case.h"
#include "engine/text/Utf8.h"

using namespace eng;
using namespace eng::text;

namespace {

TEST(Strings, LengthAndSubstringCountCodePoints) {
    EXPECT_EQ(Length(""), 0);
    // Two CJK characters plus eight letters make 10, although the string takes 14 bytes.
    EXPECT_EQ(Length("仓库capacity"), 10);
    EXPECT_EQ(Length("😀a"), 2);
    EXPECT_EQ(Length("a\xff" "b"), 3);  // a stray byte counts as one
    EXPECT_EQ(Length("\xe4\xbb"), 2);   // a cut-short sequence too
    EXPECT_EQ(Substring("仓库capacity", 1, 3), "库ca");
    EXPECT_EQ(Substring("仓库capacity", 2), "capacity");
    // A start equal to the length is valid and gives an empty string. One past it throws, and so
    // does a count that runs over the end (1 + 3 > 3), which is not shortened to fit.
    EXPECT_EQ(Substring("abc", 3), "");
    EXPECT_EQ(Substring("abc", 0, 0), "");
    EXPECT_THROW(Substring("abc", 4), ArgumentOutOfRange);
    EXPECT_THROW(Substring("abc", 1, 3), ArgumentOutOfRange);
    EXPECT_THROW(Substring("abc", -1, 1), ArgumentOutOfRange);
    EXPECT_EQ(DropLastChar("仓库"), "仓");
    EXPECT_EQ(DropLastChar("a😀"), "a");
    EXPECT_EQ(DropLastChar("x"), "");
    EXPECT_THROW(DropLastChar(""), ArgumentOutOfRange);
}

TEST(Strings, InvariantCaseMapping) {
    struct Case {
        const char* text;
        const char* upper;
        const char* lower;
    } cases[] = {
        {"Hello, World 123", "HELLO, WORLD 123", "hello, world 123"},
        {"Ça va, Émile", "ÇA VA, ÉMILE", "ça va, émile"},
        {"straße", "STRAßE", "straße"},  // no one-to-one uppercase for ß
        {"Ωμέγα ΣΊΣΥΦΟΣ", "ΩΜΈΓΑ ΣΊΣΥΦΟΣ", "ωμέγα σίσυφοσ"},  // no final-sigma rule
        {"Привет, Мир", "ПРИВЕТ, МИР", "привет, мир"},
        {"仓库capacity", "仓库CAPACITY", "仓库capacity"},
        {"ı İ", "I İ", "ı i"},
        {"a\xff" "b", "A\xff" "B", "a\xff" "b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ToUpperInvariant(c.text), c.upper);
        EXPECT_EQ(ToLowerInvariant(c.text), c.lower);
    }
}

TEST(Strings, Base64RoundTrip) {
    struct Case {
        const char* plain;
        const char* encoded;
    } cases[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
                 {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plain);
        EXPECT_EQ(Base64Encode(std::string_view(c.plain)), c.encoded);
        const auto bytes = Base64Decode(c.encoded);
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.plain);
    }
    // Covers every byte value, including the zero that the C-string rows above cannot carry.
    std::vector<uint8_t> all(256);
    for (int i = 0; i < 256; ++i) all[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    EXPECT_EQ(Base64Decode(Base64Encode(all)), all);
    // Line breaks and trailing spaces are skipped, not treated as bad characters.
    const auto spaced = Base64Decode("Zm9v\r\nYmFy ");
    EXPECT_EQ(std::string(spaced.begin(), spaced.end()), "foobar");
}

TEST(Strings, BadBase64ThrowsFormatError) {
    // Covers an incomplete group, a foreign character, misplaced padding, data after padding and
    // the URL-safe alphabet.
    for (const char* bad : {"Zm9", "Zm9v!A==", "Z===", "Zg==Zg==", "Zm=v", "Zm9v-_==", "===="}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(Base64Decode(bad), FormatError);
    }
}

}  // namespace
