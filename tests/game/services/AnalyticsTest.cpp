// The analytics funnel: every operation's name and parameters, the "level"
// parameter, the experiment events, held events until the service is ready,
// and the social SDK's ad events.
#include <functional>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/sdk/Social.h"
#include "game/core/DelayManager.h"
#include "game/farm/FertileFieldCtrl.h"
#include "game/play/flow/MyGameManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/FBEvent.h"
#include "game/ui/PlayPanel.h"
#include "tests/game/services/ServicesWorld.h"

namespace {

using eng::sdk::DependencyStatus;
using game::AnalyticsManager;
using servicestest::Params;
using servicestest::ServicesWorld;

// Looks the manager up at each call, so no test keeps a pointer to it from one world to the next.
AnalyticsManager& AM() { return *AnalyticsManager::GetInstance(); }

// Starts each test with the service marked ready and a level being played, so events reach the
// recorder at once with known level values. Tests of held events use a bare world instead, as they
// need the service not yet ready.
class Analytics : public ::testing::Test {
protected:
    ServicesWorld w;
    void SetUp() override {
        game::FirebaseInit::IsOK(true);
        w.Levels()->levelStarMark.Clear();
        // Marks 0 to 11 are won and mark 12 is open with no star, so 13 levels are open and
        // max_level is sent as 13. The -1 entries do not count.
        for (int i = 0; i < 30; ++i) w.Levels()->levelStarMark.Add(i < 12 ? 3 : i == 12 ? 0 : -1);  // 13 open levels
        w.InLevel(12);
    }
    // Needs at least one recorded event, so callers send or count first.
    const eng::sdk::AnalyticsEvent& Last() { return w.Analytics().Events().back(); }
};

TEST_F(Analytics, EachOperationSendsItsNameAndParametersInOrder) {
    auto* player = w.Player();
    // The two flags drive the attribution rows: 1 is sent as yes and as a change no2yes, -1 as no
    // and yes2no.
    player->IsIAPUser(1);
    player->IsOfferwallUser(-1);
    // The four rewarded video events share these parameters, whose order is part of the check.
    const Params video = {{"video_type", "free_coins"}, {"level", "12"}, {"max_level", "13"}};
    struct Row {
        std::function<void()> call;
        std::string name;
        Params params;
    };
    // The rows store calls and not results, so nothing is sent while the table is built. The
    // custom event passes b before a to show that the caller's order is kept and not sorted.
    const std::vector<Row> rows = {
        {[] { AM().SendRewardVideoBtnClick("free_coins"); }, "reward_video_btn_click", video},
        {[] { AM().SendReward_Btn_Not_Show("checking_dlg"); }, "reward_btn_not_show", {{"video_type", "checking_dlg"}}},
        {[] { AM().SendRewardVideoPlay("free_coins"); }, "reward_video_play", video},
        {[] { AM().SendRewardVideoClick("free_coins"); }, "reward_video_click", video},
        {[] { AM().SendRewardVideoComplete("free_coins"); }, "reward_video_complete", video},
        {[] { AM().RubyRushEnds(-3); }, "ruby_rush_ends", {{"rank", "-3"}}},
        {[] { AM().PurchaseSucceed("GPA.3312-7789-0456-12345"); }, "purchase_succeed",
         {{"transactionId", "GPA.3312-7789-0456-12345"}}},
        {[] { AM().FirstPurchaseAttribution(); }, "first_purchase_attribution", {{"para_1", "yes"}}},
        {[] { AM().PurchaseAttributionChanged(); }, "purchase_attribution_changed", {{"para_1", "no2yes"}}},
        {[] { AM().OfferwallAttribution(); }, "offerwall_attribution", {{"para_1", "no"}}},
        {[] { AM().OfferwallAttributionChanged(); }, "offerwall_attribution_changed", {{"para_1", "yes2no"}}},
        {[] { AM().Attribution_platform("Google Ads"); }, "attribution_platform", {{"para_1", "Google Ads"}}},
        {[] { AM().FireBaseLog("custom", {{"b", "2"}, {"a", "1"}}); }, "custom", {{"b", "2"}, {"a", "1"}}},
        {[] { AM().FireBaseLog("bare"); }, "bare", {}},
    };
    for (auto& row : rows) {
        size_t before = w.Analytics().Events().size();
        row.call();
        // Asking for exactly one more event also guarantees that the last one belongs to this row.
        ASSERT_EQ(w.Analytics().Events().size(), before + 1) << row.name;
        EXPECT_EQ(Last().name, row.name);
        EXPECT_EQ(Last().params, row.params) << row.name;
    }
    // The log names the event and its parameters, never a value.
    EXPECT_EQ(w.LogsContaining("purchase_succeed (transactionId)"), 1);
    // The transaction id was sent as a parameter value a few rows earlier, so it would appear here
    // if the log printed values.
    EXPECT_EQ(w.LogsContaining("GPA.3312"), 0);

    // The farm-master operations send nothing for any basket type.
    size_t before = w.Analytics().Events().size();
    // The count is compared after all six types, so a single event from any of them would fail the
    // test.
    for (int type = 0; type <= 5; ++type) {
        AM().FarmMasterReady(static_cast<game::BasketType>(type), 3);
        AM().FarmMasterReplay(static_cast<game::BasketType>(type), 0);
    }
    EXPECT_EQ(w.Analytics().Events().size(), before);
}

TEST_F(Analytics, LevelIsMapWhileTheMapHubIsShownAndTheHudOpensTheLevelNumberOneSecondLater) {
    // The level is still 12 from the setup, but the shown map takes precedence over it.
    w.Map().isActiving = true;
    AM().SendRewardVideoPlay("free_coins");
    EXPECT_EQ(Last().params[1], (std::pair<std::string, std::string>{"level", "map"}));

    // The HUD's own opening clears the map flag after 1 s.
    auto* hud = game::PlayPanel::GetInstance();
    game::LevelManager::getinstance()->currentLevel = 7;
    hud->OpenForLevel();
    // The two waits straddle the one-second delay: at 0.9 s the parameter is still map, and at 1.1
    // s it is the number of the level that was opened.
    w.world.RunFor(0.9);
    AM().SendRewardVideoPlay("free_coins");
    EXPECT_EQ(Last().params[1].second, "map");
    w.world.RunFor(0.2);
    AM().SendRewardVideoPlay("free_coins");
    EXPECT_EQ(Last().params[1].second, "7");
}

TEST_F(Analytics, GameStateCarriesTheLevelAndTheEightStatisticsThenTheGroupEvent) {
    auto& f = w.Player()->levelFlurry;
    // All statistics are reset first, so nothing remains from the setup.
    f = {};
    f.add3 = 1, f.win = -1, f.Undo = 1, f.wild = 0, f.add5 = 1, f.left_hands = 0, f.left_cards = 9,
    f.left_cards_first = 11;
    AM().SendFlurry();
    // The event list has to hold this one name, which also proves that a player without a group
    // sends no experiment event.
    ASSERT_EQ(w.EventNames(), (std::vector<std::string>{"game_state_2"}));  // no group: no experiment event
    EXPECT_EQ(Last().params, (Params{{"level", "level_12"},
                                     {"add3", "1"},
                                     {"win", "-1"},
                                     {"Undo", "1"},
                                     {"wild", "0"},
                                     {"add5", "1"},
                                     {"left_hands", "0"},
                                     {"left_cards", "9"},
                                     {"left_cards_first", "11"}}));

    // A fertile-field level: "ff_level" in place of "level"; group "S" adds its event.
    w.Player()->Exp_inter21Group_new("S");
    game::MyGameManager::GetInstance()->isFertileFieldMode = true;
    auto ff = eng::GameObject::Create("FF")->AddComponent<game::FFLevel>();
    ff->ID = 17;
    game::FertileFieldCtrl::GetInstance()->currentFFLevel = ff;
    // The name check below covers all recorded events, so the first send has to be dropped.
    w.Analytics().ClearEvents();
    AM().SendFlurry();
    ASSERT_EQ(w.EventNames(), (std::vector<std::string>{"game_state_2", "exp_inter21_2_S_game"}));
    auto state = w.Events("game_state_2")[0].params;
    EXPECT_EQ(state[0], (std::pair<std::string, std::string>{"ff_level", "ff_level_17"}));
    for (auto& [name, value] : state) EXPECT_NE(name, "level");
    // Nine entries are the field level plus the eight statistics; with the loop above this shows
    // that ff_level replaces level instead of joining it.
    EXPECT_EQ(state.size(), 9u);
}

TEST_F(Analytics, ExperimentEventsOnlyWithAGroup) {
    // The group becomes part of each event name, as in exp_inter21_2_A_reward. Without one the
    // same three calls send nothing.
    for (std::string group : {"", "A"}) {
        w.Player()->Exp_inter21Group_new(group);
        w.Analytics().ClearEvents();
        AM().RewardVideoPlayExperiment();
        AM().SendInterPlay();
        AM().GameStateExperiment();
        if (group.empty())
            EXPECT_TRUE(w.Analytics().Events().empty());
        else
            EXPECT_EQ(w.EventNames(), (std::vector<std::string>{"exp_inter21_2_A_reward", "exp_inter21_2_A_inter",
                                                                "exp_inter21_2_A_game"}));
    }
}

TEST(AnalyticsHeld, EventsBeforeReadinessGoOutOnTheFirstReadyFrameInOrderWithTheirOwnValues) {
    ServicesWorld w;
    // The answer is scripted before the component that asks for it is created.
    w.Analytics().ScriptDependencies(DependencyStatus::Available, 0.5);  // 30 frames
    eng::GameObject::Create("FirebaseInit")->AddComponent<game::FirebaseInit>();
    w.world.Step();
    EXPECT_EQ(w.Analytics().LogLevel(), "Debug");

    w.Map().isActiving = true;
    AM().SendRewardVideoPlay("free_coins");
    // Changing the level between the two sends separates the moment of the call from the moment of
    // sending. If the values were read at release, the first event would say 4 instead of map.
    w.InLevel(4);
    AM().SendRewardVideoPlay("add3_button");
    EXPECT_EQ(AnalyticsManager::HeldCount(), 2u);
    ASSERT_TRUE(w.world.RunUntil([] { return game::FirebaseInit::IsOK(); }, 2));
    // Both events must carry the frame in which readiness was first seen, so the queue is emptied
    // in one go and not one event per frame.
    const int readyFrame = eng::Time::FrameCount();
    auto events = w.Events("reward_video_play");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].params[0].second, "free_coins");
    EXPECT_EQ(events[0].params[1].second, "map");
    EXPECT_EQ(events[1].params[1].second, "4");
    EXPECT_EQ(events[0].frame, readyFrame);
    EXPECT_EQ(events[1].frame, readyFrame);
    EXPECT_EQ(AnalyticsManager::HeldCount(), 0u);
    EXPECT_EQ(w.LogsContaining("Analytics service ready"), 1);

    // Once ready, events go out at once.
    AM().FireBaseLog("later");
    EXPECT_EQ(w.Analytics().Events().back().name, "later");
}

TEST(AnalyticsHeld, AFailedServiceKeepsOneCheckAndTheNewest500Events) {
    ServicesWorld w;
    w.Analytics().ScriptDependencies(DependencyStatus::UnavailableOther);
    eng::GameObject::Create("FirebaseInit")->AddComponent<game::FirebaseInit>();
    // This event is held before the failure is known, so it is the oldest in the queue when the
    // limit applies.
    AM().FireBaseLog("before_failure");
    w.world.StepFrames(3);
    EXPECT_FALSE(game::FirebaseInit::IsOK());
    EXPECT_EQ(w.LogsContaining("UnavailableOther"), 1);
    // The delay manager's slot count is taken before the flood. If each held event started its own
    // check, the count would grow with the 10000 calls.
    const size_t slots = game::DelayManager::Instance()->SlotCount();
    for (int i = 0; i < 10000; ++i) AM().FireBaseLog("e", {{"i", std::to_string(i)}});
    w.world.StepFrames(5);
    // Of the 10001 events held in total, the oldest are dropped until the limit is met.
    EXPECT_EQ(AnalyticsManager::HeldCount(), AnalyticsManager::kMaxHeldAfterFailure);
    EXPECT_TRUE(AnalyticsManager::HasReadinessCheck());
    EXPECT_EQ(game::DelayManager::Instance()->SlotCount(), slots);
    // The notice about keeping events is logged once and not again for each one dropped.
    EXPECT_EQ(w.LogsContaining("held events are kept"), 1);
    EXPECT_TRUE(w.Analytics().Events().empty());

    // Should the service come round after all, the newest 500 go out in order.
    game::FirebaseInit::IsOK(true);
    w.world.StepFrames(2);
    auto events = w.Events("e");
    ASSERT_EQ(events.size(), 500u);
    // With 10000 events numbered from 0 and 500 kept, the first survivor is 10000 - 500 = 9500.
    // Filling all 500 places with these also means that before_failure was dropped.
    EXPECT_EQ(events.front().params[0].second, "9500");
    EXPECT_EQ(events.back().params[0].second, "9999");
}

TEST(FBEvents, AdEventsCarryTheAdTypeOnlyWhileTheSdkIsInitialised) {
    ServicesWorld w;
    auto& social = w.world.Sdk().Social();
    // The call must do nothing when no component exists yet.
    game::FBEvent::LogAdImpressionEvent("rewarded");  // before the names are read
    eng::GameObject::Create("FBEvent")->AddComponent<game::FBEvent>();
    w.world.Step();
    game::FBEvent::LogAdImpressionEvent("rewarded");  // not initialised: dropped, not held
    EXPECT_TRUE(social.AppEvents().empty());

    social.Init(nullptr);
    w.world.StepFrames(2);
    ASSERT_TRUE(social.IsInitialized());
    // Checked after initialisation has finished: had the two early events been held like those of
    // the analytics manager, they would appear now.
    EXPECT_TRUE(social.AppEvents().empty());
    game::FBEvent::LogAdImpressionEvent("rewarded");
    game::FBEvent::LogAdClickEvent("rewarded");
    // Both entries are indexed below, so the count is asserted first.
    ASSERT_EQ(social.AppEvents().size(), 2u);
    EXPECT_EQ(social.AppEvents()[0].name, eng::sdk::AppEventName::AdImpression);
    EXPECT_EQ(social.AppEvents()[1].name, eng::sdk::AppEventName::AdClick);
    // The impression and the click differ only in name; the ad type is the one parameter of both.
    for (auto& e : social.AppEvents())
        EXPECT_EQ(e.params, (std::map<std::string, std::string>{{eng::sdk::AppEventParameterName::AdType, "rewarded"}}));
}

}  // namespace
