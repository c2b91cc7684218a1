/*
 * Checks the mapping between C++ records and JSON text in both directions. ENG_JSON_FIELDS names a
 * record's members, and the order of that list is the order of the keys written. Reads run from a
 * table: an accepted text is judged by writing the record back, so these cases lean on the exact
 * output that the writing tests pin down. A refused text must report where it failed and leave the
 * target untouched. Further tests cover shortest float text, maps without string keys, engine
 * containers that keep their order, and bare parsing.
 */
#include "engine/json/Json.h"

#include "engine/containers/Dictionary.h"
#include "engine/containers/HashSet.h"
#include "engine/containers/List.h"

#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <vector>

namespace eng::json {
namespace {

// A fresh Prize has an empty item and count 0, unlike the {"box", 1} that Profile starts with, so
// a test can see which of the two a read began from.
struct Prize {
    std::string item;
    int count = 0;
};
ENG_JSON_FIELDS(Prize, item, count)

enum class Kind { None, Gold, Silver };

// The members cover scalars, nested records, lists of lists, an optional, a map of sets and an
// enum. Defaults that are not empty, such as "nobody", show when an absent key has wrongly
// overwritten a member.
struct Profile {
    int coins = 0;
    float price = 0;
    bool vip = false;
    std::string name = "nobody";
    std::string wild_fall = "unset";
    Prize prize{"box", 1};
    std::vector<Prize> prizes;
    std::vector<std::vector<int>> grid;
    std::optional<int> bonus;
    std::map<std::string, std::set<std::string>> album;
    Kind kind = Kind::None;
};
// Adding or moving a name here changes the bytes ToJson writes, so the expected texts below must
// change with it.
ENG_JSON_FIELDS(Profile, coins, price, vip, name, wild_fall, prize, prizes, grid, bonus, album, kind)

const std::string defaults =
    R"({"coins":0,"price":0,"vip":false,"name":"nobody","wild_fall":"unset","prize":{"item":"box","count":1},)"
    R"("prizes":[],"grid":[],"bonus":null,"album":{},"kind":0})";

TEST(Json, WritesADefaultRecordInDeclaredOrder) { EXPECT_EQ(ToJson(Profile{}), defaults); }

struct ReadCase {
    const char* name;
    std::string text;
    bool ok;
    std::string expect;  // the record written back, or a fragment of the error
};

// Some rules the table fixes: keys match by case, so "Coins" is ignored. An existing record keeps
// what the text leaves out, so {"count":9} still has item "box", while a new list element starts
// from Prize{} and {"count":2} gets an empty item. Null leaves strings, lists and records as they
// are but is an error for an int. 1e2 reads as the int 100 because it has no fractional part,
// while 3.5 is refused.
TEST(Json, ReadsPresentKeysAndRejectsMismatches) {
    const ReadCase cases[] = {
        {"empty object keeps defaults", "{}", true, defaults},
        {"unknown keys are ignored", R"({"other":[1,{"x":2}],"Coins":5})", true, defaults},
        {"scalars", R"({"coins":-7,"price":2.5,"vip":true,"name":"Ann","kind":2})", true,
         R"({"coins":-7,"price":2.5,"vip":true,"name":"Ann","wild_fall":"unset","prize":{"item":"box","count":1},)"
         R"("prizes":[],"grid":[],"bonus":null,"album":{},"kind":2})"},
        {"empty string member", R"({"wild_fall":""})", true,
         R"({"coins":0,"price":0,"vip":false,"name":"nobody","wild_fall":"","prize":{"item":"box","count":1},)"
         R"("prizes":[],"grid":[],"bonus":null,"album":{},"kind":0})"},
        {"nested record keeps its absent keys", R"({"prize":{"count":9}})", true,
         R"({"coins":0,"price":0,"vip":false,"name":"nobody","wild_fall":"unset","prize":{"item":"box","count":9},)"
         R"("prizes":[],"grid":[],"bonus":null,"album":{},"kind":0})"},
        {"nested lists and records in lists",
         R"({"prizes":[{"item":"a"},{"count":2}],"grid":[[1,2],[],[3]],"bonus":4,"album":{"s1":["b","a"]}})", true,
         R"({"coins":0,"price":0,"vip":false,"name":"nobody","wild_fall":"unset","prize":{"item":"box","count":1},)"
         R"("prizes":[{"item":"a","count":0},{"item":"","count":2}],"grid":[[1,2],[],[3]],"bonus":4,)"
         R"("album":{"s1":["a","b"]},"kind":0})"},
        {"null keeps strings, lists and records", R"({"name":null,"prize":null,"grid":null,"bonus":null})", true,
         defaults},
        {"integral floats into int", R"({"coins":3.0,"prize":{"count":1e2}})", true,
         R"({"coins":3,"price":0,"vip":false,"name":"nobody","wild_fall":"unset","prize":{"item":"box","count":100},)"
         R"("prizes":[],"grid":[],"bonus":null,"album":{},"kind":0})"},
        {"int limits", R"({"coins":-2147483648,"prize":{"count":2147483647}})", true,
         R"({"coins":-2147483648,"price":0,"vip":false,"name":"nobody","wild_fall":"unset",)"
         R"("prize":{"item":"box","count":2147483647},"prizes":[],"grid":[],"bonus":null,"album":{},"kind":0})"},
        {"integer into float", R"({"price":3})", true,
         R"({"coins":0,"price":3,"vip":false,"name":"nobody","wild_fall":"unset","prize":{"item":"box","count":1},)"
         R"("prizes":[],"grid":[],"bonus":null,"album":{},"kind":0})"},

        {"fractional into int", R"({"coins":3.5})", false, "coins: expected an integer, got 3.5"},
        {"int out of range", R"({"coins":2147483648})", false, "coins: integer out of range"},
        {"string into int", R"({"coins":"5"})", false, "coins: expected an integer, got a string"},
        {"null into int", R"({"coins":null})", false, "coins: expected an integer, got null"},
        {"number into bool", R"({"vip":1})", false, "vip: expected true or false, got 1"},
        {"number into string", R"({"name":5})", false, "name: expected a string, got 5"},
        {"string into float", R"({"price":"1.5"})", false, "price: expected a number, got a string"},
        {"mismatch deep inside", R"({"prizes":[{"count":1},{"count":true}]})", false,
         "prizes[1].count: expected an integer, got true"},
        {"object into list", R"({"grid":{}})", false, "grid: expected an array, got an object"},
        {"set of strings holds only strings", R"({"album":{"s":["a",1]}})", false, "album.s[1]: expected a string"},
        {"top level array", "[1,2]", false, "top level: expected an object, got array"},
        {"top level number", "5", false, "expected an object"},
        {"syntax error", R"({"coins":1,})", false, "parse error"},
        {"truncated", R"({"coins":)", false, "parse error"},
        {"empty text", "", false, "parse error"},
        {"leading byte-order mark", "\xEF\xBB\xBF{}", false, "byte-order mark"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Profile out;
        out.coins = 42;  // a failed read must leave this untouched
        std::string error;
        bool ok = FromJson(c.text, out, &error);
        EXPECT_EQ(ok, c.ok) << error;
        if (c.ok) {
            // Writing the whole record back also checks the members the input did not mention. The
            // set in album comes out sorted, so ["b","a"] returns as ["a","b"].
            EXPECT_EQ(ToJson(out), c.expect);
        } else {
            // Only a fragment is compared, which leaves the remaining wording of the message free
            // to change.
            EXPECT_NE(error.find(c.expect), std::string::npos) << error;
            EXPECT_EQ(out.coins, 42);
            EXPECT_EQ(out.name, "nobody");
        }
    }
}

// FromJson does not skip a leading byte-order mark, so a caller that wants to accept one has to
// cut it off and read again. The first attempt also shows that a null error pointer is allowed on
// failure.
TEST(Json, RetryWithoutTheMarkAccepts) {
    std::string text = "\xEF\xBB\xBF{\"coins\":5}";
    Profile out;
    EXPECT_FALSE(FromJson(text, out, nullptr));
    // The UTF-8 mark is three bytes long, EF BB BF, so the JSON starts at offset 3.
    ASSERT_TRUE(FromJson(text.substr(3), out, nullptr));
    EXPECT_EQ(out.coins, 5);
}

TEST(Json, WritesExactBytes) {
    Profile p;
    p.coins = 120;
    p.price = 0.1f;
    p.vip = true;
    // Tab, quote, backslash and the control byte 1 must come out escaped, while the UTF-8 bytes
    // that follow are written as they are. The expected text is split around them because a raw
    // literal cannot hold \x escapes.
    p.name = "Tab\t\"q\"\\ \x01 \xE4\xBB\x93\xE5\xBA\x93";
    p.wild_fall = "";
    p.prize = {"", -3};
    p.prizes = {{"a", 1}};
    p.grid = {{1}, {}};
    // An optional that holds 0 is written as 0; only an empty one becomes null.
    p.bonus = 0;
    p.album = {{"s1", {"x"}}};
    // An enum is written as its number, here 2.
    p.kind = Kind::Silver;
    EXPECT_EQ(ToJson(p), R"({"coins":120,"price":0.1,"vip":true,"name":"Tab\t\"q\"\\ \u0001 )"
                         "\xE4\xBB\x93\xE5\xBA\x93"
                         R"(","wild_fall":"","prize":{"item":"","count":-3},"prizes":[{"item":"a","count":1}],)"
                         R"("grid":[[1],[]],"bonus":0,"album":{"s1":["x"]},"kind":2})");
}

TEST(Json, FloatsUseTheShortestTextThatReadsBackExactly) {
    const std::pair<float, const char*> cases[] = {
        {0.1f, "0.1"},   {1.0f / 3.0f, "0.33333334"}, {4.35f, "4.35"},     {100.0f, "100"},
        {-0.5f, "-0.5"}, {1e20f, "1e+20"},            {1.5e-7f, "1.5e-07"}, {16777216.0f, "16777216"},
    };
    for (const auto& [v, text] : cases) EXPECT_EQ(ToJson(v), text);

    // The fixed seed gives the same 20000 patterns on each run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int i = 0; i < 20000; ++i) {
        // Using random bits as the float, instead of drawing from a range, spreads the samples
        // over the exponents and includes tiny and huge values of both signs.
        float v = std::bit_cast<float>(static_cast<uint32_t>(random()));
        // An exponent of all ones means infinity or NaN, for which ToJson throws, so about one
        // pattern in 256 is skipped.
        if (!std::isfinite(v)) continue;
        float back = 0;
        ASSERT_TRUE(FromJsonValue(ToJson(v), back, nullptr)) << ToJson(v);
        // Equal bits are a stricter demand than equal values, since they also tell the two zeros
        // apart.
        ASSERT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(v)) << ToJson(v);
    }
}

// FF, C0 and 80 are not valid UTF-8 here, and each of the three bytes becomes its own U+FFFD,
// written as EF BF BD. The write succeeds with altered text instead of failing.
TEST(Json, InvalidUtf8IsReplacedSoTheTextStillParses) {
    Prize p{"ok\xFF\xC0\x80", 1};
    std::string text = ToJson(p);
    EXPECT_EQ(text, "{\"item\":\"ok\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\",\"count\":1}");
    Prize back;
    EXPECT_TRUE(FromJson(text, back, nullptr));
}

// JSON object keys must be strings, so a map with int keys is written as an array of [key, value]
// arrays. The vector of pairs keeps 5 before -2, while std::map writes in key order and puts -2
// first.
TEST(Json, NonStringKeyedMapsArePairLists) {
    std::vector<std::pair<int, int>> pairs = {{5, 1}, {-2, 7}};
    std::map<int, int> map = {{5, 1}, {-2, 7}};
    EXPECT_EQ(ToJson(pairs), "[[5,1],[-2,7]]");
    EXPECT_EQ(ToJson(map), "[[-2,7],[5,1]]");
    std::map<int, int> back;
    ASSERT_TRUE(FromJsonValue("[[3,4],[1,2]]", back, nullptr));
    EXPECT_EQ(back, (std::map<int, int>{{1, 2}, {3, 4}}));
    std::string error;
    // A pair must have exactly two elements; the third is reported as an error at index [0] of the
    // outer list, not dropped.
    EXPECT_FALSE(FromJsonValue("[[3,4,5]]", back, &error));
    EXPECT_NE(error.find("[0]: expected a [key, value] pair"), std::string::npos) << error;
}

// The two dictionaries take different forms in the text: stickers has string keys and becomes an
// object, missions has int keys and becomes a pair list.
struct AlbumPage {
    List<int> counts;
    List<bool> seen;
    Dictionary<std::string, HashSet<std::string>> stickers;
    Dictionary<int, int> missions;
};
ENG_JSON_FIELDS(AlbumPage, counts, seen, stickers, missions)

TEST(Json, EngineContainersKeepTheirOrder) {
    AlbumPage page;
    page.counts = {3, 1, 2};
    page.seen = {true, false};
    // "s2" goes in before "s1", and "b" before "a", so a writer that sorted its keys or elements
    // would fail the comparison.
    page.stickers.Add("s2", {"b", "a"});
    page.stickers.Add("s1", {});
    page.missions.Add(7, 1);
    page.missions.Add(3, 2);
    page.missions.Add(9, 3);
    // Removing 3 leaves a gap between 7 and 9, which the next Add fills. The order is then 7, 1, 9
    // and not 7, 9, 1.
    page.missions.Remove(3);
    page.missions.Add(1, 4);  // takes the freed slot in place
    const std::string text =
        R"({"counts":[3,1,2],"seen":[true,false],"stickers":{"s2":["b","a"],"s1":[]},"missions":[[7,1],[1,4],[9,3]]})";
    EXPECT_EQ(ToJson(page), text);

    AlbumPage back;
    std::string error;
    ASSERT_TRUE(FromJson(text, back, &error)) << error;
    EXPECT_EQ(ToJson(back), text);
    // The reader adds the pairs in text order, so the order survives the round trip although no
    // slot was freed in this dictionary.
    EXPECT_EQ(back.missions.Keys(), (std::vector<int>{7, 1, 9}));

    // A key repeated in the pair list keeps its first place and its last value.
    ASSERT_TRUE(FromJson(R"({"missions":[[1,1],[2,2],[1,3]],"stickers":{"s":["x","x"]}})", back, &error)) << error;
    EXPECT_EQ(ToJson(back.missions), "[[1,3],[2,2]]");
    // A value repeated in the array of a set is not an error; the two "x" collapse into one.
    EXPECT_EQ(back.stickers["s"].Count(), 1);
}

// "b" stands before "a" in the input, so an object type that sorts its keys would change the
// dumped text. Unlike FromJson, which returns false, Parse reports bad text by throwing
// FormatError.
TEST(Json, ParseKeepsKeyOrderAndThrowsOnBadText) {
    Value v = Parse(R"({"b":1,"a":[true,null],"c":"x"})");
    EXPECT_EQ(v.dump(), R"({"b":1,"a":[true,null],"c":"x"})");
    EXPECT_THROW(Parse("{"), FormatError);
    EXPECT_THROW(Parse("\xEF\xBB\xBF{}"), FormatError);
}

}  // namespace
}  // namespace eng::json
