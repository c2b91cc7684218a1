// The level-file rules over the hand-written fixtures: every good fixture
// passes, every bad one is rejected for its own reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/levelgen/Geometry.h"
#include "tools/levelgen/LevelJson.h"
#include "tools/levelgen/LevelRules.h"

namespace fs = std::filesystem;
using namespace levelgen;

namespace {

// The name is given without folder or extension. A missing fixture is not reported here; it comes
// back as empty text and goes on to the parser.
std::string Fixture(const std::string& name) {
    std::ifstream f(fs::path(QB_SOURCE_DIR) / "tests/fixtures/levels" / (name + ".json"), std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// Runs the rules with the fixture flag set, which lets through card types 9 and 10 that authored
// levels may not use.
std::vector<std::string> Check(const std::string& name) {
    CheckOptions opt;
    opt.fixture = true;
    return CheckLevelText(Fixture(name), name, opt);
}

// Each message ends in a newline, so a searched reason cannot match across two messages. No
// messages give an empty string, which is how a pass is recognised, and a failing test prints the
// whole list.
std::string Joined(const std::vector<std::string>& v) {
    std::string s;
    for (auto& e : v) s += e + "\n";
    return s;
}

}  // namespace

TEST(LevelRules, GoodFixturesPass) {
    for (const char* name : {"types", "stock-0", "stock-24-4", "stock-3-5", "rolllock-1999", "rolllock-2000", "locks-1x1",
                             "locks-3x5", "locks-rank-first", "suitlock", "ropes", "ladder-2-1-0", "balls", "ff-run-any-red",
                             "ff-all-5", "ff-suit-3"})
        EXPECT_EQ(Joined(Check(name)), "") << name;
}

// The reason is looked for as a part of the joined messages. A fixture may break further rules as
// a side effect and still pass here, as long as its own reason is among them. Some reasons leave
// out the start of the message, such as the card number.
TEST(LevelRules, EachBadFixtureIsRejectedForItsRule) {
    struct Case {
        const char* name;
        const char* reason;
    };
    // Reasons with the prefix "the game rejects it" stand for levels the game itself would refuse;
    // the others are rules for authored levels only. The prefix is part of the expected text, so
    // moving a rule from one group to the other fails its case.
    const Case cases[] = {
        {"bad-not-json", "not valid JSON"},
        {"bad-missing-covers", "missing \"covers\""},
        {"bad-members-out-of-order", "\"PanelSetting\" is out of order"},
        {"bad-5-lists", "the game rejects it: Board has 5 lists"},
        {"bad-duplicate-id", "the game rejects it: card id 0 is used twice"},
        {"bad-unknown-cover", "the game rejects it: card 0 covers unknown card id 99"},
        {"bad-unknown-rope", "the game rejects it: rope 0 names unknown card id 7"},
        {"bad-6-small-locks", "the game rejects it: list 0 has 6 small locks"},
        {"bad-lock-on-last-list", "the game rejects it: list 1 carries a lock but no list follows it"},
        {"bad-unlocked-before-locked", "the game rejects it: list 1 carries a lock after an unlocked list"},
        {"bad-suitlock-without-suits", "the game rejects it: suit-lock card 0 has no lockSuits"},
        {"bad-13-balls", "the game rejects it: ballCardCount 13 is above 12"},
        {"bad-cover-not-overlapping", "card 0 lists cover 1 that does not overlap it"},
        {"bad-overlap-without-cover", "card 2 overlaps card 0 but is not in its covers"},
        {"bad-covered-by-lower-id", "is covered by card 0 whose id is not higher"},
        {"bad-type-13", "card 2 has type 13, which is not allowed"},
        {"bad-bomb-count", "counts from 25; 8 to 20 are allowed"},
        {"bad-double-rank-apart", "(double-rank) has rank 1305"},
        {"bad-free-addn", "card 2 is an add-N card and free at the start"},
        {"bad-free-bomb-low", "free bomb counting from 10; 12 or more needed"},
        {"bad-five-colour", "5 colour cards; at most 4 are allowed"},
        {"bad-rope-type", "card 1 of type 4 cannot be tied"},
        {"bad-card-in-two-ropes", "card 1 is in two ropes"},
        {"bad-rope-two-lists", "rope 0 ties cards of two lists"},
        {"bad-normal-two-lists", "a Normal level has 2 lists"},
        {"bad-roll-narrow", "Roll board is 290 wide"},
        {"bad-panel-width", "PanelWidth is 2400.0, expected width 290 + 600"},
        {"bad-ladder-gap", "Ladder list 1 is empty"},
        {"bad-ladder-cards-missing", "Ladder list 1 has 0 ladder cards"},
        {"bad-y-outside", "card 0 lies at y 400, outside -160 to 360"},
        {"bad-7-balls", "ballCardCount 7; 0 to 6 are allowed"},
        {"bad-ball-ranks-twice", "ball rank 3 is given twice"},
        {"bad-ff-any-card", "a target of rank 0 and suit 0"},
        {"bad-ff-broken-run", "target ranks do not form a connected run"},
        // The game deals these, but a Normal board wider than the screen is no authored level.
        {"wide-31", "Normal board is 1940 wide; at most 1700"},
        {"wide-32", "Normal board is 1940 wide; at most 1700"},
    };
    for (const Case& c : cases) {
        std::string all = Joined(Check(c.name));
        EXPECT_NE(all.find(c.reason), std::string::npos) << c.name << " gave:\n" << all;
    }
}

TEST(LevelRules, HammerAndRockCardsOnlyInFixtures) {
    // Default options leave the fixture flag off. The same file passes in GoodFixturesPass, so the
    // flag alone decides the outcome.
    CheckOptions strict;
    std::string all = Joined(CheckLevelText(Fixture("types"), "types", strict));
    EXPECT_NE(all.find("has type 9, allowed in fixtures only"), std::string::npos) << all;
    EXPECT_NE(all.find("has type 10, allowed in fixtures only"), std::string::npos) << all;
}

TEST(LevelRules, PinsHoldForTheirFile) {
    Pins pins;
    std::string error;
    // The pin for Level51 asks two things of one card, its type and that it is free. The pin for
    // Level74 asks two things of the whole level, its mode and its list count. Each unmet demand
    // gives a message of its own.
    ASSERT_TRUE(ParsePins(R"({"Level51":[{"card":1,"type":5,"free":true}],"Level74":[{"mode":2,"lists":2}]})", pins, error));
    Level lv;
    ASSERT_TRUE(ReadLevel(Fixture("stock-0"), lv, error)) << error;
    // Card 1 is a plain card under card 2; the level is Normal with one list.
    auto broken = CheckPins(lv, "Level51", pins);
    // This check is fatal because the next two lines index into the vector. They also fix the
    // order: the type is reported before the free state.
    ASSERT_EQ(broken.size(), 2u);
    EXPECT_EQ(broken[0], "pinned card 1 has type 2, not 5");
    EXPECT_EQ(broken[1], "pinned card 1 is not free");
    // The stock-0 level is checked under another level's name: one list in Normal mode misses both
    // the mode and the list count. A name without pins, such as Level52 below, has nothing to
    // break.
    EXPECT_EQ(CheckPins(lv, "Level74", pins).size(), 2u);
    EXPECT_TRUE(CheckPins(lv, "Level52", pins).empty());
}

// The first written text is the reference, not the fixture, so the hand-written file may be laid
// out differently from what WriteLevel produces.
TEST(LevelRules, WrittenLevelsReadBackTheSame) {
    Level lv;
    std::string error;
    ASSERT_TRUE(ReadLevel(Fixture("ropes"), lv, error)) << error;
    std::string text = WriteLevel(lv);
    Level again;
    ASSERT_TRUE(ReadLevel(text, again, error)) << error;
    EXPECT_EQ(WriteLevel(again), text);
    // A whole number keeps its ".0", so the value stays recognisable as a float in the file.
    EXPECT_EQ(FloatText(2400.0f), "2400.0");
    EXPECT_EQ(FloatText(-8.5f), "-8.5");
}

TEST(Geometry, OverlapMatchesTheGamesTest) {
    // Positions are card centres. An upright card is 140 wide and 218 high, which is why the
    // touching cases below use exactly those distances.
    auto at = [](int x, int y, float rot) {
        CardItem c;
        c.x = x;
        c.y = y;
        c.rotation = rot;
        return c;
    };
    struct Case {
        CardItem under, above;
        bool overlap;
    };
    // Touching edges do not count as overlap. For the pair turned by 15, the distance along the
    // cards' own width is 150 cos 15 = 144.9, more than 140, so they stay apart. The pair turned
    // to opposite sides meets at 139 between centres.
    const Case cases[] = {
        {at(0, 0, 0), at(70, 109, 0), true},      // half a card across
        {at(0, 0, 0), at(140, 0, 0), false},      // side by side, touching along an edge
        {at(0, 0, 0), at(0, 218, 0), false},      // one above the other, touching
        {at(0, 0, 0), at(0, 0, 90), true},        // a plus: each centre inside the other
        {at(0, 0, 15), at(150, 0, 15), false},    // turned the same way beside
        {at(0, 0, 10), at(139, 0, -10), true},    // turned apart, corners meet
    };
    for (const Case& c : cases) EXPECT_EQ(Overlap(c.under, c.above), c.overlap) << c.above.x << "," << c.above.y;
}

TEST(Geometry, CardLengthIsTheGamesMeasure) {
    std::vector<CardItem> row(3);
    row[0].x = -150;
    row[1].x = 0;
    row[2].x = 150;
    // The length runs from the outer edge of the first card to that of the last: 300 between the
    // end centres plus half a card width, 70, on each side. The middle card adds nothing.
    EXPECT_EQ(CardLength(row), 300 + 70 + 70);
    row[2].rotation = 15;  // 109 sin 15 + 70 cos 15 = 95.8, truncated
    EXPECT_EQ(CardLength(row), 300 + 95 + 70);
    // An empty list has no end cards, so the two half widths are not added either.
    EXPECT_EQ(CardLength({}), 0);
}
