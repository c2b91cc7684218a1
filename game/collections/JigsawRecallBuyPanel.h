#pragma once
// The jigsaw offers (panel ID 74): three paid packs of boxes with coins and
// boosters. A purchase is granted on the saved state, with or without this
// panel; the panel only shows the grant flying in.
#include <array>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/MyUIBase.h"

namespace game {

class JigsawRecallBuyPanel : public MyUIBase {
public:
    JigsawRecallBuyPanel() { panelID = PanelID; }
    static constexpr int PanelID = 74;
    static constexpr std::array<int, 3> kCoins{13000, 35000, 80000};
    static constexpr std::array<int, 3> kAdd5{1, 3, 7};
    static constexpr std::array<int, 3> kBox{10, 20, 50};
    static constexpr int kWildOfLastOffer = 3;

    eng::Ref<eng::Button> closeButton;
    eng::Ref<eng::Text> titleText;
    std::array<eng::Ref<eng::Image>, 3> btnIms;
    eng::Ref<eng::Image> add5Im, boxIm, wildIm;
    eng::Ref<eng::PanelAnimation> uiElement;
    bool needTip = false;
    eng::Ref<eng::Transform> purchaseField;
    std::array<int, 3> coins = kCoins, add5 = kAdd5, box = kBox;
    bool isShowing = false;

    void Awake() override;
    // Shows the offers; needTip: closing without a purchase leads to the tip notice.
    void PANEL_ACTIVE_Show(bool needTip);
    // The close button: the tip notice when needTip holds, else the jigsaw screen.
    void PANEL_ACTIVE_Hide();
    // Grants offer `index` on the saved state (coins, +5, boxes, three wild cards for
    // offer 2); the shown panel then plays the flights. False for an unknown offer.
    static bool Buy(int index);

    static void Declare(eng::Methods<JigsawRecallBuyPanel> m) {
        m.Call("PANEL_ACTIVE_Hide", &JigsawRecallBuyPanel::PANEL_ACTIVE_Hide);
    }
    void VisitRefs(eng::RefVisitor& v) override {
        v(closeButton), v(titleText);
        for (auto& b : btnIms) v(b);
        v(add5Im), v(boxIm), v(wildIm), v(uiElement), v(purchaseField);
    }

private:
    void PlayBuy(int index);
    void FlyIcon(const eng::Ref<eng::Image>& icon, int index, float start, float fade);
};

}  // namespace game
