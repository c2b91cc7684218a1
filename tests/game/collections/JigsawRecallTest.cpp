// The jigsaw state: its countdowns on a fake clock, the piece split over the
// three pictures, the chapter that receives pieces, the close and start, and
// what a reload keeps.
#include <gtest/gtest.h>

#include "engine/save/SaveFile.h"
#include "engine/time/TimeSpan.h"
#include "game/collections/JigsawRecall.h"
#include "game/core/data/LevelDate.h"
#include "game/core/localization/LocalizationManager.h"
#include "tests/game/collections/JigsawWorld.h"

using game::JigsawRecall;
using jigsawtest::JigsawWorld;

namespace {

eng::TimeSpan Hours(double h) { return eng::TimeSpan::FromHours(h); }

}  // namespace

// The limit is strict, so 25 levels keep the jigsaw closed and 26 open it. The end time of a new
// save lies far in the past, so the jigsaw counts as ended for both level counts and no waiting
// time holds back the first opening.
TEST(JigsawModel, OpensAboveTwentyFiveLevelsAndANewSaveIsReadyAtOnce) {
    for (int open : {25, 26}) {
        // The constructor saves the level marks and then reloads, so each level count needs its
        // own world.
        JigsawWorld w(open);
        EXPECT_EQ(JigsawRecall::IsOpen(), open == 26) << open;
        EXPECT_EQ(JigsawRecall::IsReadyOpen(), open == 26) << "a new save's end time is the smallest date-time";
        EXPECT_EQ(JigsawRecall::EndCountdown(), "End");
        EXPECT_TRUE(JigsawRecall::IsEnd());
    }
}

TEST(JigsawModel, CountdownsOnAFakeClock) {
    JigsawWorld w;
    auto& clock = w.world->Clock();
    // Keeps frames from moving the clock, so time changes only through Set and the countdown texts
    // are exact to the second.
    clock.SetFollowFrames(false);
    const eng::DateTime t0 = clock.Now();

    // The 24 hour wait before the next opening counts from this moment, which equals t0 because
    // the clock stands still.
    JigsawRecall::End();  // a close now
    struct Case {
        eng::TimeSpan after;
        std::string countdown;
        bool ready;
    };
    // The text is 24 hours less the time passed, so 3 hours give 21:00:00. The jigsaw becomes
    // ready at exactly 24 hours, not one second earlier, and after that the text stays at zero and
    // does not turn negative.
    for (const Case& c : {Case{Hours(3), "21:00:00", false}, Case{Hours(3) + eng::TimeSpan::FromSeconds(1), "20:59:59", false},
                          Case{Hours(24) - eng::TimeSpan::FromSeconds(1), "00:00:01", false}, Case{Hours(24), "00:00:00", true},
                          Case{Hours(50), "00:00:00", true}}) {
        // Offsets are measured from t0 and do not add up from case to case.
        clock.Set(t0 + c.after);
        EXPECT_EQ(JigsawRecall::OpenCountdown(), c.countdown) << c.after.TotalHours();
        EXPECT_EQ(JigsawRecall::IsReadyOpen(), c.ready) << c.after.TotalHours();
    }

    const eng::DateTime started = clock.Now();
    JigsawRecall::Start();
    // A chapter runs 30 days from the moment of Start, here 50 hours after the close.
    const eng::DateTime end = started + eng::TimeSpan::FromDays(30);
    EXPECT_EQ(JigsawRecall::endTime, end);
    struct EndCase {
        eng::DateTime at;
        std::string text;
        bool isEnd;
    };
    // Days and hours are cut off, not rounded: one second after the start 29 days, 23 hours and a
    // bit under an hour remain, shown as 29d 23h, and 1.5 hours show as 0d 1h. The end moment
    // itself already counts as ended.
    for (const EndCase& c : {EndCase{started + eng::TimeSpan::FromSeconds(1), "29d 23h", false},
                             EndCase{end - Hours(1.5), "0d 1h", false}, EndCase{end, "End", true},
                             EndCase{end + Hours(1), "End", true}}) {
        clock.Set(c.at);
        EXPECT_EQ(JigsawRecall::EndCountdown(), c.text);
        EXPECT_EQ(JigsawRecall::IsEnd(), c.isEnd);
    }
}

// The pictures take 9, 16 and 25 pieces and fill in order. With 24 pieces the first takes 9 and
// the second has 15 of 16; piece 25 completes it, and piece 50 completes the third.
TEST(JigsawModel, PiecesSplitOverThePictures) {
    JigsawWorld w;
    struct Case {
        int pieces;
        int shown[3];
        bool complete[3];
    };
    for (const Case& c : {Case{0, {0, 0, 0}, {false, false, false}}, Case{9, {9, 0, 0}, {true, false, false}},
                          Case{24, {9, 15, 0}, {true, false, false}}, Case{25, {9, 16, 0}, {true, true, false}},
                          Case{49, {9, 16, 24}, {true, true, false}}, Case{50, {9, 16, 25}, {true, true, true}}}) {
        // Sets the count directly, so a case can start from any number, including none.
        JigsawRecall::jigsaws.Set(0, c.pieces);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(JigsawRecall::GetJigsaw(0, k), c.shown[k]) << c.pieces << " pieces, picture " << k;
            EXPECT_EQ(JigsawRecall::IsComplete(0, k), c.complete[k]) << c.pieces << " pieces, picture " << k;
        }
    }
    // A full chapter takes no more pieces; a new entry starts at 1, saved.
    JigsawRecall::AddJigsaw(0);
    EXPECT_EQ(JigsawRecall::GetJigsaw(0), 50);
    JigsawRecall::AddJigsaw(3);
    // Reading the save again shows that both counts were stored and not only held in memory.
    JigsawWorld::Reset();
    EXPECT_EQ(JigsawRecall::GetJigsaw(3), 1);
    EXPECT_EQ(JigsawRecall::GetJigsaw(0), 50);
}

// UnCompleteIndex prefers the running chapter while it still lacks pieces, and a chapter without
// an entry counts as lacking them. If it is full, the search goes back to earlier chapters, and -1
// means that no chapter can take a piece.
TEST(JigsawModel, TheChapterThatReceivesPieces) {
    JigsawWorld w;
    struct Case {
        int playIndex;
        std::vector<std::pair<int, int>> pieces;
        int expected;
    };
    for (const Case& c : {Case{2, {}, 2},                                // no entry yet
                          Case{1, {{0, 50}, {1, 12}}, 1},                // the running chapter
                          Case{2, {{0, 10}, {1, 50}, {2, 50}}, 0},       // back to the highest incomplete one
                          Case{3, {{0, 50}, {1, 50}, {2, 50}}, 3},       // at DataCount after the last close
                          Case{2, {{0, 50}, {1, 50}, {2, 50}}, -1}}) {   // all complete
        JigsawRecall::playIndex = c.playIndex;
        // Empties the table first, because an entry left from the previous case would count as a
        // chapter with pieces.
        JigsawRecall::jigsaws = {};
        for (auto [i, n] : c.pieces) JigsawRecall::jigsaws.Set(i, n);
        EXPECT_EQ(JigsawRecall::UnCompleteIndex(), c.expected) << "play index " << c.playIndex;
    }
}

TEST(JigsawModel, CloseStartBoxesAndReload) {
    JigsawWorld w(200);  // a ticket of 2500
    // Box2Coins turns the boxes and the loose fragments into coins together and sets both counts
    // to zero, so nothing can be paid out twice.
    JigsawRecall::Box(3);
    JigsawRecall::BoxFragment(5);
    EXPECT_EQ(JigsawRecall::Box2Coins(), 3000);
    EXPECT_EQ(JigsawRecall::box, 0);
    EXPECT_EQ(JigsawRecall::boxFragment, 0);

    // The play index is set before Start, because Start fixes the reward for the chapter it points
    // at. Here that is chapter 1, at twice the ticket of 2500.
    JigsawRecall::PlayIndex(1);
    JigsawRecall::Start();
    EXPECT_EQ(JigsawRecall::GetRewardCoins(1), 5000);
    EXPECT_EQ(JigsawRecall::GetRewardCoins(0), 0) << "a chapter never started pays nothing";
    w.SavePlayer(contenttest::Marks(500, 600));  // the price rises later
    // The reward was stored at the start, so a later rise in the player's level does not change
    // what a running chapter pays.
    EXPECT_EQ(JigsawRecall::GetRewardCoins(1), 5000);
    EXPECT_FALSE(JigsawRecall::Active()) << "the saved flag alone does not make it run";
    // Active() needs the main bundle as well as the saved flag; opening the bundle is the only
    // change between the two checks.
    w.OpenMain();
    EXPECT_TRUE(JigsawRecall::Active());

    // The values differ from one another, so a key saved or read under the wrong name would show
    // after the restart.
    JigsawRecall::Box(7);
    JigsawRecall::BoxFragment(2);
    JigsawRecall::AddJigsaw(1);
    JigsawRecall::Tip(true);
    JigsawRecall::BoxTip = true;
    // Copied now, because the reload overwrites the field.
    const auto end = JigsawRecall::endTime;
    JigsawWorld::Reset();  // a restart
    EXPECT_TRUE(JigsawRecall::active);
    EXPECT_TRUE(JigsawRecall::tip);
    EXPECT_EQ(JigsawRecall::box, 7);
    EXPECT_EQ(JigsawRecall::boxFragment, 2);
    EXPECT_EQ(JigsawRecall::playIndex, 1);
    EXPECT_EQ(JigsawRecall::GetJigsaw(1), 1);
    EXPECT_EQ(JigsawRecall::GetRewardCoins(1), 5000);
    EXPECT_EQ(JigsawRecall::endTime, end);
    // Reset clears BoxTip itself after loading, so this flag lasts for one session only, unlike
    // tip.
    EXPECT_FALSE(JigsawRecall::BoxTip);

    // A close clears the active flag and moves on from chapter 1 to chapter 2. Both are saved, as
    // the reload before the checks shows.
    JigsawRecall::End();
    JigsawWorld::Reset();
    EXPECT_FALSE(JigsawRecall::active);
    EXPECT_EQ(JigsawRecall::playIndex, 2);
}

TEST(JigsawModel, TitlesAndPicturesOfLoadedChaptersOnly) {
    JigsawWorld w;
    // A given table replaces the one built from the title, so the empty title has no effect.
    w.OpenMain({"", {0, 1, 2},
                R"({"LocalizationItemList":[{"key":"English","value":"Harvest"},{"key":"French","value":"Moisson"}]})"});
    JigsawRecall::LoadRes();
    ASSERT_EQ(JigsawRecall::DataCount(), 1);
    auto* lang = game::LocalizationManager::GetInstance();
    // The localization manager is shared by the whole test program, so the language is put back
    // after the checks.
    const std::string before = lang->language;
    lang->language = "French";
    EXPECT_EQ(JigsawRecall::GetTileStr(0), "Moisson");
    lang->language = "German";
    EXPECT_EQ(JigsawRecall::GetTileStr(0), "Harvest") << "falls back to English";
    lang->language = before;
    EXPECT_TRUE(JigsawRecall::GetCoverSp(0));
    // A chapter has no separate cover: its first picture serves as one.
    EXPECT_EQ(JigsawRecall::GetCoverSp(0), JigsawRecall::GetJigsawSp(0, 0));
    EXPECT_NE(JigsawRecall::GetJigsawSp(0, 1), JigsawRecall::GetJigsawSp(0, 2));
    // One chapter is loaded, so 0 is the only valid index. The cases are one below it, the first
    // one past the end and one far beyond; they give null sprites and an empty title.
    for (int index : {-1, 1, 7}) {
        EXPECT_FALSE(JigsawRecall::GetCoverSp(index));
        EXPECT_FALSE(JigsawRecall::GetJigsawSp(index, 0));
        EXPECT_EQ(JigsawRecall::GetTileStr(index), "");
    }

    // Empties the chapter list before OpenMain unloads the bundle its pictures came from.
    JigsawWorld::Reset();
    w.OpenMain({"", {0, 1, 2}, R"({"LocalizationItemList":[{"key":"French","value":"Moisson"}]})"});
    JigsawRecall::LoadRes();
    EXPECT_EQ(JigsawRecall::GetTileStr(0), "") << "no English title either";
}
