#pragma once
// The end-of-level offer of three real-money packs of one of the six boosters
// (panel ID 56). Buying keeps it open; its close control hides it.
#include <array>

#include "engine/core/GameObject.h"
#include "engine/invoke/Methods.h"
#include "engine/render/Sprite.h"
#include "engine/sdk/PurchaseButton.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelAnimation.h"
#include "engine/ui/Text.h"
#include "game/farm/CropAwardType.h"
#include "game/ui/MyUIBase.h"

namespace game {

class EndPropBuyPanel : public MyUIBase {
public:
    EndPropBuyPanel() { panelID = 56; }
    // The registry's panel (made on first use), and the one made so far or null.
    static EndPropBuyPanel* Existing();
    static EndPropBuyPanel* GetInstance();

    eng::Ref<eng::PanelAnimation> uiElement;
    std::array<eng::SpritePtr, 6> propSps;  // wild fall, card sweeper, card slot, wild, +5, undo
    std::array<eng::Ref<eng::Image>, 3> itemIms;
    std::array<eng::Ref<eng::Text>, 3> itemTexts;
    eng::Ref<eng::Image> bgIm;
    std::array<eng::SpritePtr, 3> bgSps;
    std::array<eng::Ref<eng::sdk::PurchaseButton>, 3> btns;
    eng::Ref<eng::GameObject> bgRt;
    eng::Ref<eng::GameObject> ps;
    bool isShowing = false;
    int bgIndex = 0;
    CropAwardType prop = CropAwardType::none;

    void PANEL_ACTIVE_Show(int background, CropAwardType propType);
    void PANEL_ACTIVE_Hide();
    bool IsShow() const;
    // A bought pack's picture flies to the map HUD's add-coins button; the offer stays.
    void BuySucceed(int index);
    void IsNotNet();

    static void Declare(eng::Methods<EndPropBuyPanel> m) {
        m.Call("PANEL_ACTIVE_Hide", &EndPropBuyPanel::PANEL_ACTIVE_Hide).Call("IsNotNet", &EndPropBuyPanel::IsNotNet);
    }
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void VisitRefs(eng::RefVisitor& v) override {
        v(uiElement);
        for (auto& i : itemIms) v(i);
        for (auto& t : itemTexts) v(t);
        v(bgIm);
        for (auto& b : btns) v(b);
        v(bgRt);
        v(ps);
    }

private:
    bool scaled = false;
};

}  // namespace game
