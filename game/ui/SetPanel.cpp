#include "game/ui/SetPanel.h"

#include "engine/math/SecureRandom.h"
#include "game/events/GiftCodePanel.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MyUIManager.h"

namespace game {

std::string SetPanel::GenerateRandomNumber(int Length) {
    std::string id;
    for (int i = 0; i < Length; ++i)
        id += table[static_cast<size_t>(eng::SecureRandom::NextInt(static_cast<int>(table.size())))];
    return id;
}

void SetPanel::GiftCodeBtnClick() {
    GiftCodePanel::giftCodeState = GiftCodeState::GiftCode;
    // The settings panel has no object of its own yet: closing it clears its input gate.
    isOnSettingPanel = false;
    if (auto panel = MyUIManager::GetInstance()->giftCodePanel()) panel->EnterFromButton();
    GiftCodePanel::giftCodeState = GiftCodeState::GiftCode;
}

}  // namespace game
