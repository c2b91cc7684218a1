#include "game/services/AnalyticsManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/sdk/Analytics.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/farm/FertileFieldCtrl.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/MyGameManager.h"
#include "game/services/FirebaseInit.h"
#include "game/services/ServicesRunState.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MyUIManager.h"

namespace game {

eng::Ref<AnalyticsManager> AnalyticsManager::instance;

AnalyticsManager* AnalyticsManager::GetInstance() {
    if (!instance) instance = eng::GameObject::Create("AnalyticsManager")->AddComponent<AnalyticsManager>();
    return instance.Get();
}

void AnalyticsManager::Awake() { instance = this; }

void AnalyticsManager::OnDestroy() {
    if (instance == this) instance.Reset();
}

std::string AnalyticsLevelText() {
    auto ui = MyUIManager::GetInstance();
    if (!ui->mainPanel || ui->mainPanel->isActiving) return "map";
    return std::to_string(LevelManager::getinstance()->currentLevel);
}

// ---- sending and held events ----

namespace {

void Log(const HeldAnalyticsEvent& e) {
    auto& service = eng::sdk::Analytics::Get();
    if (e.bare)
        service.LogEvent(e.name);
    else
        service.LogEvent(e.name, e.params);
}

// The one per-frame check: on the first ready frame every held event goes
// out in the order it was raised.
void EnsureReadinessCheck(ServicesRunState& state) {
    if (state.readinessCheck.IsRun()) return;
    state.readinessCheck = DelayManager::UpdateCallBack([](float, bool done) {
        auto& s = ServicesRunState::Get();
        if (!done) return s.analyticsOK;
        auto events = std::move(s.held);
        s.held.clear();
        for (auto& e : events) Log(e);
        return true;
    });
}

void Send(HeldAnalyticsEvent e) {
    auto& state = ServicesRunState::Get();
    if (state.analyticsOK && state.held.empty()) {
        Log(e);
        return;
    }
    state.held.push_back(std::move(e));
    if (state.analyticsFailed) TrimHeldAnalyticsEvents(state);
    EnsureReadinessCheck(state);
}

std::string Group() { return PlayerInfo::GetInstance()->Exp_inter21Group_new(); }

}  // namespace

void TrimHeldAnalyticsEvents(ServicesRunState& state) {
    if (state.held.size() <= AnalyticsManager::kMaxHeldAfterFailure) return;
    while (state.held.size() > AnalyticsManager::kMaxHeldAfterFailure) state.held.pop_front();
    if (!state.heldDropWarned) {
        state.heldDropWarned = true;
        eng::Log::Warning("Analytics unavailable: only the newest " +
                          std::to_string(AnalyticsManager::kMaxHeldAfterFailure) + " held events are kept");
    }
}

size_t AnalyticsManager::HeldCount() { return ServicesRunState::Get().held.size(); }

bool AnalyticsManager::HasReadinessCheck() { return ServicesRunState::Get().readinessCheck.IsRun(); }

void AnalyticsManager::FireBaseLog(const std::string& eventName) { Send({eventName, {}, true}); }

void AnalyticsManager::FireBaseLog(const std::string& eventName, const Params& params) {
    Send({eventName, params, false});
}

// ---- the operations ----

AnalyticsManager::Params AnalyticsManager::VideoParams(const std::string& videoType) const {
    return {{"video_type", videoType},
            {"level", AnalyticsLevelText()},
            {"max_level", std::to_string(LevelDate::GetInstance()->OpenLevelCount())}};
}

void AnalyticsManager::SendRewardVideoBtnClick(const std::string& label) {
    FireBaseLog("reward_video_btn_click", VideoParams(label));
}

void AnalyticsManager::SendReward_Btn_Not_Show(const std::string& label) {
    FireBaseLog("reward_btn_not_show", {{"video_type", label}});
}

void AnalyticsManager::SendRewardVideoPlay(const std::string& videoType) {
    FireBaseLog("reward_video_play", VideoParams(videoType));
}

void AnalyticsManager::SendRewardVideoClick(const std::string& videoType) {
    FireBaseLog("reward_video_click", VideoParams(videoType));
}

void AnalyticsManager::SendRewardVideoComplete(const std::string& videoType) {
    FireBaseLog("reward_video_complete", VideoParams(videoType));
}

void AnalyticsManager::RewardVideoPlayExperiment() {
    if (auto g = Group(); !g.empty()) FireBaseLog("exp_inter21_2_" + g + "_reward");
}

void AnalyticsManager::SendInterPlay() {
    if (auto g = Group(); !g.empty()) FireBaseLog("exp_inter21_2_" + g + "_inter");
}

void AnalyticsManager::GameStateExperiment() {
    if (auto g = Group(); !g.empty()) FireBaseLog("exp_inter21_2_" + g + "_game");
}

void AnalyticsManager::SendFlurry() {
    if (MyGameManager::GetInstance()->isFertileFieldMode)
        SendGameState2FFLevel();
    else
        SendGameState2();
    GameStateExperiment();
}

AnalyticsManager::Params AnalyticsManager::LevelStatistics(Params first) const {
    const auto& f = PlayerInfo::GetInstance()->levelFlurry;
    for (auto& [name, value] : std::initializer_list<std::pair<const char*, int>>{
             {"add3", f.add3}, {"win", f.win}, {"Undo", f.Undo}, {"wild", f.wild}, {"add5", f.add5},
             {"left_hands", f.left_hands}, {"left_cards", f.left_cards}, {"left_cards_first", f.left_cards_first}})
        first.emplace_back(name, std::to_string(value));
    return first;
}

void AnalyticsManager::SendGameState2() {
    FireBaseLog("game_state_2",
                LevelStatistics({{"level", "level_" + std::to_string(LevelManager::getinstance()->currentLevel)}}));
}

void AnalyticsManager::SendGameState2FFLevel() {
    auto& level = FertileFieldCtrl::GetInstance()->currentFFLevel;
    int id = level ? level->ID : 0;
    FireBaseLog("game_state_2", LevelStatistics({{"ff_level", "ff_level_" + std::to_string(id)}}));
}

void AnalyticsManager::RubyRushEnds(int rank) { FireBaseLog("ruby_rush_ends", {{"rank", std::to_string(rank)}}); }

void AnalyticsManager::PurchaseSucceed(const std::string& transactionId) {
    FireBaseLog("purchase_succeed", {{"transactionId", transactionId}});
}

void AnalyticsManager::FirstPurchaseAttribution() {
    FireBaseLog("first_purchase_attribution", {{"para_1", PlayerInfo::GetInstance()->IsIAPUser() > 0 ? "yes" : "no"}});
}

void AnalyticsManager::PurchaseAttributionChanged() {
    FireBaseLog("purchase_attribution_changed",
                {{"para_1", PlayerInfo::GetInstance()->IsIAPUser() > 0 ? "no2yes" : "yes2no"}});
}

void AnalyticsManager::OfferwallAttribution() {
    FireBaseLog("offerwall_attribution",
                {{"para_1", PlayerInfo::GetInstance()->IsOfferwallUser() > 0 ? "yes" : "no"}});
}

void AnalyticsManager::OfferwallAttributionChanged() {
    FireBaseLog("offerwall_attribution_changed",
                {{"para_1", PlayerInfo::GetInstance()->IsOfferwallUser() > 0 ? "no2yes" : "yes2no"}});
}

void AnalyticsManager::Attribution_platform(const std::string& platform) {
    FireBaseLog("attribution_platform", {{"para_1", platform}});
}

void AnalyticsManager::FarmMasterReady(BasketType, int) {}

void AnalyticsManager::FarmMasterReplay(BasketType, int) {}

}  // namespace game
