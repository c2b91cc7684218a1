/*
 * Checks the text that placeholders and time span patterns produce, and that malformed ones throw
 * FormatError. Format fills numbered placeholders with optional width and pattern, and passes a
 * TimeSpan's pattern on to the rules that SpanFormat is tested for directly. The expected strings
 * are exact, so they also fix rounding, padding and the treatment of signs.
 */
#include "engine/text/Format.h"

#include <gtest/gtest.h>

#include "engine/core/Exceptions.h"
#include "engine/text/SpanFormat.h"

using namespace eng;
using namespace eng::text;

namespace {

// Shows that a type can be formatted through its own ToString.
struct Named {
    std::string ToString() const { return "named"; }
};

TEST(Format, PlaceholdersPatternsAndBraces) {
    EXPECT_EQ(Format("{0} and {1}", 1, "a"), "1 and a");
    EXPECT_EQ(Format("{1}{0}{1}", 'x', std::string("y")), "yxy");
    EXPECT_EQ(Format("{0:0.00} coins", 2.5f), "2.50 coins");
    EXPECT_EQ(Format("{0:N0}", 1234567), "1,234,567");
    EXPECT_EQ(Format("{0:D3}", 7), "007");
    // 2.25 is exact in binary, so this is a true half: it rounds away from zero to 2.3, where
    // rounding to even would give 2.2.
    EXPECT_EQ(Format("{0:F1}", 2.25), "2.3");
    EXPECT_EQ(Format("{0}", 4.35f), "4.35");
    EXPECT_EQ(Format("{0}", 0.1), "0.1");
    EXPECT_EQ(Format("{0} {1}", true, Named{}), "True named");
    EXPECT_EQ(Format("{{0}} {0}", 5), "{0} 5");
    EXPECT_EQ(Format("}}{{"), "}{");
    EXPECT_EQ(Format("[{0,5}] [{0,-5}]", 42), "[   42] [42   ]");
    // The width counts characters and not bytes: two characters in a field of 3 leave one space,
    // although they take six bytes.
    EXPECT_EQ(Format("[{0,3}]", "仓库"), "[ 仓库]");
    EXPECT_EQ(Format("{0:hh\\:mm\\:ss}", TimeSpan(0, 1, 2, 3)), "01:02:03");
    EXPECT_EQ(Format("{5}{4}{3}{2}{1}{0}", 0, 1, 2, 3, 4, 5), "543210");
}

TEST(Format, BadPlaceholdersThrowFormatError) {
    const char* bad[] = {"{1}", "{0", "}", "{a}", "{}", "{-1}", "{0,x}", "x { 0}"};
    // Every pattern is given one argument, so {1} is well formed but points past the end.
    for (const char* f : bad) {
        SCOPED_TRACE(f);
        EXPECT_THROW(Format(f, 1), FormatError);
    }
    EXPECT_THROW(Format("{0}"), FormatError);
}

TEST(SpanFormat, ComponentsWithoutSign) {
    // 3 days, 4 hours, 5 minutes and 6 seconds. Custom patterns drop the minus sign of the negated
    // span, while "c" keeps it.
    const TimeSpan span(3, 4, 5, 6);
    struct Case {
        TimeSpan span;
        const char* pattern;
        const char* text;
    } cases[] = {
        {span, "hh\\:mm\\:ss", "04:05:06"},
        {-span, "hh\\:mm\\:ss", "04:05:06"},
        {TimeSpan(0, 23, 59, 59), "hh\\:mm\\:ss", "23:59:59"},
        {TimeSpan::Zero, "hh\\:mm\\:ss", "00:00:00"},
        {span, "dd\\.hh", "03.04"},
        {span, "d' days 'h' h'", "3 days 4 h"},
        {span, "mm\\:ss", "05:06"},
        {span, "h\\:m\\:s", "4:5:6"},
        {TimeSpan::FromSeconds(1.5), "ss\\.fff", "01.500"},
        {TimeSpan::FromSeconds(1.5), "s\\.FFF", "1.5"},
        {span, "c", "3.04:05:06"},
        {-span, "c", "-3.04:05:06"},
        {TimeSpan::FromSeconds(61.25), "", "00:01:01.2500000"},
    };
    for (const auto& c : cases) EXPECT_EQ(SpanFormat(c.span, c.pattern), c.text) << c.pattern;
    for (const char* bad : {"hh:mm", "hhh", "x", "hh\\", "'open"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(SpanFormat(span, bad), FormatError);
    }
}

}  // namespace
