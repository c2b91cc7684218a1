#pragma once
// Panels the game flow opens or asks, with the members the flow uses so far:
// the dim layer, the tutorial tips,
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
#include "game/farm/Harvest1Panel.h"
#include "game/shop/GiftPanel.h"
#include "game/shop/PurchasePanel.h"
#include "game/ui/DaoJu.h"
#include "game/ui/EntrancePanel.h"
#include "game/ui/TipsPanel.h"
#include "game/ui/WildTipPanel.h"

namespace game {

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

// The timed +5 sale offer; only its shown state until the offer is built.
class Add5SalePanel {
public:
    static inline bool isShowing = false;
    static void Add5Sale_PANEL_ACTIVE(bool b) { isShowing = b; }
};


}  // namespace game
