#pragma once
// The analytics funnel: the ad events sent by the ad controller. Parameter
// values are text; "level" is "map" outside a level.
#include <string>

namespace game {

class AnalyticsManager {
public:
    // "reward_video_btn_click": a watch-video button with its label.
    static void SendRewardVideoBtnClick(const std::string& label);
    // "reward_video_play", "reward_video_click", "reward_video_complete" with the kind's name.
    static void SendRewardVideoPlay(const std::string& type);
    static void SendRewardVideoClick(const std::string& type);
    static void SendRewardVideoComplete(const std::string& type);
    // "exp_inter21_2_{group}_reward" and "exp_inter21_2_{group}_inter"; nothing without a group.
    static void RewardVideoPlayExperiment();
    static void SendInterPlay();
};

}  // namespace game
