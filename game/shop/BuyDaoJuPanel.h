#pragma once
// The buy-one-booster dialog of the level entry dialog (panel ID 28): one card
// sweeper, wild fall or card slot for coins, at the ticket times the booster's factor.
#include "engine/core/GameObject.h"
#include "engine/invoke/Methods.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelAnimation.h"
#include "engine/ui/Text.h"
#include "game/play/rules/DaoJuType.h"
#include "game/ui/MyUIBase.h"

namespace game {

class BuyDaoJuPanel : public MyUIBase {
public:
    BuyDaoJuPanel() { panelID = 28; }
    // The registry's dialog (made on first use).
    static BuyDaoJuPanel* GetInstance();

    eng::Ref<eng::PanelAnimation> uiElement;
    bool isActiving = false;
    eng::Ref<eng::Text> content, title, priceText;
    eng::Ref<eng::Button> buyBtn, closeBtn;
    eng::Ref<eng::Image> daoJu;
    game::DaoJuType type = DaoJuType::none;  // the booster it sells, set by the opener
    float price = 0;
    bool isShowing = false;  // the last requested state

    // A show sets the booster's picture, texts and price.
    void BUYDAOJU_PANEL_ACTIVE(bool show);
    // Enough coins: the booster bought, the dialog closed and the toggle pressed; else the coin shop.
    void BuyBtnClick();
    // Closes and reopens the entry dialog.
    void CloseBtnClick();

    static void Declare(eng::Methods<BuyDaoJuPanel> m) {
        m.Call("BuyBtnClick", &BuyDaoJuPanel::BuyBtnClick).Call("CloseBtnClick", &BuyDaoJuPanel::CloseBtnClick);
    }
    void Awake() override;
    void OnDestroy() override;
    void VisitRefs(eng::RefVisitor& v) override {
        v(uiElement);
        v(content);
        v(title);
        v(priceText);
        v(buyBtn);
        v(closeBtn);
        v(daoJu);
    }

private:
    void Hide();
};

}  // namespace game
