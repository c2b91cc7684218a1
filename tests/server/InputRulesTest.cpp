/*
 * Checks the server's verdicts on text it takes from outside. The first two tests pass literal
 * strings to the static InputRules checks, and the third passes argument lists to ParseOptions and
 * reads back either the filled ServerOptions or the error text. No server is started, so each
 * expectation depends only on the literals beside it.
 */
#include "server/InputRules.h"

#include <gtest/gtest.h>

#include "server/ServerOptions.h"

using namespace server;

TEST(InputRulesTest, UserIdsAreGuestIdsSocialIdsOrMailAddresses) {
    // The 129-letter entry holds nothing but valid letters, so only its length can refuse it. In
    // the last entry the literal is split because a hex escape swallows every hex digit after it,
    // and "a" is one.
    const std::pair<std::string, bool> cases[] = {
        {"aB3dE6gH", true},
        {"fb_1234567890", true},
        {"player-one.two@farm.com", true},
        {"jos\xC3\xA9@b\xC3\xBC\x72o.net", true},       // Latin letters beyond ASCII
        {"\xE5\x86\x9C\xE5\x9C\xBA@qq.com", true},        // CJK
        {"", false},
        {std::string(129, 'a'), false},
        {"a b", false},
        {"a\nb", false},
        {"x';--", false},
        {"a/b", false},
        {"a%41", false},
        {"\xC3", false},                                  // cut sequence
        {"\xC0\xAF", false},                              // overlong '/'
        {"\xED\xA0\x80", false},                          // surrogate
        {"\xC2\xA0", false},                              // no-break space
        {"\xEF\xBB\xBF" "a", false},                      // byte-order mark
    };
    for (const auto& [text, ok] : cases) EXPECT_EQ(InputRules::IsUserId(text), ok) << text;
}

TEST(InputRulesTest, OtherValues) {
    // Six digits exactly: five, seven, and six characters with a letter among them all fail.
    EXPECT_TRUE(InputRules::IsGiftCode("012345"));
    EXPECT_FALSE(InputRules::IsGiftCode("01234"));
    EXPECT_FALSE(InputRules::IsGiftCode("0123456"));
    EXPECT_FALSE(InputRules::IsGiftCode("01234a"));
    EXPECT_TRUE(InputRules::IsVersionCode("23100"));
    EXPECT_FALSE(InputRules::IsVersionCode("-1"));
    // 1234567890 would still fit a signed 32-bit integer, so the limit tested here is tighter than
    // overflow.
    EXPECT_FALSE(InputRules::IsVersionCode("1234567890"));
    EXPECT_TRUE(InputRules::IsRandomId("aB3dE6gH"));
    // Same length as the accepted id above; only the underscore differs, which user ids may
    // contain.
    EXPECT_FALSE(InputRules::IsRandomId("aB3d_6gH"));
    EXPECT_TRUE(InputRules::IsUploadMode("manual"));
    EXPECT_TRUE(InputRules::IsUploadMode("auto"));
    EXPECT_FALSE(InputRules::IsUploadMode("Manual"));
    // Dots may stand inside a segment but not lead it, which rules out both ".." and hidden names.
    EXPECT_TRUE(InputRules::IsPathSegment("map1+2.ab"));
    EXPECT_FALSE(InputRules::IsPathSegment(".."));
    EXPECT_FALSE(InputRules::IsPathSegment(".git"));
    EXPECT_FALSE(InputRules::IsPathSegment("a%2e"));
}

TEST(ServerOptionsTest, CommandLine) {
    ServerOptions o;
    std::string error;
    ASSERT_TRUE(ParseOptions({"--port", "0", "--content", "/srv/c", "--db", "/tmp/x.sqlite", "--debug", "--host",
                              "::1", "--public-base", "http://game.example/"},
                             o, error));
    EXPECT_EQ(o.port, 0);
    EXPECT_EQ(o.contentDir, "/srv/c");
    EXPECT_EQ(o.dbPath, "/tmp/x.sqlite");
    EXPECT_TRUE(o.debug);
    EXPECT_EQ(o.host, "::1");
    // The trailing slash given on the command line is dropped.
    EXPECT_EQ(o.publicBase, "http://game.example");

    // In order: a port above 65535, digits followed by a letter, a missing value, a base without a
    // scheme, and an unknown flag.
    const std::vector<std::vector<std::string>> bad = {
        {"--port", "70000"}, {"--port", "12x"}, {"--port"}, {"--public-base", "game.example"}, {"--verbose"}};
    for (const auto& args : bad) {
        ServerOptions d;
        EXPECT_FALSE(ParseOptions(args, d, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
    // The last folder of the content path is replaced by a sibling, so the database lies outside
    // the served folder.
    EXPECT_EQ(DefaultDbPath("/b/content/served"), "/b/content/server-data/quillbrook-server.sqlite");
}
