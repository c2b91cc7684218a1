#pragma once
// The one analytics funnel: play, ad, purchase, attribution and experiment
// events. Every value is text. Until the service's start-up check succeeds
// (FirebaseInit::IsOK) events are held, each with the values of its own call,
// and go out in order on the first frame the service is ready.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace game {

enum class BasketType : int;

class AnalyticsManager : public eng::Behaviour {
public:
    using Params = std::vector<std::pair<std::string, std::string>>;

    // The registered instance; a bare one is created and kept when none is.
    static AnalyticsManager* GetInstance();

    // Ad events; "level" is "map" while the map hub counts as shown.
    void SendRewardVideoBtnClick(const std::string& label);
    void SendReward_Btn_Not_Show(const std::string& label);
    void SendRewardVideoPlay(const std::string& videoType);
    void SendRewardVideoClick(const std::string& videoType);
    void SendRewardVideoComplete(const std::string& videoType);
    // The experiment events; nothing without an experiment group.
    void RewardVideoPlayExperiment();
    void SendInterPlay();
    void GameStateExperiment();

    // Called whenever a level is left: the level's statistics, then the experiment event.
    void SendFlurry();
    void SendGameState2();
    void SendGameState2FFLevel();

    void RubyRushEnds(int rank);
    void PurchaseSucceed(const std::string& transactionId);
    void FirstPurchaseAttribution();
    void PurchaseAttributionChanged();
    void OfferwallAttribution();
    void OfferwallAttributionChanged();
    void Attribution_platform(const std::string& platform);
    // Kept for the basket panel's calls; they send nothing.
    void FarmMasterReady(BasketType basketType, int stars);
    void FarmMasterReplay(BasketType basketType, int stars);

    void FireBaseLog(const std::string& eventName);
    void FireBaseLog(const std::string& eventName, const Params& params);

    // Held events: one pending list with one per-frame readiness check. After
    // a failed start-up check at most this many stay, the oldest dropped first.
    static constexpr size_t kMaxHeldAfterFailure = 500;
    static size_t HeldCount();
    static bool HasReadinessCheck();

    void Awake() override;
    void OnDestroy() override;

private:
    Params VideoParams(const std::string& videoType) const;
    Params LevelStatistics(Params first) const;

    static eng::Ref<AnalyticsManager> instance;
};

// The "level" parameter: "map" on the map hub, else the current level.
std::string AnalyticsLevelText();

}  // namespace game
