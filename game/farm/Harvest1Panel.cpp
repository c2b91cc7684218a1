/*
 * Runs the new-crop popup from opening to what follows it. Opening marks the developing crop as
 * open and shows its picture and name; closing sets the game state to Selecting and then starts
 * the next level or a replay, depending on endLevelOperation. Either step waits in the EventQueue
 * when popups are still there. The one registered popup is kept in a file-level reference that
 * Awake sets and OnDestroy clears.
 */
#include "game/farm/Harvest1Panel.h"

#include <algorithm>

#include "game/core/data/LevelDate.h"
#include "game/farm/BasketPanel.h"
#include "game/farm/CropManager.h"
#include "game/farm/CropMasterCtrl.h"
#include "game/farm/HarvestArt.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/map/Level.h"
#include "game/ui/EventQueue.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MaskPanel.h"
#include "game/ui/MyUIManager.h"
#include "game/ui/WinPanel.h"

namespace game {

namespace {
eng::Ref<Harvest1Panel> instance;

void Mask(bool b) {
    if (auto ui = MyUIManager::GetInstance())
        if (auto mask = ui->maskPanel()) mask->MASK_PANEL_ACTIVE(b);
}

// Runs now with an empty popup queue, else after the popups waiting in it.
void AfterQueued(EventQueue::Action step) {
    if (EventQueue::EventCount() == 0) {
        step();
        return;
    }
    // The step joins the end before the front entry is taken, so with two popups waiting it comes
    // third.
    EventQueue::AddLast(std::move(step));
    EventQueue::Dequeue();
    MyGameManager::GetInstance()->TurnGameState(GameState::Selecting);
}
}  // namespace

// A popup made here without a template has no picture, text or animation set, which is why the
// other methods test each reference before using it.
Harvest1Panel* Harvest1Panel::GetInstance() {
    if (!instance) {
        auto ui = MyUIManager::GetInstance();
        if (auto made = ui ? ui->GetPanel<Harvest1Panel>() : eng::Ref<Harvest1Panel>()) instance = made;
        else instance = eng::GameObject::Create("Harvest1Panel")->AddComponent<Harvest1Panel>();
    }
    return instance.Get();
}

void Harvest1Panel::Awake() {
    instance = this;
    if (!harvest1Panel) harvest1Panel = GetComponent<eng::PanelAnimation>();
}

void Harvest1Panel::OnDestroy() {
    // The test keeps a newer popup registered when an older one is destroyed after it.
    if (instance == this) instance.Reset();
}

void Harvest1Panel::ShowHarvestPanel() { HARVEST1_PANEL_ACTIVE(true); }

void Harvest1Panel::HARVEST1_PANEL_ACTIVE(bool b) {
    isActiving = b;
    isShowing = b;
    if (harvest1Panel) setPanelActive(harvest1Panel, b, panelID);
    Mask(b);
    // The crop counts as open from the moment the popup shows, not when it closes. The growing
    // flag is cleared only on closing.
    if (b) ChangeCropImage();
    else CropManager::GetInstance()->isCropGrow = false;
}

void Harvest1Panel::ChangeCropImage() {
    CropManager* crops = CropManager::GetInstance();
    const int c = crops->currentDevelopCrop;
    // An index outside the list opens nothing, and the name has its own limit, Crop_Count. The
    // icon call gets the index unchecked.
    if (c >= 0 && c < crops->IsHaveOpenCrop.Count()) crops->IsHaveOpenCrop[c] = true;
    if (crop) HarvestArt::ShowCropIcon(crop.Get(), c, 200);
    if (cropNameText && c >= 0 && c < crops->Crop_Count) cropNameText->text = CropManager::GetCropName(c);
}

void Harvest1Panel::CloseBtnClick() {
    HARVEST1_PANEL_ACTIVE(false);
    MyGameManager::GetInstance()->TurnGameState(GameState::Selecting);
    LevelManager* levels = LevelManager::getinstance();
    // The next entry, like a replay, waits behind the after-level popups still queued.
    switch (levels->endLevelOperation) {
        case EndLevelOperation::Next:
            AfterQueued([] { WinPanel::GetInstance()->LoadNextLevel(); });
            break;
        case EndLevelOperation::Retry:
            // At LEVEL_COUNT no replay is started.
            if (levels->currentLevel != LevelDate::LEVEL_COUNT)
                AfterQueued([] {
                    // The level object is looked up when the step runs, since popups shown in
                    // between may have changed it.
                    if (Level* level = LevelManager::getinstance()->GetCurrentLevelObj()) level->LoadLevel();
                });
            break;
        default: break;
    }
    // From here on the code runs for every way the level ended, also after a step above has
    // already run at once.
    if (!CropMasterCtrl::isOpen) return;
    CropManager* crops = CropManager::GetInstance();
    // True when the developed crop is the last one: with a Crop_Count of 8 that is index 7.
    if (crops->Crop_Count == crops->currentDevelopCrop + 1) {
        crops->timeToHarvest = true;
        if (crops->MapCropMgr) crops->MapCropMgr->CropTurnCompleteAnim();
    }
    if (levels->IsMapLastLevel()) BasketPanel::BASKET_PANEL_ACTIVE(true, BasketPanel::State::complete);
}

}  // namespace game
