#include "game/play/map/Level.h"

#include "engine/core/GameObject.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/rules/StreakBonus.h"
#include "game/ui/PlayPanel.h"
#include "game/ui/ScoreProgressBar.h"
#include "game/ui/WinPanel.h"

namespace game {

void Level::GetStar() {
    LevelManager* levels = LevelManager::getinstance();
    StreakBonus* streak = levels->streakBonus.Get();
    starCount = 0;
    const float p = streak ? streak->MarkPercent() : 0.f;
    // The thresholds are single-precision: 5/12 and 0.75 up to level 60, 20/53 and 40/53 above.
    const bool low = levels->currentLevel <= 60;
    const float one = low ? 0.41666666f : 0.3773585f;
    const float two = low ? 0.75f : 0.754717f;
    if (p >= one) ++starCount;
    if (p >= two) ++starCount;
    if (p >= 1.0f) ++starCount;
    WinPanel::GetInstance()->currentLevelStarCount = starCount;
    for (int i = 0; i < 3; ++i)
        if (stars[static_cast<size_t>(i)]) stars[static_cast<size_t>(i)]->GetGameObject()->SetActive(starMark > i);

    PlayPanel* panel = PlayPanel::GetInstance();
    Level* current = levels->currentLevelObj.Get();
    const int c = current ? current->starCount : starCount;
    for (int i = 0; i < 3; ++i)
        if (auto& s = panel->stars[static_cast<size_t>(i)]) s->GetGameObject()->SetActive(c > i);

    if (levels->currentLevel <= 20 || !panel->upgradeBar) return;
    ScoreProgressBar& bonus = *panel->upgradeBar;
    if (bonus.scoreAward == ScoreAward::None && c >= 3 && !MyGameManager::GetInstance()->isWin)
        bonus.UpgradeBar();
    else if (c >= 3 && bonus.isOpen)
        bonus.UpdateBarValue();
    else if (c <= 2 && bonus.isOpen)
        bonus.RewindSmooth();
}

void Level::TryRefreshMapStar() {
    for (int i = 0; i < 3; ++i)
        if (stars[static_cast<size_t>(i)]) stars[static_cast<size_t>(i)]->GetGameObject()->SetActive(starMark > i);
}

void Level::LoadLevel() { LevelManager::getinstance()->LoadMapLevel(levelId); }

}  // namespace game
