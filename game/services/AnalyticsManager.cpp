/*
 * Sends ad events to the analytics service through two helpers. Video events carry the video type,
 * the current place and the number of open levels, all read at the moment of sending. Experiment
 * events have no parameters and put the player's group into the event name instead.
 */
#include "game/services/AnalyticsManager.h"

#include "engine/sdk/Analytics.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/play/flow/LevelManager.h"
#include "game/ui/PlayPanel.h"

namespace game {
namespace {

std::string LevelText() {
    // currentLevel is used only while the play panel is active; otherwise the text is "map".
    if (!PlayPanel::GetInstance()->isActiving) return "map";
    return std::to_string(LevelManager::getinstance()->currentLevel);
}

void SendVideoEvent(const std::string& name, const std::string& type) {
    eng::sdk::Analytics::Get().LogEvent(
        name, {{"video_type", type}, {"level", LevelText()}, {"max_level", std::to_string(LevelDate::GetInstance()->OpenLevelCount())}});
}

void SendExperiment(const std::string& suffix) {
    const std::string& group = PlayerInfo::GetInstance()->Exp_inter21Group_new();
    // A player without a group is outside the experiment. For group "A" and suffix "reward" the
    // name is "exp_inter21_2_A_reward".
    if (group.empty()) return;
    eng::sdk::Analytics::Get().LogEvent("exp_inter21_2_" + group + "_" + suffix);
}

}  // namespace

void AnalyticsManager::SendRewardVideoBtnClick(const std::string& label) { SendVideoEvent("reward_video_btn_click", label); }
void AnalyticsManager::SendRewardVideoPlay(const std::string& type) { SendVideoEvent("reward_video_play", type); }
void AnalyticsManager::SendRewardVideoClick(const std::string& type) { SendVideoEvent("reward_video_click", type); }
void AnalyticsManager::SendRewardVideoComplete(const std::string& type) { SendVideoEvent("reward_video_complete", type); }
void AnalyticsManager::RewardVideoPlayExperiment() { SendExperiment("reward"); }
void AnalyticsManager::SendInterPlay() { SendExperiment("inter"); }

}  // namespace game
