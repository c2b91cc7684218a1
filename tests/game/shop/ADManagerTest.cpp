// The ad controller on a headless scene with the scripted ad library: start-up
// in each ad mode, the rewarded-video cycle, clicks, a main-scene reload and
// quitting during a video.
#include <gtest/gtest.h>

#include "game/core/data/TaskDate.h"

#include <algorithm>
#include <thread>

#include "engine/core/App.h"
#include "engine/core/Time.h"
#include "game/core/data/DataFile.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/events/MysteriousGiftPanel.h"
#include "game/events/SignInPanel.h"
#include "game/farm/BarnPanel.h"
#include "game/farm/CollectPanel.h"
#include "game/farm/Harvest2Panel.h"
#include "game/services/FaceBookPanel.h"
#include "game/shop/ADPanel.h"
#include "game/ui/GetPropPanel.h"
#include "game/shop/GiftPanel.h"
#include "game/shop/MoreDlgPanel.h"
#include "game/shop/Multi_FuncPanel.h"
#include "game/shop/PurchasePanel.h"
#include "game/ui/FlowPanels.h"
#include "tests/game/shop/AdSceneSupport.h"
#include "tests/game/shop/AdTestSupport.h"

namespace game {
namespace {
using eng::sdk::AdKind;
using testing::AdCallbacks;
using testing::AdsMode;
using testing::BuildAdScene;
using testing::CallbackTime;
using testing::CountCalls;
using testing::CountLog;
using testing::EventNames;
using testing::Param;

// Ad events only, in order.
std::vector<std::string> AdEvents() {
    auto names = EventNames();
    std::vector<std::string> out;
    for (auto& n : names)
        if (n.rfind("reward_video", 0) == 0 || n.rfind("exp_inter21_2_", 0) == 0) out.push_back(n);
    return out;
}

// Raises the listener methods from another thread in step 3 of the next
// frame, where the library raises its events; their work lands a frame later.
void RaiseInNextFrame(eng::test::World& world, std::vector<std::pair<AdKind, std::string>> calls) {
    auto done = std::make_shared<bool>(false);
    world.GetApp().AddHook(eng::FrameStep::Services, 1, [calls, done] {
        if (*done) return;
        *done = true;
        std::thread([calls] {
            for (auto& [kind, method] : calls) eng::sdk::AdMediation::Get().Raise(kind, method);
        }).join();
    });
}

TEST(ADManagerStartUp, EachModeLoadsOnceAndReportsAsItsLibraryAnswers) {
    struct Row {
        const char* mode;
        bool noAdsAfter;
        size_t libraryCalls;  // 0: none at all
        size_t callADBtn;
    };
    for (const Row& row : {Row{"none", true, 1, 0}, Row{"dummy", true, 0, 0}, Row{"scripted", false, 1, 1}}) {
        SCOPED_TRACE(row.mode);
        eng::test::World world(AdsMode(row.mode));
        auto* ads = BuildAdScene();
        struct Raised {
            int frame;
            double time;
            bool loaded;
        };
        std::vector<Raised> raised;
        ads->CallADBtn.Add([&](bool loaded) { raised.push_back({eng::Time::FrameCount(), eng::Time::TimeAsDouble(), loaded}); });
        EXPECT_TRUE(ads->thereIsNoAds);
        world.RunFor(3.0, 0.1);
        EXPECT_EQ(ads->thereIsNoAds.load(), row.noAdsAfter);
        if (row.libraryCalls == 0) {
            EXPECT_TRUE(testing::LibraryCalls(world).empty());
        } else {
            EXPECT_EQ(CountCalls(world, "loadRewardAd"), 1u);
            EXPECT_EQ(CountCalls(world, "load"), 1u);  // the interstitial
        }
        ASSERT_EQ(raised.size(), row.callADBtn);
        if (std::string(row.mode) == "none") {
            EXPECT_EQ(AdCallbacks(AdKind::Reward), std::vector<std::string>{"onFailure"});
            EXPECT_EQ(AdCallbacks(AdKind::Interstitial), std::vector<std::string>{"onFailure"});
            EXPECT_EQ(CountLog(world, "reward ad failed to load"), 1u);
        }
        if (row.callADBtn) {
            // Raised with true on the frame after the library's report.
            EXPECT_TRUE(raised[0].loaded);
            EXPECT_NEAR(raised[0].time, CallbackTime(AdKind::Reward, "onSuccess") + 0.1, 1e-6);
            // Two reports before a frame raise it twice, on the next frame.
            RaiseInNextFrame(world, {{AdKind::Reward, "onSuccess"}, {AdKind::Reward, "onSuccess"}});
            world.Step(0.1);
            int reported = eng::Time::FrameCount();
            EXPECT_EQ(raised.size(), 1u);
            world.Step(0.1);
            ASSERT_EQ(raised.size(), 3u);
            EXPECT_EQ(raised[1].frame, reported + 1);
            EXPECT_EQ(raised[2].frame, reported + 1);
        }
    }
}

struct CycleRow {
    const char* name;
    eng::sdk::AdKindScript reward;
    bool skip;          // the video is closed early
    const char* group;  // the experiment group
    bool shown;
    bool granted;
    bool noAdsLater;  // thereIsNoAds once the library's next load answered
    std::vector<std::string> events;
};

TEST(ADManagerCycle, ARewardedVideoFromShowToTheEndOfItsCycle) {
    const CycleRow rows[] = {
        {"watched", {.loadDelay = 0.5}, false, "A", true, true, false,
         {"reward_video_play", "exp_inter21_2_A_reward", "reward_video_complete"}},
        {"closed early", {.loadDelay = 0.5}, true, "", true, false, false, {"reward_video_play"}},
        {"not shown", {.loadDelay = 0.5, .showFails = true}, false, "", false, false, false, {"reward_video_play"}},
        {"out of videos after this one", {.loadDelay = 0.5, .fillCount = 1}, false, "S", true, true, true,
         {"reward_video_play", "exp_inter21_2_S_reward", "reward_video_complete"}},
    };
    for (const CycleRow& row : rows) {
        SCOPED_TRACE(row.name);
        eng::test::World world(AdsMode("scripted"));
        world.Sdk().Ads().SetKind(AdKind::Reward, row.reward);
        auto* ads = BuildAdScene();
        auto* hub = Ctrl::GetInstance();
        auto* player = PlayerInfo::GetInstance();
        player->Exp_inter21Group_new(row.group);
        world.RunFor(2.0, 0.1);
        ASSERT_FALSE(ads->thereIsNoAds);
        if (row.skip) world.Sdk().Ads().QueueWatched(false);
        int shows = player->RewardVideoShowTimes();

        ads->canShowInter = true;
        ads->rewardVideoType = RewardVideoType::add3_button;
        EXPECT_EQ(ads->showRewardAd(), row.shown);
        EXPECT_EQ(player->RewardVideoShowTimes(), shows + 1);
        EXPECT_FALSE(ads->canShowInter);
        EXPECT_EQ(DataFile::Load<int>("RewardVideoShowTimes", -1), shows + 1);
        auto social = world.Sdk().Social().AppEvents();
        ASSERT_FALSE(social.empty());
        EXPECT_EQ(social.back().name, eng::sdk::AppEventName::AdImpression);
        EXPECT_EQ(social.back().params.at(eng::sdk::AppEventParameterName::AdType), "rewarded");

        if (!row.shown) {
            // The cycle ends at once: no grant, input back on.
            EXPECT_FALSE(ads->isPlayingAD);
            EXPECT_TRUE(hub->Control());
        } else {
            EXPECT_TRUE(ads->isPlayingAD);
            EXPECT_FALSE(hub->Control());  // taps refused
            struct Seen {
                double time;
                bool playing, control;
                int grants;
            };
            std::vector<Seen> seen;
            for (int i = 0; i < 40 && (seen.empty() || seen.back().playing); ++i) {
                world.Step(0.1);
                seen.push_back({eng::Time::TimeAsDouble(), ads->isPlayingAD, hub->Control(), PlayPanel::GetInstance()->A});
            }
            ASSERT_FALSE(seen.back().playing);
            double dismissed = CallbackTime(AdKind::Reward, "onDismiss");
            ASSERT_GT(dismissed, 0);
            // The end runs in the frame after the dismissal; input comes back on in it.
            EXPECT_NEAR(seen.back().time, dismissed + 0.1, 1e-6);
            EXPECT_TRUE(seen.back().control);
            EXPECT_FALSE(seen[seen.size() - 2].control);
            EXPECT_EQ(seen.back().grants, row.granted ? 1 : 0);
            EXPECT_EQ(seen[seen.size() - 2].grants, 0);
            EXPECT_TRUE(ads->thereIsNoAds);  // the next video is still loading
        }
        EXPECT_EQ(ads->rewardVideoType, RewardVideoType::none);
        EXPECT_FALSE(ads->isADFinishCallBack);
        EXPECT_EQ(AdEvents(), row.events);
        EXPECT_EQ(Param(eng::sdk::Analytics::Get().EventsNamed("reward_video_play")[0], "video_type"), "add3_button");
        world.RunFor(1.0, 0.1);
        EXPECT_EQ(ads->thereIsNoAds.load(), row.noAdsLater);
    }
}

// A reward reported after its dismissal is paid at the end of the next cycle,
// for the kind current then.
TEST(ADManagerCycle, ARewardReportedAfterTheDismissalIsPaidByTheNextCycle) {
    eng::test::World world(AdsMode("scripted"));
    world.Sdk().Ads().SetKind(AdKind::Reward, {.loadDelay = 0.5, .rewardAfterDismiss = true});
    auto* ads = BuildAdScene();
    world.RunFor(2.0, 0.1);
    ads->rewardVideoType = RewardVideoType::add3_button;
    ASSERT_TRUE(ads->showRewardAd());
    world.RunFor(2.5, 0.1);
    EXPECT_FALSE(ads->isPlayingAD);
    EXPECT_EQ(PlayPanel::GetInstance()->A, 0);
    EXPECT_TRUE(ads->isADFinishCallBack);  // pending
    EXPECT_EQ(CountLog(world, "WinPanel::DoubleMoney"), 0u);

    world.Sdk().Ads().SetKind(AdKind::Reward, {.loadDelay = 0.5, .watched = false});
    ads->rewardVideoType = RewardVideoType::multiple_reward;
    ASSERT_TRUE(ads->showRewardAd());
    world.RunFor(2.5, 0.1);
    EXPECT_FALSE(ads->isPlayingAD);
    EXPECT_EQ(CountLog(world, "WinPanel::DoubleMoney"), 1u);
    EXPECT_EQ(PlayPanel::GetInstance()->A, 0);
    auto complete = eng::sdk::Analytics::Get().EventsNamed("reward_video_complete");
    ASSERT_EQ(complete.size(), 1u);
    EXPECT_EQ(Param(complete[0], "video_type"), "multiple_reward");
}

TEST(ADManagerCycle, TheThreeCardGrantAndTheButtonRule) {
    eng::test::World world(AdsMode("scripted"));
    auto* ads = BuildAdScene();
    world.RunFor(2.0, 0.1);
    auto* hud = PlayPanel::GetInstance();
    hud->isShowFunction = true;
    // Level 3 is reached and the player is in no offer cohort: the button's rule holds.
    auto& marks = LevelDate::GetInstance()->levelStarMark;
    marks.Clear();
    for (int i = 0; i < 5; ++i) marks.Add(0);
    PlayerInfo::GetInstance()->_IOSCA22300 = PlayerInfo::GetInstance()->_Google_CA_GB_22600 = false;
    ads->rewardVideoType = RewardVideoType::add3_button;
    ads->isADFinishCallBack = true;
    ads->ADFinishCallBack();
    EXPECT_EQ(CountLog(world, "PropCtrl::AddCard(3)"), 1u);
    EXPECT_EQ(CountLog(world, "Model::ClearRemoveCard"), 0u);  // no board model in this scene
    EXPECT_FALSE(hud->isShowFunction);
    EXPECT_EQ(hud->A, 1);
    EXPECT_EQ(PlayerInfo::GetInstance()->levelFlurry.add3, 1);
    EXPECT_TRUE(Ctrl::GetInstance()->MyGameManager->add3Used);
    EXPECT_FALSE(ads->isADFinishCallBack);
    // A video is still loaded (none was shown): the button shows.
    EXPECT_FALSE(ads->thereIsNoAds);
    EXPECT_TRUE(hud->add3Btn->ActiveSelf());

    // none and values outside the table grant nothing.
    for (int v : {0, 16, -1}) {
        ads->rewardVideoType = static_cast<RewardVideoType>(v);
        ads->ADFinishCallBack();
    }
    EXPECT_EQ(hud->A, 1);
    EXPECT_EQ(eng::sdk::Analytics::Get().EventsNamed("reward_video_complete").size(), 4u);
}

TEST(ADManagerCycle, EachKindReachesItsPanelsGrant) {
    eng::test::World world(AdsMode("dummy"));
    auto* ads = BuildAdScene();
    // Panels that pay a grant; the win screen is found on its own.
    const std::vector<std::pair<RewardVideoType, std::string>> grants = {
        {RewardVideoType::free_coins, ""},  // the two coin videos: their grant raises the watch count
        {RewardVideoType::free_gift, "GiftPanel::GetGiftAfterAD"},
        {RewardVideoType::ticket_discount, "ADPanel::OpenDiscount"},
        {RewardVideoType::multiple_reward, "WinPanel::DoubleMoney"},
        {RewardVideoType::harvest_speedup, "Harvest2Panel::HarvestSpeedUp"},
        {RewardVideoType::mysterious_gift, "MysteriousGiftPanel::CollectBtnClick"},
        {RewardVideoType::addcard_dlg, "GetPropPanel::GetPropAfterAD"},
        {RewardVideoType::checking_dlg, "SignInPanel::GetDoubleCollect: no day to double"},  // nothing collectable here
        {RewardVideoType::moreDlg, "MoreDlgPanel::GetDlg"},
        {RewardVideoType::more_pick_btn, "CollectPanel::OneMorePick"},
        {RewardVideoType::download_data, "FaceBookPanel::SureDownLoadData"},
        {RewardVideoType::powerups, "EntrancePanel::RandomRewardByAD"},
        {RewardVideoType::store_page, ""},
        {RewardVideoType::barn, "BarnPanel::GetCoin_AD"},
    };
    auto panels = eng::GameObject::Create("Panels");
    panels->AddComponent<Multi_FuncPanel>();
    panels->AddComponent<GiftPanel>();
    panels->AddComponent<ADPanel>();
    panels->AddComponent<Harvest2Panel>();
    auto gift = panels->AddComponent<MysteriousGiftPanel>();
    panels->AddComponent<GetPropPanel>();
    panels->AddComponent<SignInPanel>();
    panels->AddComponent<MoreDlgPanel>();
    panels->AddComponent<CollectPanel>();
    panels->AddComponent<FaceBookPanel>();
    panels->AddComponent<EntrancePanel>();
    panels->AddComponent<PurchasePanel>();
    panels->AddComponent<BarnPanel>();
    for (auto& [type, line] : grants) {
        SCOPED_TRACE(line);
        const int watched = TaskDate::GetInstance()->WatchVideoCount();
        ads->rewardVideoType = type;
        ads->ADFinishCallBack();
        if (line.empty()) EXPECT_EQ(TaskDate::GetInstance()->WatchVideoCount(), watched + 1);
        else EXPECT_EQ(CountLog(world, line), 1u);
    }
    EXPECT_TRUE(gift->isWatchAD);
}

TEST(ADManagerCycle, AClickDuringTheVideoIsReportedOnTheNextFrame) {
    eng::test::World world(AdsMode("scripted"));
    auto* ads = BuildAdScene();
    world.RunFor(2.0, 0.1);
    ads->rewardVideoType = RewardVideoType::free_coins;
    ASSERT_TRUE(ads->showRewardAd());
    RaiseInNextFrame(world, {{AdKind::Reward, "onClick"}});
    world.Step(0.1);
    EXPECT_TRUE(eng::sdk::Analytics::Get().EventsNamed("reward_video_click").empty());
    world.Step(0.1);
    auto clicks = eng::sdk::Analytics::Get().EventsNamed("reward_video_click");
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(Param(clicks[0], "video_type"), "free_coins");
    auto social = world.Sdk().Social().AppEvents();
    ASSERT_FALSE(social.empty());
    EXPECT_EQ(social.back().name, eng::sdk::AppEventName::AdClick);
    EXPECT_EQ(social.back().params.at(eng::sdk::AppEventParameterName::AdType), "rewarded");
}

TEST(ADManagerLifetime, AMainSceneReloadRestartsTheClientAndDropsTheOldWork) {
    eng::test::World world(AdsMode("scripted"));
    eng::SceneManager::Register("adScene", [] { BuildAdScene(); });
    eng::SceneManager::LoadScene("adScene");
    world.RunFor(2.0, 0.1);
    auto* ads = Ctrl::GetInstance()->adManager.Get();
    ASSERT_TRUE(ads);
    ASSERT_FALSE(ads->thereIsNoAds);
    ads->rewardVideoType = RewardVideoType::add3_button;
    ASSERT_TRUE(ads->showRewardAd());
    ads->canShowInter = true;
    world.Step(0.1);

    // The library reports the reward and the dismissal in the frame the scene
    // goes, before the handed-over end of the cycle runs.
    RaiseInNextFrame(world, {{AdKind::Reward, "onFinishWithReward"}, {AdKind::Reward, "onDismiss"}});
    eng::SceneManager::LoadScene("adScene");
    world.Step(0.1);
    world.RunFor(2.0, 0.1);

    auto life = world.Sdk().Ads().Lifecycle();
    auto destroyed = std::find(life.begin(), life.end(), "onDestroy");
    ASSERT_NE(destroyed, life.end());
    EXPECT_EQ(std::vector<std::string>(life.begin(), destroyed + 1).back(), "onDestroy");
    EXPECT_NE(std::find(destroyed, life.end(), "onCreate"), life.end());  // the new client started
    auto successes = AdCallbacks(AdKind::Reward);
    EXPECT_EQ(std::count(successes.begin(), successes.end(), "onSuccess"), 2);

    auto* fresh = Ctrl::GetInstance()->adManager.Get();
    ASSERT_TRUE(fresh);
    EXPECT_FALSE(fresh->canShowInter);  // a new component
    EXPECT_FALSE(fresh->isPlayingAD);
    EXPECT_FALSE(fresh->isADFinishCallBack);
    EXPECT_FALSE(fresh->thereIsNoAds);
    EXPECT_TRUE(Ctrl::GetInstance()->Control());
    EXPECT_EQ(CountLog(world, "PropCtrl::AddCard(3)"), 0u);
    EXPECT_EQ(testing::ErrorLines(world), 0u);
}

TEST(ADManagerLifetime, QuittingDuringAVideoReturns) {
    eng::test::World world(AdsMode("scripted"));
    auto* ads = BuildAdScene();
    world.RunFor(2.0, 0.1);
    ads->rewardVideoType = RewardVideoType::barn;
    ASSERT_TRUE(ads->showRewardAd());
    world.Step(0.1);
    auto& lib = world.Sdk().Ads();
    world.Quit();
    auto life = lib.Lifecycle();
    ASSERT_GE(life.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(life.end() - 3, life.end()), (std::vector<std::string>{"onPause", "onStop", "onDestroy"}));
}

}  // namespace
}  // namespace game
