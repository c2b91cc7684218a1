#pragma once
// The gift-code panel: code entry, the 15-second wait for the server's answer
// and the result views.
#include <string>

#include "engine/core/Behaviour.h"
#include "game/ui/MyUIBase.h"
#include "engine/routine/Routine.h"

namespace game {

enum class GiftCodeState { WrongCode, Succeed, Wait, OverTime, Repeat, GiftCode, NoLoginMail, None };

class GiftCodePanel : public MyUIBase {
public:
    GiftCodePanel() { panelID = 43; }

    // The current view; Wait while a request is out.
    static inline GiftCodeState giftCodeState = GiftCodeState::GiftCode;

    bool isActiving = false;  // the panel is shown
    std::string text_15s;     // seconds left of the wait, as "14s"

    void GiftCodePanelActive(bool show);
    // Shows the panel 0.1 s later, in the view of giftCodeState.
    void ShowPanel();
    // Aborts the pending request, closes the panel; state None.
    void RequestCancel();
    // Shows the time-out view, with a retry.
    void RequestOverTime();

private:
    eng::Routine ShowPanelLater();
};

}  // namespace game
