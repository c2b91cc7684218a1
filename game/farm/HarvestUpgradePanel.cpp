/*
 * Shows and hides the harvest-upgrade offer together with the shared mask, and applies the upgrade
 * once it is granted. A grant sets the flag in PlayerInfo first, then brings the hub's button and
 * the current Harvest2Panel, if there is one, up to date.
 */
#include "game/farm/HarvestUpgradePanel.h"

#include "game/core/data/PlayerInfo.h"
#include "game/farm/Harvest2Panel.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/map/Level.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MaskPanel.h"
#include "game/ui/MyUIManager.h"

namespace game {

HarvestUpgradePanel* HarvestUpgradePanel::GetInstance() {
    auto ui = MyUIManager::GetInstance();
    return ui ? ui->GetPanel<HarvestUpgradePanel>().Get() : nullptr;
}

void HarvestUpgradePanel::Awake() {
    if (!panel) panel = GetComponent<eng::PanelAnimation>();
}

void HarvestUpgradePanel::PANEL_ACTIVE(bool b) {
    if (panel) setPanelActive(panel, b, panelID);
    if (auto ui = MyUIManager::GetInstance())
        if (auto mask = ui->maskPanel()) mask->MASK_PANEL_ACTIVE(b);
    // Works once per opening: backEntrance is cleared before the level loads again, so the next
    // close does not bring the dialog back unless the flag is set anew.
    if (b || !backEntrance) return;
    // Opened over the level entry dialog: the dialog comes back.
    backEntrance = false;
    MyGameManager::GetInstance()->gameState = GameState::Selecting;
    if (Level* level = LevelManager::getinstance()->GetCurrentLevelObj()) level->LoadLevel();
}

void HarvestUpgradePanel::GrantUpgrade(bool restored) {
    PlayerInfo::GetInstance()->IsHarvestUpgrade(true);
    auto ui = MyUIManager::GetInstance();
    MainPanel* hub = ui ? ui->mainPanel.Get() : nullptr;
    if (restored) {
        // A restore restyles the hub's button at once.
        if (hub) hub->UpgradeHarvestBtn();
    } else {
        // The close goes through PANEL_ACTIVE, so a purchase made over the level entry dialog also
        // returns to that dialog.
        if (ui && ui->IsExist<HarvestUpgradePanel>())
            if (auto offer = ui->GetPanel<HarvestUpgradePanel>()) offer->PANEL_ACTIVE(false);
        if (hub) hub->UpgradeHarvestBtnAni();
    }
    if (Harvest2Panel* harvest = Harvest2Panel::Current()) harvest->Upgrade();
}

}  // namespace game
