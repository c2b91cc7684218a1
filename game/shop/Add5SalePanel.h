#pragma once
// The 30-second sale of +5 packs in a level (panel ID 48), opened by the HUD's
// sale button while the sale clock runs. Its three packs are store products;
// their grant adds the cards, flies the pack to the +5 button and ends the sale.
#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/invoke/Methods.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelAnimation.h"
#include "engine/ui/Text.h"
#include "game/ui/MyUIBase.h"

namespace game {

class Add5SalePanel : public MyUIBase {
public:
    Add5SalePanel() { panelID = 48; }

    // The +5 counts of the three packs.
    static constexpr std::array<int, 3> kCounts = {5, 20, 30};

    eng::Ref<eng::Text> title;
    eng::Ref<eng::Button> closeBtn;
    eng::Ref<eng::Text> timer;
    std::array<eng::Ref<eng::Image>, 3> rewards;
    eng::Ref<eng::GameObject> ps;  // the particles, on while shown
    bool isActivating = false;
    eng::Ref<eng::PanelAnimation> uiElement;
    bool bought = false;  // a pack was bought during this showing
    std::array<eng::Ref<eng::Button>, 3> buyBtns;

    // Shows (title, particles, the sale clock followed) or hides the sale, with the dim layer.
    void Add5Sale_PANEL_ACTIVE(bool b);
    // The clock's seconds left: "0" closes an unbought sale; the text reads "<n>s".
    void UpdateTimer(std::string timeLeft);
    void UpdateText();
    // The grant of pack index (0 to 2): the cards added and flown to the HUD, the sale over.
    void BuyBtnClick(int index);
    // Hides the sale; its clock and the HUD button go on.
    void OnCloseBtnClick() { Add5Sale_PANEL_ACTIVE(false); }
    // A store press without network: the no-network notice.
    void IsNotNet();
    // Opens the settings panel. No animation is bound to it.
    void OutAnimComplete();

    static void Declare(eng::Methods<Add5SalePanel> m) {
        m.Call("OnCloseBtnClick", &Add5SalePanel::OnCloseBtnClick)
            .Call("IsNotNet", &Add5SalePanel::IsNotNet)
            .Call("OutAnimComplete", &Add5SalePanel::OutAnimComplete);
    }
    void Awake() override {
        if (!uiElement) uiElement = GetComponent<eng::PanelAnimation>();
    }
    void OnDestroy() override;
    void VisitRefs(eng::RefVisitor& v) override {
        v(title);
        v(closeBtn);
        v(timer);
        for (auto& r : rewards) v(r);
        v(ps);
        v(uiElement);
        for (auto& b : buyBtns) v(b);
    }

private:
    int timerListener = 0;
    void Unsubscribe();
};

}  // namespace game
