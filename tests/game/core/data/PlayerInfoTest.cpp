// The player record: the load-time repairs, the money operations, the
// counters with side effects, the guest id and the cloud identity.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <string>

#include "engine/math/SecureRandom.h"
#include "game/ui/SetPanel.h"
#include "tests/game/core/data/HubWorld.h"

namespace {

using eng::List;
using hubtest::HubWorld;

TEST(PlayerInfo, RefundedBoosterCoinsAreSavedBeforeTheRefundsAreCleared) {
    HubWorld w;
    w.Put("money", 5000);
    w.Put("cardswiperMoney", 1400);
    w.Start();
    // 5000 + 1400 = 6400, credited by the load itself.
    EXPECT_EQ(w.Player()->money, 6400);
    // No bulk save: what the file holds is what the load wrote.
    w.Reload();
    // The second load would give 6400 + 1400 = 7800 if the refund were still in the file, so the
    // new balance and the cleared refund both have to be on disk by now.
    EXPECT_EQ(w.Player()->money, 6400);
    EXPECT_EQ(w.Get<int>("money"), 6400);
    EXPECT_EQ(w.Get<int>("cardswiperMoney"), 0);
}

TEST(PlayerInfo, AllThreeRefundsComeBack) {
    HubWorld w;
    w.Put("money", 100);
    w.Put("cardswiperMoney", 1);
    w.Put("wildfallMoney", 20);
    w.Put("cardslotMoney", 300);
    w.Start();
    // 100 + 1 + 20 + 300 = 421. Each refund fills a different decimal place, so a wrong sum shows
    // which one was lost or counted twice.
    EXPECT_EQ(w.Get<int>("money"), 421);
    for (const char* key : {"cardswiperMoney", "wildfallMoney", "cardslotMoney"}) EXPECT_EQ(w.Get<int>(key), 0);
}

TEST(PlayerInfo, GetMoneyCreditsAtOnceAndKeepsChangesMadeDuringItsDelay) {
    HubWorld w;
    w.Start();
    auto* p = w.Player();
    p->Money(1000);
    p->StartRoutine(p->GetMoney(500, 1000, true, false, true, 1.8f, false));
    // The world has not been stepped since StartRoutine, so the credit and its save must come
    // before the routine's first wait.
    EXPECT_EQ(p->money, 1500);
    EXPECT_EQ(w.Get<int>("money"), 1500);
    w.world.RunFor(0.5);
    // This lands inside the 1.8 s delay. A routine that stored a precomputed 1000 + 500 at its end
    // would wipe out these 200 coins.
    p->AddMoney(200);
    EXPECT_EQ(w.Get<int>("money"), 1700);
    w.world.RunFor(0.5);
    // One second has passed and the delay is still running; reloading here stands for the game
    // being closed in the middle of the animation.
    w.Reload();
    EXPECT_EQ(w.Player()->money, 1700);
}

TEST(PlayerInfo, OverlappingGetMoneyCallsBothCredit) {
    HubWorld w;
    w.Start();
    auto* p = w.Player();
    p->Money(1000);
    p->StartRoutine(p->GetMoney(500, 1000, true, false, true, 1.8f, false));
    // Both calls pass the same old balance of 1000, which serves the display. The credits have to
    // add to the current balance, 1000 + 500 + 300 = 1800; using the passed one would lose either
    // 500 or 300.
    p->StartRoutine(p->GetMoney(300, 1000, true, true, false, 0.5f, false));
    w.world.RunFor(3.5);
    EXPECT_EQ(p->money, 1800);
    EXPECT_EQ(w.Get<int>("money"), 1800);
}

TEST(PlayerInfo, GetMoneyWithoutSaveChangesOnlyMemory) {
    HubWorld w;
    w.Start();
    auto* p = w.Player();
    p->Money(1000);
    // The third argument is false here, and the file keeps 1000 until the bulk save writes the
    // 1250 held in memory.
    p->StartRoutine(p->GetMoney(250, 1000, false, false, false, 0, false));
    EXPECT_EQ(p->money, 1250);
    EXPECT_EQ(w.Get<int>("money"), 1000);
    w.Hub()->SaveDate();
    EXPECT_EQ(w.Get<int>("money"), 1250);
}

TEST(PlayerInfo, UnfinishedLevelCountsAsPlayedAndEndsTheRun) {
    HubWorld w;
    w.Put("FarmTotalCount", 10);
    // The temporary total is one ahead of the saved total, which marks a level that was started
    // and not finished. The load raises the total to 11 and ends the streak, but first carries the
    // 4 over to the best streak, since 4 is more than 2.
    w.Put("FarmTempTotalCount", 11);
    w.Put("CurrentStreakWinCount", 4);
    w.Put("BestStreakWinCount", 2);
    w.Start();
    auto* p = w.Player();
    EXPECT_EQ(p->FarmTotalCount(), 11);
    EXPECT_EQ(p->CurrentStreakWinCount(), 0);
    EXPECT_EQ(p->BestStreakWinCount(), 4);
    EXPECT_EQ(w.Get<int>("FarmTotalCount"), 11);
    EXPECT_EQ(w.Get<int>("BestStreakWinCount"), 4);
}

TEST(PlayerInfo, ResettingARunOrComboKeepsTheLongerBest) {
    HubWorld w;
    w.Start();
    auto* p = w.Player();
    p->TempComboCount(9);
    p->BestComboCount(5);
    // Setting the running count to 0 closes the combo and keeps the larger of 9 and 5. The later
    // combo of 3 must leave the 9 alone.
    p->TempComboCount(0);
    EXPECT_EQ(p->BestComboCount(), 9);
    p->TempComboCount(3);
    p->TempComboCount(0);
    EXPECT_EQ(p->BestComboCount(), 9);
    EXPECT_EQ(w.Get<int>("BestComboCount"), 9);
}

TEST(PlayerInfo, PassPointsAreCappedAt150) {
    HubWorld w;
    w.Start();
    // The cap applies before the value is stored, so the record and the file agree on 150.
    w.Player()->PtsCount(180);
    EXPECT_EQ(w.Player()->ptsCount, 150);
    EXPECT_EQ(w.Get<int>("ptsCount"), 150);
}

TEST(PlayerInfo, FreeCoinChanceSetToZeroIsCounted) {
    HubWorld w;
    w.Put("FreeCoinChance0Count", 3);
    w.Start();
    // Both zeros count although the second changes nothing, and the 2 does not: 3 + 2 = 5.
    w.Player()->FreeCoinChance(0);
    w.Player()->FreeCoinChance(0);
    w.Player()->FreeCoinChance(2);
    EXPECT_EQ(w.Player()->FreeCoinChance0Count(), 5);
}

TEST(PlayerInfo, RetiredKeysAreDeletedAndTheOldGroupIsNeverRead) {
    HubWorld w;
    w.Put("ruby_rush", std::string("A"));
    w.Put("exp_inter21", std::string("S"));
    w.Put("item_price22600", 1);
    w.Start();
    // The saved "A" must not come through: the group reads as empty and its key is gone from the
    // file.
    EXPECT_EQ(w.Player()->RubyRushGroup(), "");
    for (const char* key : {"ruby_rush", "exp_inter21", "item_price22600"}) EXPECT_FALSE(w.Has(key)) << key;
}

TEST(PlayerInfo, ClearGroupDeletesOnlyTheRetiredGroups) {
    HubWorld w;
    w.Start();
    w.Put("comebackTest2", 1);
    // For this key the value decides: "B" survives the cleanup, and "S" below is deleted.
    w.Put("StarScoreGroup", std::string("B"));
    w.Player()->ClearGroup();
    EXPECT_FALSE(w.Has("comebackTest2"));
    EXPECT_TRUE(w.Has("StarScoreGroup"));
    w.Put("StarScoreGroup", std::string("S"));
    w.Player()->ClearGroup();
    EXPECT_FALSE(w.Has("StarScoreGroup"));
}

TEST(PlayerInfo, LegacyHarvestNowArrayFillsTheFirstTenCrops) {
    HubWorld w(hubtest::HubOptions{100, 45, hubtest::Crops({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}), {}});
    // The old array has twelve entries. The first ten are copied by position, which the false in
    // second place shows, and the last two stay false in the new list although the old array held
    // true there.
    w.Put("isUseTimerPlus", List<bool>{true, false, true, true, true, true, true, true, true, true, true, true});
    w.Start();
    EXPECT_EQ(w.Player()->isUseTimerPlusList,
              (List<bool>{true, false, true, true, true, true, true, true, true, true, false, false}));
}

struct NameCase {
    const char* name;
    const char* fb;
    const char* mail;
    std::string expected;  // "" for the guest id
};

class CloudIdentity : public ::testing::TestWithParam<NameCase> {};

TEST_P(CloudIdentity, UserNamePrefersSocialThenMailThenGuestId) {
    const NameCase& c = GetParam();
    HubWorld w;
    w.Start();
    auto* p = w.Player();
    // Both values are set in every case, empty ones included, so the order of preference alone
    // picks the name. In the first row "fb_" plus the id wins over a mail address that is also
    // present.
    p->FBUserID(c.fb);
    p->MailAddress(c.mail);
    // The guest id is not known when the table is built, so an empty expectation is replaced by
    // the record's own randomID.
    EXPECT_EQ(p->USER_NAME(), c.expected.empty() ? p->randomID : c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, CloudIdentity,
                         ::testing::Values(NameCase{"Social", "123", "a@b.com", "fb_123"},
                                           NameCase{"Mail", "", "a@b.com", "a@b.com"},
                                           NameCase{"Guest", "", "", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerInfo, ThousandLevelGiftIsDueOnceAfterEachThousand) {
    HubWorld w;
    w.Start();
    auto* p = w.Player();
    // The gift is due on the level right after a full thousand: 2001 and 1001 qualify, 1000 is too
    // early and 3002 too late. Level 1 follows zero, which does not count as a thousand.
    EXPECT_TRUE(p->HasThousandLevelReward(2001));
    EXPECT_TRUE(p->HasThousandLevelReward(1001));
    EXPECT_FALSE(p->HasThousandLevelReward(1000));
    EXPECT_FALSE(p->HasThousandLevelReward(3002));
    EXPECT_FALSE(p->HasThousandLevelReward(1));
    // The gift is recorded under the thousand itself, 2000, and not under level 2001 where it is
    // handed out.
    p->AddThousandLevel(2000);
    EXPECT_FALSE(p->HasThousandLevelReward(2001));
    EXPECT_EQ(w.Get<List<int>>("ThousandLevelStatus"), List<int>{2000});
}

TEST(PlayerInfo, AlbumStateIsLoadedOnceAndSavedWhole) {
    HubWorld w;
    w.Start();
    auto* p = w.Player();
    p->SaveAlbumData();
    EXPECT_FALSE(w.Has("AlbumData"));  // never read, never written
    // AlbumData hands out the record's own state, loading it on first use; the edit is made in
    // place and reaches the file with SaveAlbumData.
    p->AlbumData().starsCollected = 7;
    p->SaveAlbumData();
    w.Reload();
    EXPECT_EQ(w.Player()->AlbumData().starsCollected, 7);
    // Clearing writes the empty state at once, with no separate save.
    w.Player()->ClearAlbumData();
    EXPECT_EQ(w.Get<game::AlbumData>("AlbumData").starsCollected, 0);
}

class GuestId : public ::testing::Test {
protected:
    // The random source is shared by the whole process, and the scripted one below refers to a
    // local queue. Resetting it here also covers a test that an assertion ends early.
    void TearDown() override { eng::SecureRandom::SetSource(nullptr); }
};

TEST_F(GuestId, UsesOnlyTheSixtyTwoCharacters) {
    for (int i = 0; i < 200; ++i) {
        const std::string id = game::SetPanel::GenerateRandomNumber(8);
        ASSERT_EQ(id.size(), 8u);
        for (char c : id) ASSERT_NE(game::SetPanel::constant.find(c), std::string::npos) << id;
    }
}

TEST_F(GuestId, EachCharacterIsAnUnbiasedDrawOfTheSystemSource) {
    // Four little-endian bytes per draw; values from 4294967292 up would bias
    // the remainder and are drawn again.
    std::deque<uint32_t> draws = {0, 61, 62, 0xFFFFFFFF, 0xFFFFFFFC, 0xFFFFFFFB, 10, 36, 123};
    eng::SecureRandom::SetSource([&](uint8_t* out, size_t count) {
        ASSERT_EQ(count, 4u);
        const uint32_t v = draws.front();
        draws.pop_front();
        std::memcpy(out, &v, 4);
    });
    // 0 -> '0', 61 -> 'Z', 62 -> '0', two rejected, then the largest accepted
    // value 4294967291 -> 61 'Z', 10 -> 'a', 36 -> 'A', 123 -> 'Z'.
    EXPECT_EQ(game::SetPanel::GenerateRandomNumber(7), "0Z0ZaAZ");
    // Nine draws for seven characters: an empty queue shows that exactly the two out-of-range
    // values were thrown away.
    EXPECT_TRUE(draws.empty());
}

}  // namespace
