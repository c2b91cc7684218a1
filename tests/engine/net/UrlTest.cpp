/*
 * Checks how Url escapes text, joins and validates addresses, swaps ports and reads the server
 * base from Settings. Most tests are tables or literal pairs of input and exact result, so a
 * change in encoding or slash handling shows up as a string difference. The last test alters a
 * global setting and removes it again.
 */
#include "engine/net/Url.h"

#include <gtest/gtest.h>

#include "engine/core/Settings.h"

using namespace eng;

TEST(UrlTest, EscapeKeepsUnreservedAndEncodesTheRest) {
    // Escaping goes byte by byte: the two UTF-8 bytes C3 A9 become %C3%A9. A space turns into +,
    // so a literal + has to become %2B to stay distinct. The NUL case needs an explicit length,
    // since a bare literal would end at once.
    const std::pair<std::string, std::string> cases[] = {
        {"AZaz09-_.~", "AZaz09-_.~"},
        {"a b", "a+b"},
        {"a+b", "a%2Bb"},
        {"line\nbreak", "line%0Abreak"},
        {"\xC3\xA9t\xC3\xA9", "%C3%A9t%C3%A9"},
        {"x@y.com&k=v/?#%", "x%40y.com%26k%3Dv%2F%3F%23%25"},
        {std::string("\0", 1), "%00"},
        {"", ""},
    };
    for (const auto& [text, escaped] : cases) EXPECT_EQ(Url::Escape(text), escaped) << text;
}

TEST(UrlTest, BuildJoinsBaseAndPathAndKeepsKeyOrder) {
    EXPECT_EQ(Url::Build("http://h:1", "/p.py", {{"b", "2"}, {"a", "1 +"}}), "http://h:1/p.py?b=2&a=1+%2B");
    EXPECT_EQ(Url::Build("http://h:1/", "p.py"), "http://h:1/p.py");
    EXPECT_EQ(Url::Build("http://h:1/base/", "/x/y"), "http://h:1/base/x/y");
    // An empty path adds no slash, and an empty value still keeps its "k=".
    EXPECT_EQ(Url::Build("http://h:1", "", {{"k", ""}}), "http://h:1?k=");
}

TEST(UrlTest, IsWebUrlAcceptsAbsoluteHttpAddressesOnly) {
    const std::pair<const char*, bool> cases[] = {
        {"http://example.org/a.ab", true},
        {"https://example.org:8443/x?y=1", true},
        {"HTTP://EXAMPLE.ORG/", true},
        {"http://127.0.0.1:40404", true},
        {"file:///etc/passwd", false},
        {"ftp://example.org/a", false},
        {"javascript:alert(1)", false},
        {"example.org/a.ab", false},
        {"http://", false},
        {"http://exa mple.org/", false},
        {"http://example.org/\nx", false},
        {"", false},
    };
    for (const auto& [text, web] : cases) EXPECT_EQ(Url::IsWebUrl(text), web) << text;
}

TEST(UrlTest, WithPortReplacesOrAddsThePort) {
    EXPECT_EQ(Url::WithPort("http://game.example:8080", 40404), "http://game.example:40404");
    EXPECT_EQ(Url::WithPort("http://game.example/base", 40404), "http://game.example:40404/base");
    EXPECT_EQ(Url::WithPort("file:///x", 40404), "");
}

TEST(UrlTest, ServerAddressesComeFromTheSetting) {
    // Removed first so that the built-in default is what gets tested, whatever ran earlier.
    Settings::Remove("server.base");
    EXPECT_EQ(Url::Server("/request_quillbrook_farm.py", {{"userid", "ab12"}}),
              "http://127.0.0.1:40404/request_quillbrook_farm.py?userid=ab12");
    Settings::Set("server.base", "http://10.0.0.2:9000/");
    EXPECT_EQ(Url::Server("/x.py"), "http://10.0.0.2:9000/x.py");
    Settings::Remove("server.base");
}
