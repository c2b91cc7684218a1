// The hand-off from a won level back to the map: the new stars drop onto the
// level's button and feed the crop basket through the star log, then the game
// moves on as the win screen's choice says, behind the after-level popups.
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "game/animation/ObjAnimCtrl.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/TaskDate.h"
#include "game/events/MissionManager.h"
#include "game/farm/Basket.h"
#include "game/farm/CropManager.h"
#include "game/farm/CropMasterCtrl.h"
#include "game/farm/StarLog.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/map/Level.h"
#include "game/services/CommentPanel.h"
#include "game/ui/EventQueue.h"
#include "game/ui/MainPanel.h"
#include "game/ui/MyUIManager.h"
#include "game/ui/WaitPanel.h"
#include "game/ui/WinPanel.h"

namespace game {

namespace {

// The wait panel has been made and is open; asking never makes it.
bool WaitPanelOpen() {
    auto ui = MyUIManager::GetInstance();
    return ui && ui->IsExist<WaitPanel>() && WaitPanel::GetInstance()->isActiving;
}

// No level entry may start under the open wait panel.
void CancelLevelEntries(Level* level) {
    // JumpLevel schedules these: LoadNextLevel half a second ahead for Next, LoadLevel one second
    // ahead for Retry.
    WinPanel::GetInstance()->CancelInvoke("LoadNextLevel");
    if (level) level->CancelInvoke("LoadLevel");
}

// The existence test comes first, so GetPanel is asked only for a panel that has been made.
bool CommentPanelOpen() {
    auto ui = MyUIManager::GetInstance();
    return ui && ui->IsExist<CommentPanel>() && ui->GetPanel<CommentPanel>()->isActiving;
}

// The saved mark is compared with the button's currentStarCount, which still holds what was shown
// before the win; the gap between them is the gain.
int SavedStars(const Level& level) { return Level::SavedMark(level.levelId); }

// The queued jump: the popups still waiting show first, the jump runs last.
void QueueJump(Level* level) {
    // The jump runs later, when the queue reaches it, so the button is held by reference and
    // fetched again at that time.
    eng::Ref<Level> button(level);
    EventQueue::AddLast([button] { ObjAnimCtrl::GetInstance()->JumpLevel(button.Get()); });
}

}  // namespace

// Settles the new stars in one of three ways. With nothing to gain it goes straight on to the
// harvest or the jump. With a basket and star log ready it drops the stars and hands over to the
// log. Otherwise it shows the stars at once, adds them to the basket and calls
// MapStarAnimEndHandle.
void ObjAnimCtrl::MapStarAnim(Level* level) {
    if (WaitPanelOpen()) {
        CancelLevelEntries(level);
        return;
    }
    if (!level) return;
    MyGameManager* flow = MyGameManager::GetInstance();
    CropManager* crops = CropManager::GetInstance();
    // A replay that won no more stars than the button shows changes nothing.
    const bool gateOpen = level->currentStarCount < level->starCount || level->currentStarCount <= 0;
    // A button showing 2 of 3 stars is open and one showing 3 of 3 is closed. A button showing 0
    // is open whatever starCount says.
    if (!gateOpen) {
        if (crops->isCropGrow) {
            // A developing crop would otherwise leave the flow stuck with input
            // blocked; its harvest popup makes the next move.
            MapStarAnimEndHandle(level);
        } else if (EventQueue::EventCount() == 0) {
            JumpLevel(level);
        } else {
            // The jump must be in the queue before Dequeue starts the first popup, so that it is
            // there to run after the last one.
            QueueJump(level);
            flow->TurnGameState(GameState::Selecting);
            EventQueue::Dequeue();
        }
        return;
    }

    StarLog* log = CropMasterCtrl::starLog.Get();
    const int saved = SavedStars(*level);
    // A saved mark of 3 on a button showing 1 gives 2.
    const int increment = saved - level->currentStarCount;
    // Stored in the log because the completion callback below reads it from there once the stars
    // have landed.
    if (log) log->starIncrement = increment;
    if (increment != 0) {
        auto ui = MyUIManager::GetInstance();
        if (ui && ui->mainPanel && ui->mainPanel->FiftyEightySaleActive()) {
            TaskDate* task = TaskDate::GetInstance();
            task->FiftyEightySaleStarCount(task->FiftyEightySaleStarCount() + increment);
        }
    }
    // Only a gain of three at once counts as a new three-star level; going from 1 star to 3 gives
    // 2 and reports nothing.
    if (increment == 3) {
        MissionManager::Report(MissionsType::pass25NewLevelWith3Stars);
        MissionManager::Report(MissionsType::pass3NewLevel);
    }

    Basket* basket = CropMasterCtrl::currentBasket.Get();
    // The order matters: TryComplete is called only when all the conditions before it hold, and
    // needShowStarLogAnim is looked at only when TryComplete says no. The quiet path below uses
    // AddStars instead.
    const bool animated = increment != 0 && Level::SavedMark(6) > 0 && basket &&
                          CropManager::GetCropIndexByLevel(level->levelId) == basket->cropIndex &&
                          CropMasterCtrl::isOpen && !CommentPanelOpen() && log &&
                          (basket->TryComplete(increment) || log->needShowStarLogAnim);
    if (animated) {
        // All three stars are first made large, transparent and displaced. The next loop puts
        // those already earned straight back and animates only the new ones.
        static constexpr eng::Vector3 kDrop[3] = {{-100, -50, 0}, {0, -30, 0}, {100, -50, 0}};
        for (size_t i = 0; i < 3; ++i) {
            eng::Image* star = level->stars[i].Get();
            if (!star) continue;
            star->GetTransform()->SetLocalPosition(kDrop[i]);
            star->GetTransform()->SetLocalScale({5, 5, 5});
            star->color = {1, 1, 1, 0};
        }
        eng::Sequence seq = eng::Tweens::NewSequence();
        float at = 0;
        // With 3 saved and 1 shown, star 0 is placed at once, star 1 drops from 0 to 0.5 seconds
        // and star 2 from 0.5 to 1.
        for (int i = 0; i < saved && i < 3; ++i) {
            eng::Image* star = level->stars[static_cast<size_t>(i)].Get();
            if (!star) continue;
            star->GetGameObject()->SetActive(true);
            eng::Transform* t = star->GetTransform();
            if (i < level->currentStarCount) {
                star->color.a = 1;
                t->SetLocalPosition(level->starPos[static_cast<size_t>(i)]);
                t->SetLocalScale({1, 1, 1});
                continue;
            }
            seq.Insert(at, eng::Tweens::Fade(star, 1, 0.5f));
            seq.Insert(at, eng::Tweens::LocalMove(t, level->starPos[static_cast<size_t>(i)], 0.5f));
            seq.Insert(at, eng::Tweens::Scale(t, 1, 0.5f).SetEase(eng::Ease::InBack));
            at += 0.5f;
            // Raised when the third star is new and IsAllStar gives 2; JumpLevel reads it to show
            // the wait panel and clears it.
            if (i >= 2 && WaitPanel::IsAllStar() == 2) WaitPanel::FirstAllStar = true;
        }
        // Updated only after the loop, which needs the old count to tell new stars from earned
        // ones.
        level->currentStarCount = saved;
        // The star log takes over when the last star lands. This path returns without calling
        // MapStarAnimEndHandle, so the game does not move on under the animation.
        seq.OnComplete([] {
            StarLog* log = CropMasterCtrl::starLog.Get();
            if (log) log->StarLogAnim(LevelManager::getinstance()->currentLevelObj.Get(), log->starIncrement);
        });
        return;
    }

    level->currentStarCount = saved;
    for (int i = 0; i < saved && i < 3; ++i)
        if (eng::Image* star = level->stars[static_cast<size_t>(i)].Get()) {
            star->GetGameObject()->SetActive(true);
            star->GetTransform()->SetLocalScale({1, 1, 1});
            star->color.a = 1;
        }
    // The basket counts the stars quietly, also for another crop's level.
    if (basket) basket->AddStars(increment);
    MapStarAnimEndHandle(level);
}

// A growing crop comes first: the harvest state is entered and no jump is queued here. Otherwise
// waiting popups go before the jump.
void ObjAnimCtrl::MapStarAnimEndHandle(Level* level) {
    MyGameManager* flow = MyGameManager::GetInstance();
    if (CropManager::GetInstance()->isCropGrow) {
        flow->TurnGameState(GameState::Harvest1);
    } else if (EventQueue::EventCount() == 0) {
        JumpLevel(level);
    } else {
        QueueJump(level);
        EventQueue::Dequeue();
        flow->TurnGameState(GameState::Selecting);
    }
}

eng::Routine ObjAnimCtrl::InvokeMapStarAnimEndHandle() {
    co_await eng::Seconds(1);
    // The controller and the current level are looked up after the wait, so no pointer from before
    // it is used.
    GetInstance()->MapStarAnimEndHandle(LevelManager::getinstance()->GetCurrentLevelObj());
}

void ObjAnimCtrl::JumpLevel(Level* level) {
    MyGameManager* flow = MyGameManager::GetInstance();
    LevelManager* levels = LevelManager::getinstance();
    flow->TurnGameState(GameState::Selecting);
    switch (levels->endLevelOperation) {
        case EndLevelOperation::Next: {
            Level* chosen = levels->chooseLevel.Get();
            // Without a chosen level, the current level's number decides the map tests below.
            const int id = chosen ? chosen->levelId : levels->currentLevel;
            // The order of the tests is the priority. Clearing the flag here makes this first
            // branch fire once for each time it was raised.
            if (WaitPanel::FirstAllStar) {
                WaitPanel::FirstAllStar = false;
                WaitPanel::GetInstance()->ShowWaitPanel();
            } else if (WaitPanel::IsAllStar() == 1 && flow->isNoThreeStar) {
                flow->Invoke("NextNoThreeStarLevel", 0.5f);
            } else if (!LevelManager::IsMapLastLevel(id)) {
                WinPanel::GetInstance()->Invoke("LoadNextLevel", 0.5f);
            } else if (WaitPanel::IsAllStar() != 0 && LevelManager::MapCount() == LevelManager::GetMapNum(id)) {
                // Reached only for the last level of a map. With 10 maps, the end of map 10 shows
                // the wait panel if IsAllStar is not 0, while the end of map 4 loads the next
                // scene.
                WaitPanel::GetInstance()->ShowWaitPanel();
            } else {
                levels->LoadNextSceneLevel();
            }
            break;
        }
        case EndLevelOperation::Retry:
            if (level) level->Invoke("LoadLevel", 1.f);
            break;
        case EndLevelOperation::ToMap:
        case EndLevelOperation::None:
            break;
    }
    // Stands after the switch so that it also cancels an entry scheduled just above.
    if (WaitPanelOpen()) CancelLevelEntries(level);
}

}  // namespace game
