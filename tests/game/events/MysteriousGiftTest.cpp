// The mysterious gift on the UI world: the gift decided from scripted coin
// draws, the collect without and with a video, and the grant kept at once.
#include <gtest/gtest.h>

#include "engine/math/Random.h"
#include "engine/sdk/Analytics.h"
#include "engine/tween/Tweens.h"
#include "game/core/Ctrl.h"
#include "game/core/data/DataFile.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/data/TaskDate.h"
#include "game/events/DayManager.h"
#include "game/events/MysteriousGiftPanel.h"
#include "game/services/FirebaseInit.h"
#include "game/shop/ADManager.h"
#include "game/ui/EventQueue.h"
#include "game/ui/NoAdsPanel.h"
#include "tests/game/ui/UiWorld.h"

using namespace game;

namespace {

// What the gift depends on lives in singletons, so SetUp resets the open levels, the absence, the
// sign-in day and the ad supply. A test then sets coins and draws before GiftCountJudge reads
// them.
struct MysteriousGift : ::testing::Test {
    // Declared first because members initialize in order: the world exists before the singletons
    // below are fetched, and it is destroyed last.
    uitest::UiWorld w;
    PlayerInfo* player = PlayerInfo::GetInstance();
    TaskDate* task = TaskDate::GetInstance();
    eng::Ref<ADManager> ads;

    void SetUp() override {
        EventQueue::Clear();
        Open(20);  // a ticket of 1000
        ads = eng::GameObject::Create("ADManager")->AddComponent<ADManager>();
        Ctrl::GetInstance()->adManager = ads;
        ads->thereIsNoAds = false;
        DayManager::GetInstance()->leaveGameTimeCount = 0;
        task->CollectDayCount(1);
        FirebaseInit::IsOK(true);
        // VideosPlayed reads this event list, so events from an earlier test must not be counted.
        eng::sdk::Analytics::Get().ClearEvents();
    }
    void TearDown() override {
        // Scripted draws and queued steps are static; ones left behind would reach the next test.
        eng::Random::ClearScripts();
        EventQueue::Clear();
    }
    // Rewrites the singleton's list of 500 marks: Open(20) leaves 20 zeros followed by 480 entries
    // of -1. Clearing first keeps a second call from appending to the first.
    void Open(int n) {
        auto& marks = LevelDate::GetInstance()->levelStarMark;
        marks.Clear();
        for (int i = 0; i < 500; ++i) marks.Add(i < n ? 0 : -1);
    }
    eng::Ref<MysteriousGiftPanel> Gift() { return w.ui->mysteriousGiftPanel(); }
    // The kinds of the videos started.
    static std::vector<std::string> VideosPlayed() {
        // An event without a video_type parameter adds nothing here, so the result can be shorter
        // than the list of events.
        std::vector<std::string> out;
        for (const auto& e : eng::sdk::Analytics::Get().EventsNamed("reward_video_play"))
            for (const auto& [k, v] : e.params)
                if (k == "video_type") out.push_back(v);
        return out;
    }
    // The video library's report of a paid video of this kind.
    static void Pay(MysteriousGiftPanel& gift) {
        // Raises the flag and calls the collect directly, without starting a video. A test can
        // therefore send the report late or twice.
        gift.isWatchAD = true;
        gift.CollectBtnClick();
    }
};

TEST_F(MysteriousGift, TheGiftFollowsTheTicketTheCoinsAndTheDraws) {
    struct Case {
        const char* name;
        int open, coins, signInDays, awaySeconds;
        std::vector<int> draws;
        int kind, count, money;
        int leftOver;  // the next draw after the gift, -1 when none is left
    };
    // With the ticket covered, the draws are kind, count and money, then on some sign-in days a
    // bonus. {0, 0, 1} gives kind 0, 3 pieces and 1000 x 2.5 = 2500 coins. Short of the ticket
    // only count and money are drawn: {1, 1} gives 3 x 2 = 6 free plays.
    const Case cases[] = {
        // Short of the ticket: free plays, doubled, no kind drawn.
        {"short, high", 20, 500, 1, 0, {1, 1}, 1, 6, 2500, -1},
        {"short, low", 20, 999, 1, 0, {0, 0}, 1, 4, 1500, -1},
        {"undo", 20, 100000, 1, 0, {0, 0, 1}, 0, 3, 2500, -1},
        {"free plays", 20, 100000, 1, 0, {1, 1, 0}, 1, 3, 1500, -1},
        // 3100 x 1.5, the sign-in bonus x 1.5, five days away x 1.3 and x 1.6, each truncated.
        {"long absence", 440, 5000, 3, 5 * 86400, {0, 1, 0, 1}, 0, 4, 14507, -1},
        {"no bonus draw on day 4", 20, 100000, 4, 0, {1, 0, 0, 1}, 1, 2, 1500, 1},
        {"sign-in day 0 without the bonus", 20, 100000, 0, 0, {1, 0, 0, 0}, 1, 2, 1500, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.open);
        player->Money(c.coins);
        task->CollectDayCount(c.signInDays);
        DayManager::GetInstance()->leaveGameTimeCount = c.awaySeconds;
        // A draw left from the previous case would shift all the draws of this one.
        eng::Random::ClearScripts();
        eng::Random::ScriptInts(c.draws);
        auto gift = Gift();
        gift->GiftCountJudge();
        EXPECT_EQ(gift->propGiftType, c.kind);
        EXPECT_EQ(gift->propCount, c.count);
        // The long absence shows why each step truncates: 3100, 4650, 6975, 9067 (from 9067.5),
        // 14507 (from 14507.2). Truncating only at the end would give 14508.
        EXPECT_EQ(gift->moneyCount, c.money);
        if (c.leftOver >= 0) {
            EXPECT_EQ(eng::Random::Range(0, 2), c.leftOver) << "the unused draw is still there";
        }
    }
}

TEST_F(MysteriousGift, WithoutAVideoTheNoticeShowsAndTheGiftWaits) {
    auto gift = Gift();
    gift->ShowPanelAtStart();
    eng::Random::ScriptInts({1, 1, 1});
    player->Money(100000);
    gift->GiftCountJudge();
    // Set after the gift is decided, so only the collect meets the lack of videos. The panel must
    // stay open and not collecting.
    ads->thereIsNoAds = true;
    gift->CollectBtnBGroupClick();
    NoAdsPanel* notice = NoAdsPanel::GetInstance();
    EXPECT_TRUE(notice->isShowing);
    EXPECT_EQ(notice->tipsType, TipsType::NoAdv);
    EXPECT_TRUE(gift->isActiving);
    EXPECT_FALSE(gift->isCollecting);
    EXPECT_EQ(player->Money(), 100000);
}

TEST_F(MysteriousGift, TheVideoPaysTheWholeGiftAtOnceAndOnlyOnce) {
    bool continued = false;
    EventQueue::AddLast([&] { continued = true; });
    auto gift = Gift();
    gift->ShowPanelAtStart();
    player->Money(100000);
    player->RevokeCount(2);
    eng::Random::ScriptInts({0, 1, 1});  // undo 4, 2500 coins
    gift->GiftCountJudge();
    // The real button path, which logs the video event; the grant itself waits for the report that
    // Pay stands in for.
    gift->CollectBtnBGroupClick();
    EXPECT_EQ(VideosPlayed(), (std::vector<std::string>{"mysterious_gift"}));
    Pay(*gift);
    // Saved before any icon has flown: a drop now keeps the whole gift.
    EXPECT_EQ(DataFile::Load<int>("money"), 102500);
    EXPECT_EQ(DataFile::Load<int>("revokeCount"), 6);
    Pay(*gift);
    EXPECT_EQ(player->Money(), 102500) << "a second report pays nothing";
    EXPECT_EQ(player->RevokeCount(), 6);
    // Still open at 2.2 s and closed by 2.4 s, which brackets the end of the collect. The money is
    // checked again afterwards because the animation must not add it twice.
    w.world.RunFor(2.2);
    EXPECT_TRUE(gift->isActiving);
    EXPECT_FALSE(continued);
    w.world.RunFor(0.2);
    EXPECT_FALSE(gift->isActiving);
    EXPECT_TRUE(continued) << "the queue goes on when the gift closes";
    EXPECT_EQ(player->Money(), 102500);
}

TEST_F(MysteriousGift, ClosingBeforeTheVideoStoresNothingAndTheNextShowingIsFresh) {
    auto gift = Gift();
    gift->ShowPanelAtStart();
    player->Money(100000);
    eng::Random::ScriptInts({1, 1, 1});
    gift->GiftCountJudge();
    gift->CloseBtnClick();
    // The report arrives after the close, so neither the player's coins nor the stored ones may
    // change.
    Pay(*gift);
    EXPECT_EQ(player->Money(), 100000);
    EXPECT_EQ(DataFile::Load<int>("money"), 100000);
    // Ends the closing by hand instead of waiting; after one more step the old reference is empty
    // and the next request has to yield a usable panel.
    gift->OutAnimComplete();
    w.world.Step();
    EXPECT_FALSE(gift);
    auto next = Gift();
    ASSERT_TRUE(next);
    next->ShowPanelAtStart();
    EXPECT_TRUE(next->isActiving);
    EXPECT_FALSE(next->isCollecting);
}

TEST_F(MysteriousGift, TappingABoxCentresItOpensItsOwnPictureAndFixesTheGift) {
    auto gift = Gift();
    gift->ShowPanelAtStart();
    w.world.RunFor(0.6);
    // Coins and draws must be in place before the tap, since opening the box decides the gift.
    player->Money(100000);
    eng::Random::ScriptInts({1, 0, 1, 0});  // free plays 2, 2500 coins
    w.world.Tap("View/MysteriousGiftPanel/bg/gifts/gift2");
    EXPECT_FALSE(gift->content->GetGameObject()->ActiveSelf());
    // Boxes count from 0 and their pictures from 1, so gift2 shows the pictures ending in 3.
    EXPECT_EQ(gift->giftImages[0]->sprite->Name(), "礼物盒3");
    EXPECT_EQ(gift->giftImages[1]->sprite->Name(), "礼物盖3");
    w.world.RunFor(1.05);
    EXPECT_EQ(gift->gifts[0]->color.a, 0);
    EXPECT_EQ(gift->gifts[1]->color.a, 0);
    EXPECT_EQ(gift->gifts[2]->GetTransform()->LocalPosition().x, 0) << "moved to the centre";
    EXPECT_FALSE(gift->gifts[2]->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(gift->preGift->ActiveSelf());
    // Fixed at the opening, before any button shows.
    EXPECT_EQ(gift->propGiftType, 1);
    EXPECT_EQ(gift->propCount, 2);
    EXPECT_EQ(gift->moneyCount, 2500);
    EXPECT_EQ(gift->moneyText->text, "2,500");
    EXPECT_EQ(gift->propText->text, "× 2");
    EXPECT_EQ(gift->propImage->sprite->Name(), "free");
    EXPECT_FALSE(gift->collectBtnBGroup->ActiveSelf());
    w.world.RunFor(2.1);
    EXPECT_TRUE(gift->collectBtnBGroup->ActiveInHierarchy());
    // A sprite name missing from its atlas leaves a log line, so this catches wrong names in
    // pictures not compared above.
    for (const auto& line : w.world.Logs()) EXPECT_EQ(line.text.find("not found in atlas"), std::string::npos);
}

TEST_F(MysteriousGift, AnIndexOutsideTheBoxesOnlyHidesThePrompt) {
    auto gift = Gift();
    gift->ShowPanelAtStart();
    // The boxes are 0 to 2, so 3 is the first index past them.
    gift->ChooseGift(3);
    // Longer than the 1.05 s in which a valid tap has opened its box, so a late opening would
    // show.
    w.world.RunFor(1.2);
    EXPECT_FALSE(gift->content->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(eng::Tweens::IsTweening("MysteriousGiftPulse"));
    EXPECT_FALSE(gift->preGift->ActiveSelf());
    for (const auto& box : gift->gifts) EXPECT_TRUE(box->GetGameObject()->ActiveSelf());
    // Zero means no gift was decided; the smallest one in the table above is 1500.
    EXPECT_EQ(gift->moneyCount, 0);
}

}  // namespace
