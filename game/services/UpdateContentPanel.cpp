/*
 * Runs the panel from the launch test to its removal. Showing it records the running version,
 * which makes IsShowAtLaunch fail on later launches; OK pays and hides, and the end of the hide
 * animation destroys the object. Each hide also calls EventQueue::Dequeue, so every way of closing
 * has to go through PanelActive(false).
 */
#include "game/services/UpdateContentPanel.h"

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "game/core/data/Date.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/data/TaskDate.h"
#include "game/ui/EventQueue.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MaskPanel.h"
#include "game/ui/MyUIManager.h"

namespace game {

namespace {

// Puts a comma where the digits still to come are a multiple of three: 2000 has three left after
// the 2, giving "2,000". Meant for n of 0 or more.
std::string Thousands(int n) {
    std::string digits = std::to_string(n), out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

}  // namespace

bool UpdateContentPanel::IsShowAtLaunch() {
    const Date* date = Date::GetInstance();
    // Empty: the player data was never loaded, which is no update either.
    const std::string& previous = date->Version_Previous();
    return !previous.empty() && previous != "0" && TaskDate::GetInstance()->ShowUpdateContentPanelVersion() <= 21099 &&
           date->VersionCode <= 21099;
}

void UpdateContentPanel::Awake() {
    eng::Ref<UpdateContentPanel> self(this);
    if (btn_ok)
        btn_ok->onClick.Add([self] {
            if (self) self->Btn_OK_Click();
        });
    if (text_coinCount) text_coinCount->text = Thousands(coinCount);
}

void UpdateContentPanel::ShowPanel() {
    if (auto panel = MyUIManager::GetInstance()->GetPanel<UpdateContentPanel>()) panel->PanelActive(true);
}

void UpdateContentPanel::PanelActive(bool b) {
    isActiving = b;
    setPanelActive(updateContentPanel, b, panelID, false);
    if (auto mask = MyUIManager::GetInstance()->maskPanel()) mask->MASK_PANEL_ACTIVE(b);
    SetInteractable(updateContentPanel, true);
    if (b) {
        // With an argument this stores the version; without one, as in IsShowAtLaunch, it reads
        // it.
        TaskDate::GetInstance()->ShowUpdateContentPanelVersion(eng::Application::VersionCode());
    } else {
        EventQueue::Dequeue();
    }
}

void UpdateContentPanel::Btn_OK_Click() {
    // The button can be pressed again during the hide animation. The flag is never reset, since
    // the next show uses a new panel.
    if (isGetReward) return;
    isGetReward = true;
    PlayerInfo* player = PlayerInfo::GetInstance();
    // The routine is started on the player, because this panel is destroyed when its hide
    // animation ends.
    player->StartRoutine(player->GetMoney(coinCount, player->Money(), true, true, true, 0, false));
    PanelActive(false);
}

void UpdateContentPanel::OutAnimComplete() {
    // The panel manager's handle reads empty from now on, so the next show makes a new panel.
    eng::Destroy(GetGameObject());
}

}  // namespace game
