#pragma once
// The settings panel.
#include <string>

#include "engine/core/Behaviour.h"
#include "game/ui/MyUIBase.h"

namespace game {

class SetPanel : public MyUIBase {
public:
    SetPanel() { panelID = 7; }

    static inline const std::string table = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

    // Length characters of the table, each index drawn from the system's
    // secure random source without bias (the guest id is a cloud-save key).
    static std::string GenerateRandomNumber(int Length);

    // The board's input gate: set while the settings, rules or quit panel is
    // shown and while a level is set up until its first draw.
    static inline bool isOnSettingPanel = false;
    // The quit confirmation is open over the settings.
    static inline bool isOpenEndPanel = false;
    // Shows or hides the settings; only its state until the settings panel is built.
    bool isActiving = false;
    void SET_PANEL_ACTIVE(bool b) { isActiving = b; }
    // The HUD's settings button; only counts until the settings panel is built.
    static inline int setBtnClicks = 0;
    static void SetBtnClick() { ++setBtnClicks; }

    // The gift-code button: the gift-code panel's entry view opens 0.1 s
    // later; the settings panel closes when it is shown. Also the step the
    // popup queue runs for a gift code from a launch link.
    static void GiftCodeBtnClick();
};

}  // namespace game
