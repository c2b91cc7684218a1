/*
 * Exercises matching, searching and replacing on UTF-8 text. Positions and lengths count code
 * points, and word characters include letters outside ASCII. A bad pattern or a reference to an
 * unknown group throws FormatError, while a start position past the end throws ArgumentOutOfRange.
 */
#include "engine/text/Regex.h"

#include <gtest/gtest.h>

#include "engine/core/Exceptions.h"

using namespace eng;
using namespace eng::text;

namespace {

TEST(Regex, EmailPattern) {
    const Regex email("^[\\w-]+@[\\w-]+\\.(com|net|org|edu|mil|tv|biz|info)$");
    struct Case {
        const char* address;
        bool valid;
    } cases[] = {
        {"user@example.com", true},
        {"user_1-x@my-site.info", true},
        {"user@example.COM", false},       // the ending is case-sensitive
        {"user@mail.example.com", false},  // two-level domain
        {"first.last@example.com", false}, // dot in the local part
        {"josé@exämple.org", true},        // Unicode letters are word characters
        {"用户@例子.net", true},
        {"Пётр@почта.tv", true},
        {"user@example.co", false},
        {"user example@x.com", false},
        {"@example.com", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(email.IsMatch(c.address), c.valid) << c.address;
}

TEST(Regex, MatchGroupsAndIndexInCodePoints) {
    const RegexMatch m = Regex("(\\w+)@(\\w+)").Match("to: 仓库@site now");
    ASSERT_TRUE(m.Success);
    EXPECT_EQ(m.Value, "仓库@site");
    // The four characters of "to: " come first. The match has 7 code points, though its two
    // Chinese characters take three bytes each.
    EXPECT_EQ(m.Index, 4);
    EXPECT_EQ(m.Length, 7);
    ASSERT_EQ(m.Groups.size(), 3u);
    EXPECT_EQ(m.Groups[1], "仓库");
    EXPECT_EQ(m.Groups[2], "site");
    EXPECT_FALSE(Regex("z").Match("abc").Success);
    // The search starts after the first b. The second is code point 2, although it is byte 3.
    EXPECT_EQ(Regex("b").Match("bäb", 1).Index, 2);

    const auto all = Regex("\\d+").Matches("a1b22c333");
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[2].Value, "333");
    // The pattern matches the empty text at 0, at 1 and at the end, 2. Without the step onwards
    // the search would stay at 0 for ever.
    EXPECT_EQ(Regex("x*").Matches("ab").size(), 3u);  // empty matches step one code point on
    EXPECT_TRUE(Regex("ABC", RegexOptions::IgnoreCase).IsMatch("xabcx"));
}

TEST(Regex, Replace) {
    EXPECT_EQ(Regex("\\s+").Replace("a  b\t\nc", " "), "a b c");
    EXPECT_EQ(Regex("(\\w+)@(\\w+)").Replace("me@home, you@work", "$2:$1"), "home:me, work:you");
    // "$$" stands for one dollar sign and "$0" for the whole match, so 5 becomes "$5".
    EXPECT_EQ(Regex::Replace("price 5", "\\d", "$$$0"), "price $5");
    EXPECT_EQ(Regex::Replace("no match", "\\d", "x"), "no match");
    const std::string longer(1000, 'a');
    // The result is twice as long as the input, so the output has to grow beyond the input's size.
    EXPECT_EQ(Regex("a").Replace(longer, "bb"), std::string(2000, 'b'));
    EXPECT_THROW(Regex("(a)").Replace("a", "$9"), FormatError);
}

TEST(Regex, BadPatternsAndBadInput) {
    EXPECT_THROW(Regex("("), FormatError);
    EXPECT_THROW(Regex("[a"), FormatError);
    // The literal is split because a, b and c are hex digits and would otherwise be read as part
    // of the escape.
    EXPECT_TRUE(Regex::IsMatch("\xff" "abc", "abc"));  // a stray byte does not stop the match
    EXPECT_FALSE(Regex::IsMatch("\xff", "^.$"));
    // The text has three characters, so a start of 4 lies beyond its end.
    EXPECT_THROW(Regex("a").Match("abc", 4), ArgumentOutOfRange);
}

}  // namespace
