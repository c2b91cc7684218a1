// The ways out of the win screen. Each opening is left once: the first of
// BtnClick, OKBtnClick, NextBtnClick2 and EndFF_level marks it, so the back
// key, a late prize flight or a resumed double cannot queue the after-level
// popups a second time.
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTweens.h"
#include "game/collections/AlbumCtrl.h"
#include "game/core/data/Date.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/TaskDate.h"
#include "game/events/MissionManager.h"
#include "game/events/PassPanel.h"
#include "game/farm/CropManager.h"
#include "game/farm/FertileFieldCtrl.h"
#include "game/farm/Harvest2Panel.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/map/Level.h"
#include "game/shop/FirstPurPanel.h"
#include "game/ui/EventQueue.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MyUIManager.h"
#include "game/ui/PlayPanel.h"
#include "game/ui/ScoreProgressBar.h"
#include "game/ui/TopCanvas.h"
#include "game/ui/WinPanel.h"

namespace game {

namespace {

// Takes the player from the win screen back to the map or field. A collect or replay tap enters
// GetBonebonusAndOperation, which first flies the bonus bar's prize when the bar is complete, then
// picks BtnClick for map and challenge levels or OKBtnClick for fertile fields. Those exits store
// the end-of-level operation, close the HUD and hide the panel; BtnClick also fills the popup
// queue, which must be done before OutPanelAnimComplete dequeues from it. LoadNextLevel moves on
// to the following level or gives control back to the hub.
bool Reached(int level) {
    const auto& marks = LevelDate::GetInstance()->levelStarMark;
    // Levels count from 1 and marks from 0, so level 76 reads marks[75]. The bounds are tested
    // first, so a level beyond the table is simply not reached. A mark of 0, reached but not yet
    // won, also counts.
    return level >= 1 && level <= marks.Count() && marks[level - 1] >= 0;
}

// The in-level HUD closes; a double is used up once the level is left.
void CloseHud() {
    PlayPanel::GetInstance()->Close();
    TaskDate* task = TaskDate::GetInstance();
    // SetWinText schedules a double whenever this count is above zero, so a count left at 1 would
    // double the next win too.
    if (task->DoubleMoneyTimes() > 0) task->DoubleMoneyTimes(task->DoubleMoneyTimes() - 1);
}

}  // namespace

// Exits call this before any side effect, so a repeated exit returns without touching the queue,
// the double count or the game state.
bool WinPanel::Leave() {
    if (hasLeft) return false;
    hasLeft = true;
    return true;
}

void WinPanel::Btn_CollectClick() { GetBonebonusAndOperation(EndLevelOperation::Next); }

void WinPanel::Btn_ReplayClick() { GetBonebonusAndOperation(EndLevelOperation::Retry); }

void WinPanel::GetBonebonusAndOperation(EndLevelOperation operation) {
    // hasLeft stays false while the prize flies, so flightRunning is what stops a second tap from
    // starting another flight.
    if (hasLeft || flightRunning) return;
    eng::Ref<WinPanel> self(this);
    auto leave = [self, operation] {
        if (!self) return;
        if (self->FertileField())
            self->OKBtnClick(operation);
        else
            self->BtnClick(operation);
    };
    ScoreProgressBar* bar = PlayPanel::GetInstance()->upgradeBar.Get();
    if (!bar || !bar->isComplete || !BonebonusImage) {
        leave();
        return;
    }
    interactable = false;
    flightRunning = true;
    eng::GameObject* prize = BonebonusImage->GetGameObject();
    eng::Ref<eng::Canvas> canvas = prize->GetComponent<eng::Canvas>();
    if (!canvas) canvas = prize->AddComponent<eng::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = 20;
    // Without a coin image the prize moves to where it already is; the tween still completes, so
    // the exit still happens.
    eng::Vector3 target = prize->GetTransform()->Position();
    if (auto coin = PlayPanel::GetInstance()->moneyImage) target = coin->GetTransform()->Position();
    eng::Ref<eng::Image> image = BonebonusImage;
    eng::Tweens::Move(prize->GetTransform(), target, 0.75f)
        .OnUpdate([self] {
            // ShowPanelCompleted and the ball bonus can set interactable back to true during the
            // flight, so it is cleared on every update.
            if (self) self->interactable = false;
        })
        .OnComplete([self, image, canvas, leave] {
            // Another exit may have been taken during the flight. The prize is then not reported,
            // and only the canvas and the flag are tidied up.
            if (self && self->hasLeft) {
                if (canvas) eng::Destroy(canvas);
                if (self) self->flightRunning = false;
                return;
            }
            MissionManager::Report(MissionsType::get8BonusProgress);
            if (!image) return;
            // The exit also waits for the fade, so it comes 0.75 + 0.5 = 1.25 s after the flight
            // begins.
            eng::Tweens::Fade(image.Get(), 0.f, 0.5f).OnComplete([self, canvas, leave] {
                if (self) self->flightRunning = false;
                leave();
                if (canvas) eng::Destroy(canvas);
            });
        });
}

void WinPanel::BtnClick(EndLevelOperation operation) {
    if (!Leave()) return;
    LevelManager* levels = LevelManager::getinstance();
    MyGameManager* flow = MyGameManager::GetInstance();
    // 1.
    levels->SetEndLevelOperation(operation);
    // 2. and 3.
    MainPanel* hub = MyUIManager::GetInstance()->mainPanel.Get();
    if (Reached(76)) {
        MissionManager* missions = MissionManager::GetInstance();
        if (!missions->isOpen) {
            AlbumCtrl* album = AlbumCtrl::Instance();
            if (album && album->IsAlbumFeatureEnabled())
                if (auto* pass = PassPanel::Get()) pass->ActiveAlbumPass();
            missions->MissionManagerInit();
            if (hub) hub->OpenPass(true);
        }
        // Runs on each exit from level 76 on, not only on the one that opened the missions.
        if (auto* pass = PassPanel::Get()) pass->InitPtsSlider();
    }
    if (Reached(26) && hub && hub->jigsawRecallBtn) hub->jigsawRecallBtn->SetActive(true);
    // 4.
    EventQueue::EventOnBackMain(newWin ? 2 : 1);
    // Cleared after the call above has read it, so a first win passes 2 only once.
    newWin = false;
    // 5.
    if (flow->isChallenge) {
        // Goes to the tail of the queue, behind what is already there; the map branch puts its
        // star step at the head instead.
        EventQueue::AddLast([] { MyGameManager::GetInstance()->Invoke("ChallengeLevelBtnClick", 0.5f); });
    } else {
        Level* chosen = levels->chooseLevel ? levels->chooseLevel.Get() : levels->currentLevelObj.Get();
        if (chosen) chosen->TryRefreshMapStar();
        EventQueue::AddFirst([] { MyGameManager::GetInstance()->TurnGameState(GameState::AccountMapStar); });
    }
    // 6.
    if (TopCanvas::Instance) TopCanvas::Instance->ActiveMask(true);
    ++FirstPurPanel::toMapTimes;
    // 7.
    CloseHud();
    WIN_PANEL_ACTIVE(false);
    // 8. The developing crop grows when its harvest level was won.
    CropManager* crops = CropManager::GetInstance();
    int crop = crops->GetCurrentCrop();
    // The index is checked before the lookup. With current crop 3 and IsHaveOpenCrop[3] true, crop
    // 4 is the one shown and grown; a crop of -1 is passed on unchanged.
    if (crop >= 0 && crop < crops->IsHaveOpenCrop.Count() && crops->IsHaveOpenCrop[crop]) ++crop;
    const int level = levels->IsMapLastLevel() ? levels->currentLevel
                                               : CropManager::GetLatestLevel(Date::GetInstance()->mapNum) - 1;
    if (crops->MapCropMgr) {
        Level* button = levels->LevelButton(level, false);
        crops->MapCropMgr->ShowDevelopCrop(crop, button ? button->GetTransform() : nullptr);
    }
    crops->CropTurnGrowState(crop);
}

void WinPanel::OKBtnClick(EndLevelOperation operation) {
    if (!Leave()) return;
    // Next is stored as None, so a won field does not ask for a following level; Retry passes
    // through unchanged.
    LevelManager::getinstance()->SetEndLevelOperation(operation == EndLevelOperation::Next ? EndLevelOperation::None
                                                                                           : operation);
    WIN_PANEL_ACTIVE(false);
    CloseHud();
}

void WinPanel::NextBtnClick2() {
    if (!Leave()) return;
    LevelManager::getinstance()->SetEndLevelOperation(EndLevelOperation::Next);
    CloseHud();
    // Enters the star state directly, where BtnClick leaves that to a queue entry.
    MyGameManager::GetInstance()->TurnGameState(GameState::AccountMapStar);
}

void WinPanel::EndFF_level() {
    if (!Leave()) return;
    CloseHud();
    MyGameManager::GetInstance()->TurnGameState(GameState::Selecting);
    WIN_PANEL_ACTIVE(false);
}

void WinPanel::REPLAY_CLICK() { PlayPanel::GetInstance()->REPLAY_CLICK(); }

void WinPanel::OutPanelAnimComplete() {
    MyGameManager* flow = MyGameManager::GetInstance();
    if (flow->isFertileFieldMode) {
        if (auto* ff = FertileFieldCtrl::GetInstance()->currentFFLevel.Get()) ff->GetStarAnim();
    } else if (!flow->isChallenge) {
        if (auto* button = LevelManager::getinstance()->currentLevelObj.Get()) button->LevelBestMark();
    }
    // Runs in all three modes, challenge included, although a challenge has no star mark to show
    // first.
    EventQueue::Dequeue();
}

void WinPanel::LoadNextLevel() {
    LevelManager* levels = LevelManager::getinstance();
    MyUIManager* ui = MyUIManager::GetInstance().Get();
    bool harvestOpen = false;
    if (ui->IsExist<Harvest2Panel>())
        if (auto harvest = ui->GetPanel<Harvest2Panel>()) harvestOpen = harvest->GetGameObject()->ActiveInHierarchy();
    if (levels->chooseLevel && !levels->IsMapLastLevel() && !harvestOpen) {
        // From level 12 this looks up button 13. A null button falls through to the hub, as the
        // last level and an open harvest panel do.
        if (Level* next = levels->LevelButton(levels->currentLevel + 1)) {
            // The button was placed while the level was still locked; the win has opened it since.
            next->RefreshLevelInfo();
            levels->chooseLevel = eng::Ref<Level>(next);
            next->LoadLevel();
            return;
        }
    }
    // No level was loaded, so the pending operation is dropped and the hub takes input again.
    levels->endLevelOperation = EndLevelOperation::None;
    if (ui->mainPanel) ui->mainPanel->MainPanelInteractable(true);
}

}  // namespace game
