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

    // The gift-code button: opens the gift-code entry.
    static inline int giftCodeOpenCount = 0;
    static void GiftCodeBtnClick() { ++giftCodeOpenCount; }
};

}  // namespace game
