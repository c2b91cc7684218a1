#pragma once
// Panels the game flow opens or asks, with the members the flow uses so far:
// the dim layer, the level entry dialog, the tutorial tips, the wild-card tip,
// the gift after repeated losses and the end-of-level booster-pack offer.
// Their screens come with the UI; these hold the state the flow reads.
#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/invoke/Methods.h"
#include "engine/render/SpriteAtlas.h"
#include "game/farm/CropAwardType.h"
#include "game/shop/GiftPanel.h"
#include "game/shop/PurchasePanel.h"
#include "game/ui/DaoJu.h"
#include "game/ui/TipsPanel.h"

namespace game {

// The level entry dialog: its OK enters the level and charges the entry.
class EntrancePanel : public eng::Behaviour {
public:
    static EntrancePanel* GetInstance();
    enum class TicketState { normal = 0, freeTime = 1 };
    static inline float adaptiveScaling = 1;  // shared scale of the dialog on tall screens
    bool isShowing = false;
    bool isStarted = false;  // its OK already started the level
    bool isTicketDiscount = false;  // the ad discount of the ticket runs
    TicketState ticketState = TicketState::normal;
    bool purchaseOpened = false;  // the OK sent the player to the coin shop
    int failLevel = 0, failCount = 0;

    void ENTRANCE_PANEL_ACTIVE(bool show);
    // Enters the level chosen on the map; false when it did not start.
    bool OKBtnClick();
    void CloseBtnClick();
    // The ticket in coins: truncated, and x 0.75 under the ad discount.
    int EntryPrice() const;
    // The charge of a started level: one free play when there is one, else
    // the ticket; nothing in the free period. Counts the level start.
    void ChargeEntry();
    // One random pre-level booster after the video; only logs until the panel is built.
    void RandomRewardByAD() { eng::Log::Info("EntrancePanel::RandomRewardByAD"); }
    // Clears the dialog's failure counters at a win.
    void ClearFail() { failLevel = failCount = 0; }
    // True after that many failures in a row on the level.
    bool FailMore(int count) const { return failCount >= count; }
    // The pre-level booster toggles (card sweeper, wild fall, card slot) and the dialog's atlas.
    std::array<eng::Ref<DaoJu>, 3> daoJus;
    eng::Ref<eng::SpriteAtlas> spriteAtlas;
    // Every paid-coins record of the boosters back to the coins, coins first.
    static void RefundDaoJuMoney();

    void Awake() override;
    void OnDestroy() override;
};

// The wild-card tip of the HUD.
class WildTipPanel {
public:
    static inline bool tipShow = false;
};

// The end-of-level booster-pack offer.
class EndPropBuyPanel : public eng::Behaviour {
public:
    static EndPropBuyPanel* GetInstance();
    bool isShowing = false;
    int bgIndex = 0;
    CropAwardType prop = CropAwardType::none;
    void PANEL_ACTIVE_Show(int background, CropAwardType propType);
    void Awake() override;
    void OnDestroy() override;
};

// The three-pack sale of one booster.
class PropSalePanel {
public:
    static inline bool isShowing = false;
    static inline CropAwardType prop = CropAwardType::none;
    static void PANEL_ACTIVE_Show(CropAwardType propType) {
        isShowing = true;
        prop = propType;
    }
};

// The harvest panel shown when a crop grows after the map stars.
class Harvest1Panel : public eng::Behaviour {
public:
    static Harvest1Panel* GetInstance();
    bool isShowing = false;
    void ShowHarvestPanel() { isShowing = true; }
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
