// Opening packs into cards by the grade odds, and duplicates into stars.
#include <gtest/gtest.h>

#include <map>

#include "engine/json/Json.h"

#include "tests/game/collections/AlbumWorld.h"

namespace {

using albumtest::AlbumOptions;
using albumtest::AlbumWorld;
using albumtest::Pick;
constexpr int P = Pick;

// The grades stay in the order drawn, because the cases below compare the sequence of steps and
// not just the totals.
eng::List<int> Grades(const eng::List<game::StampCardData>& cards) {
    eng::List<int> grades;
    for (const auto& c : cards) grades.Add(c.level);
    return grades;
}

// With one card per grade, the pick within a grade has a single outcome, so the name of a drawn
// card follows from its grade.
AlbumOptions Farm() {
    AlbumOptions o;
    o.packs = albumtest::FarmOnly();
    return o;
}

// Every branch of every grade, over scripted draws: a chance 1/n is Range(0, n) == 0,
// each added card takes one more draw for its pick within the grade.
TEST(AlbumDraw, EachGradeFollowsItsStepsInOrder) {
    // In "2 with a 3 and a second 2", the first 0 hits the chance for a 3 and P picks it, the next
    // P picks the sure 2, the second 0 hits the chance for another 2 with its P, and the last P
    // fills with a 1. Four picks and two chances use the six numbers, giving 3, 2, 2, 1.
    struct Case {
        const char* what;
        int grade;
        std::vector<int> script;
        eng::List<int> grades;
    } cases[] = {
        {"1 with a grade 2", 1, {0, P, P, P, P}, {2, 1, 1, 1}},
        {"1 without", 1, {1, P, P, P, P}, {1, 1, 1, 1}},
        {"2 with a 3 and a second 2", 2, {0, P, P, 0, P, P}, {3, 2, 2, 1}},
        {"2 plain", 2, {1, P, 1, P, P, P}, {2, 1, 1, 1}},
        {"3, r = 0 stops at five", 3, {0, P, P, 0, P, 0, P, P}, {4, 3, 3, 2, 2}},
        {"3, r = 0 adds three", 3, {1, P, 1, 0, P, P, P, P}, {3, 2, 2, 2, 1}},
        {"3, r = 1", 3, {1, P, 1, 1, P, P, P, P}, {3, 2, 2, 1, 1}},
        {"3, r = 2", 3, {1, P, 1, 2, P, P, P, P}, {3, 2, 1, 1, 1}},
        {"3, r = 3", 3, {1, P, 0, P, 3, P, P, P}, {3, 3, 2, 1, 1}},
        {"4 with every chance", 4, {0, P, P, 0, P, P, 0, P}, {5, 4, 4, 3, 3}},
        {"4 fills from 1..2", 4, {1, P, 1, P, 1, 1, P, 2, P, 1, P}, {4, 3, 1, 2, 1}},
        {"5 with both seconds", 5, {P, 0, P, P, 0, P, 3, P, 2, P}, {5, 5, 4, 4, 3, 2}},
        {"5 fills from 1..3", 5, {P, 1, P, 1, 1, P, 2, P, 3, P, 1, P}, {5, 4, 1, 2, 3, 1}},
    };
    AlbumWorld w(Farm());
    w.Start();
    for (const auto& c : cases) {
        // Drawing uses up a pack, so each case first gets exactly one, and the count must be back
        // at 0 afterwards.
        w.Ctrl()->AddPacksCount(c.grade, 1);
        eng::Random::ScriptInts(c.script);
        auto cards = w.Ctrl()->GeneratePackCardData(c.grade);
        EXPECT_EQ(Grades(cards), c.grades) << c.what;
        EXPECT_EQ(cards.Count(), game::AlbumCtrl::GetCardCountInPack(c.grade)) << c.what;
        EXPECT_EQ(w.Ctrl()->GetPacksCount(c.grade), 0) << c.what;
        for (const auto& card : cards) {
            EXPECT_EQ(card.packName, "Farm");
            EXPECT_EQ(card.cardName, "F" + std::to_string(card.level));
            EXPECT_TRUE(card.sprite) << "the card picture comes from AlbumCards";
        }
        // Unused numbers would otherwise shift the draws of the next case.
        eng::Random::ClearScripts();
    }
}

// Over 1500 real draws, this checks the limits that hold whatever the chances give: the card
// count, at most one grade 2 in a grade-1 pack, and one or two each of grades 5 and 4 in a grade-5
// pack.
TEST(AlbumDraw, SeededPacksKeepTheirLimits) {
    AlbumWorld w;
    w.Start();
    eng::Random::InitState(20260);
    for (int grade = 1; grade <= 5; ++grade) {
        w.Ctrl()->AddPacksCount(grade, 300);
        for (int i = 0; i < 300; ++i) {
            auto cards = w.Ctrl()->GeneratePackCardData(grade);
            ASSERT_EQ(cards.Count(), game::AlbumCtrl::GetCardCountInPack(grade));
            std::map<int, int> n;
            for (const auto& c : cards) ++n[c.level];
            if (grade == 1) {
                // Reading n[2] when no grade 2 was drawn inserts a 0, so absent grades need no
                // special case.
                EXPECT_LE(n[2], 1);
                EXPECT_EQ(n[1] + n[2], 4);
            }
            if (grade == 5) {
                EXPECT_TRUE(n[5] == 1 || n[5] == 2);
                EXPECT_TRUE(n[4] == 1 || n[4] == 2);
                // A grade-5 pack has 6 cards, and whatever the 5s and 4s leave is filled from
                // grades 1 to 3. With two of each, two cards remain.
                EXPECT_EQ(n[1] + n[2] + n[3], 6 - n[4] - n[5]);
            }
        }
        EXPECT_EQ(w.Ctrl()->GetPacksCount(grade), 0);
    }
}

TEST(AlbumDraw, GradesOutsideOneToFiveOpenNothing) {
    AlbumWorld w;
    w.Start();
    w.Ctrl()->AddPacksCount(1, 2);
    eng::Log::ClearCaptured();
    for (int grade : {0, 6}) {
        EXPECT_EQ(w.Ctrl()->GeneratePackCardData(grade).Count(), 0);
        EXPECT_EQ(game::AlbumCtrl::GetCardCountInPack(grade), 0);
    }
    EXPECT_TRUE(eng::Log::Contains("Invalid level for getting card count"));
    // The two grade-1 packs are still there, so a bad grade does not take a pack from another one.
    EXPECT_EQ(w.Data().packsCount, (eng::List<int>{2, 0, 0, 0, 0}));
}

// Opening and drawing both check the stock first. The count stays at 0 instead of going negative,
// and no card reaches the record, which the sum over both packs shows.
TEST(AlbumDraw, OpeningAnEmptyGradeChangesNothing) {
    AlbumWorld w;
    w.Start();
    eng::Log::ClearCaptured();
    w.Ctrl()->OpenPack(3);
    EXPECT_EQ(w.Ctrl()->GetPacksCount(3), 0);
    EXPECT_TRUE(eng::Log::Contains("Pack count is less than zero"));
    EXPECT_EQ(w.Ctrl()->GeneratePackCardData(3).Count(), 0) << "no pack of the grade, no cards";
    EXPECT_EQ(w.Ctrl()->GeneratePackCards(3).Count(), 0);
    EXPECT_EQ(w.Data().GetStampPackProgress("Farm") + w.Data().GetStampPackProgress("Sea"), 0);
}

TEST(AlbumDraw, DuplicatesTurnIntoTheirGradeInStars) {
    AlbumWorld w(Farm());
    w.Start();
    // An all-collected pack: the drawn grades' sum in stars, new marks untouched.
    w.Ctrl()->CompleteAPack();
    // F3 loses its mark while the others keep theirs. If a duplicate wrongly set a mark again, F3
    // would change the JSON compared below.
    w.Data().RemoveStampCardNewCollected("Farm", "F3");
    const std::string marks = eng::json::ToJson(w.Data().newCollection);
    w.Ctrl()->AddPacksCount(5, 1);
    eng::Random::ScriptInts({P, 1, P, 1, 1, P, 2, P, 3, P, 1, P});  // 5, 4, 1, 2, 3, 1
    eng::List<game::StampCardData> drawn;
    w.Ctrl()->GeneratePackCards(5, &drawn);
    // Farm is complete, so the six cards are all duplicates: 5 + 4 + 1 + 2 + 3 + 1 = 16 stars.
    EXPECT_EQ(w.Ctrl()->GetStarsCollected(), 16);
    EXPECT_EQ(eng::json::ToJson(w.Data().newCollection), marks);
    for (const auto& c : drawn) {
        EXPECT_FALSE(c.isNewlyCollected);
        EXPECT_FALSE(c.isClickable) << "cards of a pack being opened cannot be tapped";
    }
}

// Cards are recorded one after another, so the first F1 is new and the next three already find it
// collected. The record goes from 7 to 10 at once, while the shown total stays at 7 for the
// animations to count up from.
TEST(AlbumDraw, ACardDrawnTwiceInOnePackIsNewThenStarsAfterTheShownTotal) {
    AlbumWorld w(Farm());
    w.Start();
    w.Ctrl()->AddStarsCount(7);
    w.Ctrl()->AddPacksCount(1, 1);
    eng::Random::ScriptInts({1, P, P, P, P});  // F1 four times
    eng::List<game::StampCardData> drawn;
    w.Ctrl()->GeneratePackCards(1, &drawn);
    ASSERT_EQ(drawn.Count(), 4);
    EXPECT_TRUE(drawn[0].isNewlyCollected);
    for (int i = 1; i < 4; ++i) EXPECT_FALSE(drawn[i].isNewlyCollected);
    EXPECT_EQ(w.Ctrl()->m_TempStarsCount, 7) << "the shown total starts before this pack's duplicates";
    EXPECT_EQ(w.Ctrl()->GetStarsCollected(), 10);
    EXPECT_TRUE(w.Data().IsStampCardNewCollected("Farm", "F1"));
    // Drawn and recorded as one action, saved at once.
    EXPECT_EQ(w.Saved().starsCollected, 10);
    EXPECT_EQ(w.Saved().GetPacksCount(1), 0);

    // The one-card record: new once, then its grade.
    game::StampCardData card = w.Ctrl()->GetRandomCardInLevel(4);
    // The call writes the result into the card passed in. F4 is new the first time and pays
    // nothing; the second time it is a duplicate worth 4, so 10 + 4 = 14.
    w.Ctrl()->CollectNewStampCard(card);
    EXPECT_TRUE(card.isNewlyCollected);
    w.Ctrl()->CollectNewStampCard(card);
    EXPECT_FALSE(card.isNewlyCollected);
    EXPECT_EQ(w.Saved().starsCollected, 14);
}

}  // namespace
