#pragma once
// The extra-reward panel.
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"

namespace game {

class MoreDlgPanel : public eng::Behaviour {
public:
    // The extra reward after its video; only logs until the panel is built.
    void GetDlg() { eng::Log::Info("MoreDlgPanel::GetDlg"); }
    // Closes the collect-again panel; only counts until the panel is built.
    int closes = 0;
    void CloseMoreDlgPanel() { ++closes; }
};

}  // namespace game
