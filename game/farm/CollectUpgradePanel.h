#pragma once
// The bigger-basket offer (panel ID 58). The one purchase lifts every basket
// one grade. It opens from six places, kept as the opener: the basket panel's
// first pick (0) and sale button (4), the pick game's collect (1) and sale
// button (5), the hub's sale button (2) and the crop master's introduction
// (3). Closing it goes on with what the opener was doing; a purchase plays
// the upgrade on the opener's screen.
#include <array>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/invoke/Methods.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PanelAnimation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/localization/LocalizationText.h"
#include "game/ui/MyUIBase.h"

namespace game {

class CollectUpgradePanel : public MyUIBase {
public:
    CollectUpgradePanel() { panelID = 58; }

    // The dim layer's order while an offer over the introduction or the pick game shows.
    static constexpr int kRaisedMaskOrder = 53;

    eng::Ref<eng::PanelAnimation> collectUpgradePanel;
    int from = 0;  // the opener
    bool isActiving = false;
    eng::Ref<eng::CanvasGroup> mainCg, infoCg;
    std::vector<eng::Ref<eng::ParticleSystem>> particles;  // collected when the panel is made
    eng::Ref<eng::Button> buyBtn, closeBtn, infoBtn;
    eng::Ref<LocalizationText> title, upgrade;
    std::array<eng::Ref<eng::Text>, 8> starCountTexts;
    std::vector<eng::Ref<eng::RectTransform>> lightRts;

    // Shows the offer for an opener: texts, dim layer, particles, turning
    // lights, the crop's thresholds in pairs, and from opener 3 on the dim layer raised.
    void PANEL_ACTIVE_Show(int opener);
    void PANEL_ACTIVE_Hide();
    // Closes the offer: opener 0 starts the pick game, opener 1 collects, the others only close.
    void CloseClick();
    // Swaps to the info page; a press once it is fully shown swaps back.
    void InfoClick();
    // The buy tap without a network: the notice, and the offer stays.
    void IsNotNet();
    // The purchase's grant: the offer hides and the opener's screen plays the upgrade.
    void BuySucceed();

    static void Declare(eng::Methods<CollectUpgradePanel> m) {
        m.Call("CloseClick", &CollectUpgradePanel::CloseClick).Call("InfoClick", &CollectUpgradePanel::InfoClick);
    }
    void Awake() override;
    void Update() override;
    void VisitRefs(eng::RefVisitor& v) override;

private:
    std::vector<eng::Tween> lightTweens;
    bool infoShown = false;  // the info page is up or coming up
};

}  // namespace game
