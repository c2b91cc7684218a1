// The play panel's ladder and reward-level displays.
#include <cmath>
#include <string>

#include "engine/math/Num.h"
#include "game/core/data/LevelDate.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/play/flow/MyGameManager.h"
#include "game/ui/PlayPanel.h"

namespace game {

namespace {

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

// The count is kept in rewardCoinsShown even when there is no label to write it to.
void PlayPanel::UpdateRewardCoin(int n) {
    rewardCoinsShown = n;
    if (rewardCoinText) rewardCoinText->text = "× " + std::to_string(n);
}

void PlayPanel::UpdateRewardTime() {
    if (!rewardTimeText) return;
    // Reward type 0 has no countdown, so the label shows the localized word instead of a time.
    if (LevelDate::GetInstance()->RewardType() == 0) {
        rewardTimeText->text = LocalizationManager::GetInstance()->GetValue("Unlimited");
        return;
    }
    const float left = MyGameManager::GetInstance()->rewardTimes;
    // Rounds up so that a started second still counts: 59.2 left gives 60 and reads "01:00".
    // Values below zero are clamped, so the label stops at "00:00".
    const int seconds = std::max(0, eng::num::CeilToInt(left));
    rewardTimeText->text = TwoDigits(seconds / 60) + ":" + TwoDigits(seconds % 60);
}

void PlayPanel::SetRewardTimeColorRed(bool set) {
    if (rewardTimeText) rewardTimeText->color = set ? eng::Color{1, 0, 0, 1} : eng::Color::White();
}

// A call while the leaves are still playing does not restart them.
void PlayPanel::PlayLeavesPS() {
    if (leavesPS && !leavesPS->IsPlaying()) leavesPS->Play();
}

}  // namespace game
