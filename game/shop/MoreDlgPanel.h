#pragma once
// The collect-again panel offered after the daily sign-in (panel ID 21).
#include "engine/core/Log.h"
#include "engine/invoke/Methods.h"
#include "game/ui/QueuedPopup.h"

namespace game {

class MoreDlgPanel : public QueuedPopup {
public:
    MoreDlgPanel() { panelID = 21; }

    // The extra reward after its video; only logs until the panel is built.
    void GetDlg() { eng::Log::Info("MoreDlgPanel::GetDlg"); }
    // Marks the dialog as shown today and opens it half a second later.
    void ShowPanelAtStart();
    void ShowMoreDlgPanel() { OpenPopup(); }
    // Closes the panel, releasing the popup queue.
    int closes = 0;
    void CloseMoreDlgPanel() {
        ++closes;
        ClosePopup();
    }

    static void Declare(eng::Methods<MoreDlgPanel> m) { m.Call("ShowMoreDlgPanel", &MoreDlgPanel::ShowMoreDlgPanel); }
};

}  // namespace game
