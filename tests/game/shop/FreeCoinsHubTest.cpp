// The free-coins hub's watch button: the video, or a notice followed by the
// 50/80 sale, the first-purchase offer or nothing.
#include <gtest/gtest.h>

#include "ShopWorld.h"
#include "engine/math/Random.h"
#include "engine/time/Clock.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/rules/StreakBonus.h"
#include "game/ui/NoAdsPanel.h"

using namespace game;
using shoptest::ShopWorld;

namespace {

enum class Next { Video, Nothing, Sale, FirstPurchase };

TEST(FreeCoinsHub, TheWatchButtonFollowsTheChancesTheVideoAndTheOffers) {
    struct Case {
        const char* name;
        int chances;  // a cohort player under the limit; -1 outside the cohort
        bool video, awarding, sale, bought, offerShown;
        int tickets;  // the coins: that many entry tickets, less one coin
        int daysSinceOffer, draw;
        TipsType notice;
        Next next;
    } cases[] = {
        {"video", 3, true, false, false, false, false, 0, 0, 0, TipsType::None, Next::Video},
        {"no chance, sale runs", 0, true, false, true, false, false, 0, 0, 0, TipsType::NoFreeCoinChance, Next::Sale},
        {"no chance, bought, offer never shown", 0, true, false, false, true, false, 0, 0, 0,
         TipsType::NoFreeCoinChance, Next::Nothing},
        {"no chance", 0, true, false, false, false, false, 0, 0, 0, TipsType::NoFreeCoinChance, Next::FirstPurchase},
        {"coins flying", -1, true, true, false, false, false, 100, 0, 0, TipsType::NoAdv, Next::Nothing},
        {"no video, poor", -1, false, false, false, false, false, 5, 0, 0, TipsType::NoAdv, Next::FirstPurchase},
        {"no video, poor, bought", -1, false, false, false, true, false, 1, 0, 0, TipsType::NoAdv, Next::Nothing},
        {"no video, middling, 2 days, draw 0", -1, false, false, false, false, false, 15, 2, 0, TipsType::NoAdv,
         Next::FirstPurchase},
        {"no video, middling, 2 days, draw 1", -1, false, false, false, false, false, 15, 2, 1, TipsType::NoAdv,
         Next::Nothing},
        {"no video, middling, 1 day", -1, false, false, false, false, false, 15, 1, 0, TipsType::NoAdv,
         Next::Nothing},
        {"no video, offer shown before", -1, false, false, false, true, true, 100, 0, 0, TipsType::NoAdv,
         Next::FirstPurchase},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShopWorld s;
        s.Player()->Google_CA_GB_22600(c.chances >= 0);
        s.Player()->FreeCoinChance(std::max(c.chances, 0));
        s.Player()->RewardVideoShowTimes(0);
        const float ticket = StreakBonus::TicketPriceJudgeTemp(LevelManager::getinstance()->GetLatestLevel(2));
        s.Player()->Money(std::max(0, static_cast<int>(ticket * static_cast<float>(c.tickets)) - 1));
        s.Player()->IsHaveBuySth(c.bought);
        TaskDate::GetInstance()->IsFiftyEightySale(c.sale);
        FirstPurPanel::isHaveShow = c.offerShown;
        TaskDate::GetInstance()->IsFirstPurPanelHaveShow(c.offerShown);
        TaskDate::GetInstance()->FirstPurStartTime(eng::Clock::Now() - eng::TimeSpan::FromDays(c.daysSinceOffer) -
                                                   eng::TimeSpan::FromHours(1));
        eng::Random::ScriptInts({c.draw});
        NoAdsPanel::GetInstance()->tipsType = TipsType::None;
        s.SetVideo(c.video);
        Multi_FuncPanel* hub = Multi_FuncPanel::GetInstance();
        hub->MULTI_FUNC_PANEL_ACTIVE(true);
        hub->isAwarding = c.awarding;
        hub->WatchBtnClick();
        EXPECT_EQ(NoAdsPanel::GetInstance()->tipsType, c.notice);
        EXPECT_EQ(s.Player()->RewardVideoShowTimes(), c.next == Next::Video ? 1 : 0);
        EXPECT_EQ(hub->isActiving, c.next == Next::Video || c.next == Next::Nothing);
        // The offer that follows is due a second later.
        EXPECT_EQ(s.ui()->fiftyEightySalePanel()->IsInvoking("ShowPanel"), c.next == Next::Sale);
        EXPECT_EQ(s.ui()->firstPurPanel()->IsInvoking("ShowFirstPurPanel"), c.next == Next::FirstPurchase);
        s.w.world.RunFor(1.1);
        EXPECT_EQ(s.ui()->fiftyEightySalePanel()->isActiving, c.next == Next::Sale);
        eng::Random::ClearScripts();
        TaskDate::GetInstance()->IsFiftyEightySale(false);
        s.Player()->Google_CA_GB_22600(false);
    }
}

}  // namespace
