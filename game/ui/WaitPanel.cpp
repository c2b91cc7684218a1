/*
 * Decides what the player is offered after the last level of a map and carries out the choice.
 * JudgeIsShowWaitPanel opens the dialog through WAIT_PANEL_ACTIVE, which asks IsAllStar for the
 * state of the saved stars and shows one button with a matching text. The three buttons share
 * BtnClick, which closes the dialog and asks IsAllStar again, so the button and its action follow
 * the same rule without a stored state. The challenge star functions at the end do not use the
 * dialog: they turn a score fraction into stars for the win screen and the HUD.
 */
#include "game/ui/WaitPanel.h"

#include <algorithm>
#include <string>

#include "game/core/DelayManager.h"
#include "game/core/content/LoadAssetBundle.h"
#include "game/core/data/Date.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/TaskDate.h"
#include "game/farm/Basket.h"
#include "game/farm/CropMasterCtrl.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/rules/StreakBonus.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MaskPanel.h"
#include "game/ui/MyUIManager.h"
#include "game/ui/PlayPanel.h"
#include "game/ui/WinPanel.h"

namespace game {

namespace {
eng::Ref<WaitPanel> instance;

void Mask(bool on) {
    if (auto mask = MyUIManager::GetInstance()->maskPanel()) mask->MASK_PANEL_ACTIVE(on);
}

// A button that was never set is skipped, so a bare panel can still open.
void Show(const eng::Ref<eng::Button>& button, bool on) {
    if (button) button->GetGameObject()->SetActive(on);
}
}  // namespace

WaitPanel* WaitPanel::GetInstance() {
    if (instance) return instance.Get();
    if (auto made = MyUIManager::GetInstance()->GetPanel<WaitPanel>()) return made.Get();
    // Making the panel runs Awake, which sets instance, so it is tested again before a bare panel
    // is added.
    if (!instance) instance = eng::GameObject::Create("WaitPanel")->AddComponent<WaitPanel>();
    return instance.Get();
}

void WaitPanel::Awake() {
    instance = this;
    if (!waitPanel) waitPanel = GetComponent<eng::PanelAnimation>();
    isWait = TaskDate::GetInstance()->IsWait();
}

void WaitPanel::Start() {
    // The guard keeps a second call from adding each click handler twice.
    if (bound) return;
    bound = true;
    eng::Ref<WaitPanel> self(this);
    for (auto* button : {&moreStarBtn, &challengeBtn, &okBtn})
        if (*button)
            (*button)->onClick.Add([self] {
                if (self) self->BtnClick();
            });
}

void WaitPanel::OnDestroy() {
    // A panel that has been replaced as the instance leaves its successor in place.
    if (instance == this) instance.Reset();
}

// The scan goes on after a level below three stars, because a later level without stars still
// lowers the result to 0: marks 3, 2, 3 give 1, and 3, 2, 0 give 0.
int WaitPanel::IsAllStar() {
    const auto& marks = LevelDate::GetInstance()->levelStarMark;
    // The manifest's count may outgrow the saved list; only saved entries are read.
    const int count = std::min(LevelDate::LEVEL_COUNT, marks.Count());
    if (LevelDate::LEVEL_COUNT <= 0) return 2;
    int result = 2;
    for (int i = 0; i < count; ++i) {
        if (marks[i] <= 0) return 0;
        if (marks[i] < 3) result = 1;
    }
    return result;
}

std::pair<int, int> WaitPanel::MapLevels(int map) {
    if (map <= 1) return {1, 11};
    if (map == 2) return {12, 20};
    // Map 3 gives 20 and 30, map 4 gives 30 and 40.
    return {10 * map - 10, 10 * map};
}

void WaitPanel::WAIT_PANEL_ACTIVE(bool b) {
    setPanelActive(waitPanel, b, panelID);
    Mask(b);
    if (!b) {
        isActiving = false;
        return;
    }
    isWait = true;
    // Saved on opening and left set on closing; Awake reads it back into isWait.
    TaskDate::GetInstance()->IsWait(true);
    const int state = IsAllStar();
    Show(challengeBtn, state == 2);
    Show(moreStarBtn, state == 1);
    Show(okBtn, state == 0);
    if (content) {
        // Only the text for unwon levels takes numbers, and they are filled in before its key is
        // set.
        if (state == 0) {
            const auto [from, to] = MapLevels(Date::GetInstance()->MapNum());
            content->parameter[0] = std::to_string(from);
            content->parameter[1] = std::to_string(to);
        }
        content->Key(state == 2 ? "重复玩窗口文本2" : state == 1 ? "重复玩窗口文本1" : "完成场景窗口文本");
    }
    hubChallengeShown = LastLevelHasStars();
    isActiving = true;
}

bool WaitPanel::LastLevelHasStars() {
    // Read only when the manifest's count lies within the saved list.
    const auto& marks = LevelDate::GetInstance()->levelStarMark;
    // Levels count from 1 and the list from 0, so the last level is entry last - 1; the range
    // tests come first to keep that read inside the list.
    const int last = LevelDate::LEVEL_COUNT;
    return last >= 1 && last <= marks.Count() && marks[last - 1] >= 1;
}

bool WaitPanel::JudgeIsShowWaitPanel() {
    if (!LevelManager::getinstance()->IsMapLastLevel()) return false;
    ShowWaitPanel();
    return true;
}

void WaitPanel::BtnClick() {
    // Closing comes first, so the mask is lifted before the next flow starts.
    WAIT_PANEL_ACTIVE(false);
    MyGameManager* flow = MyGameManager::GetInstance();
    switch (IsAllStar()) {
        case 2:
            flow->ChallengeLevelBtnClick();
            break;
        case 1:
            flow->NextNoThreeStarLevel();
            break;
        default: {
            Basket* basket = CropMasterCtrl::currentBasket.Get();
            if (!basket) return;
            // startLevelIndex counts from 0, while GetMapNum is given a level number, hence the +
            // 1.
            const int map = LevelManager::GetMapNum(basket->startLevelIndex + 1);
            if (LoadAssetBundle::GetInstance()->IsAimSceneFilesCache(map)) {
                MyUIManager::GetInstance()->ChangeMap(map);
                // The callback captures nothing of this panel, so it does not depend on the dialog
                // still existing when the delay ends.
                DelayManager::DelayCallBack(6.f, [] { CropMasterCtrl::GetInstance()->LoadNextStartLevelIndexLevel(); });
            } else {
                // The next map's files are missing: the way on offers their download.
                LevelManager::getinstance()->LoadNextSceneLevel();
            }
            break;
        }
    }
}

void WaitPanel::OKBtnClick() { LevelManager::getinstance()->LoadNextSceneLevel(); }

// The thresholds change after level 60. A fraction of 0.75 earns two stars on level 60 but one on
// level 61, where the second star needs 0.754717; 0.4 earns none on level 60 and one on level 61.
int WaitPanel::ChallengeStars(int level, float percent) {
    const bool early = level <= 60;
    int stars = 0;
    if (percent >= (early ? 0.41666666f : 0.3773585f)) ++stars;
    if (percent >= (early ? 0.75f : 0.754717f)) ++stars;
    if (percent >= 1.0f) ++stars;
    return stars;
}

void WaitPanel::ChallengeStarHandle() {
    LevelManager* levels = LevelManager::getinstance();
    StreakBonus* streak = levels->streakBonus.Get();
    if (!streak) return;
    WinPanel* win = WinPanel::GetInstance();
    win->currentLevelStarCount = 0;
    win->currentLevelStarCount = ChallengeStars(levels->currentLevel, streak->MarkPercent());
    PlayPanel* hud = PlayPanel::GetInstance();
    // Star i lights when the count is above i, so two stars light the first two and turn the third
    // off.
    for (int i = 0; i < 3; ++i)
        if (hud->stars[static_cast<size_t>(i)])
            hud->stars[static_cast<size_t>(i)]->GetGameObject()->SetActive(win->currentLevelStarCount > i);
}

}  // namespace game
