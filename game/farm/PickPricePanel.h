#pragma once
// The pick prompt (panel ID 25): the finished basket of this map is still
// unpicked. OK opens the basket panel in its complete state.
#include "engine/invoke/Methods.h"
#include "engine/ui/Button.h"
#include "engine/ui/PanelAnimation.h"
#include "game/ui/MyUIBase.h"

namespace game {

class PickPricePanel : public MyUIBase {
public:
    PickPricePanel() { panelID = 25; }

    eng::Ref<eng::PanelAnimation> pickPricePanel;
    eng::Ref<eng::Button> okBtn;
    bool isActiving = false;

    // Shows or hides the prompt with the dim layer.
    void PickPricePanelActive(bool b);
    void ShowPickPricePanel() { PickPricePanelActive(true); }
    void HidePickPricePanel() { PickPricePanelActive(false); }
    // Hides the prompt and opens the basket panel in its complete state.
    void OkBtnClick();

    void Awake() override {
        if (!pickPricePanel) pickPricePanel = GetComponent<eng::PanelAnimation>();
    }
    void Start() override;
    void VisitRefs(eng::RefVisitor& v) override {
        v(pickPricePanel);
        v(okBtn);
    }

private:
    bool bound = false;
};

}  // namespace game
