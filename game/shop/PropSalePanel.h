#pragma once
// The in-level sale of three real-money packs of one booster (+5, undo or
// wild; panel ID 57), for the two offer cohorts out of stock and coins.
#include <array>

#include "engine/core/GameObject.h"
#include "engine/invoke/Methods.h"
#include "engine/render/Sprite.h"
#include "engine/sdk/PurchaseButton.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelAnimation.h"
#include "engine/ui/Text.h"
#include "game/farm/CropAwardType.h"
#include "game/ui/MyUIBase.h"

namespace game {

class PropSalePanel : public MyUIBase {
public:
    PropSalePanel() { panelID = 57; }
    // The registry's panel (made on first use), and the one made so far or null.
    static PropSalePanel* Existing();
    static PropSalePanel* Get();

    eng::Ref<eng::PanelAnimation> uiElement;
    eng::Ref<eng::Text> title;
    std::array<eng::SpritePtr, 3> propSps;  // +5, undo, wild
    std::array<eng::Ref<eng::Image>, 3> itemIms;
    std::array<eng::Ref<eng::Text>, 3> itemTexts;
    std::array<eng::Ref<eng::sdk::PurchaseButton>, 3> btns;
    eng::Ref<eng::Button> closeBtn;
    eng::Ref<eng::GameObject> ps;
    CropAwardType prop = CropAwardType::none;  // the booster the packs show
    bool isShowing = false;                    // the last requested state

    // Shows the sale; for +5, undo or wild the packs become that booster's,
    // any other type keeps the packs shown before.
    void PANEL_ACTIVE_Show(CropAwardType propType);
    void PANEL_ACTIVE_Hide();
    bool IsShow() const;
    // Closes and opens the coin shop.
    void CloseClick();
    // A bought pack's picture flies to `target`, then the sale hides.
    void BuySucceed(int index, eng::Vector3 target);
    void IsNotNet();

    static void Declare(eng::Methods<PropSalePanel> m) {
        m.Call("CloseClick", &PropSalePanel::CloseClick).Call("IsNotNet", &PropSalePanel::IsNotNet);
    }
    void Awake() override {
        if (!uiElement) uiElement = GetComponent<eng::PanelAnimation>();
    }
    void VisitRefs(eng::RefVisitor& v) override {
        v(uiElement);
        v(title);
        for (auto& i : itemIms) v(i);
        for (auto& t : itemTexts) v(t);
        for (auto& b : btns) v(b);
        v(closeBtn);
        v(ps);
    }
};

}  // namespace game
