#pragma once
// The crop basket panel (ID 23). So far: opening and closing with the dim
// layer in a given state, the grade mirror the basket keeps up to date, and
// the basket's grade and stars as the panel was last told them.
#include "engine/core/Object.h"
#include "engine/ui/PanelAnimation.h"
#include "engine/ui/Text.h"
#include "game/ui/MyUIBase.h"
#include "game/ui/effects/Gradient3.h"

namespace game {

class BasketPanel : public MyUIBase {
public:
    enum class BasketState { none = 0, upgrade = 1, complete = 2 };
    using State = BasketState;

    BasketPanel() { panelID = 23; }

    // The grade of the current basket, mirrored for the panel's pages.
    static inline int basketType = 0;
    // How the panel was last asked to open or close.
    static inline bool isShowing = false;
    static inline BasketState state = BasketState::none;

    eng::Ref<eng::PanelAnimation> basketPanel;
    eng::Ref<eng::Text> upgradeText;        // the upgrade page's title
    eng::Ref<Gradient3> upgradeTextColor;   // its gradient in the grade's colours
    int shownBasketType = 0;                // the grade and stars the pages show
    int shownStarCount = 0;

    // Shows or hides the panel with the dim layer and stores the state it opens in.
    static void BASKET_PANEL_ACTIVE(bool b, BasketState s);
    // The launch popups' step: the panel in its complete page.
    static void ShowPanelAtStart() { BASKET_PANEL_ACTIVE(true, BasketState::complete); }
    // The basket's grade and star count for the pages.
    void UpgradeBasket(int type, int stars);

    void Awake() override;
    void VisitRefs(eng::RefVisitor& v) override {
        v(basketPanel);
        v(upgradeText);
        v(upgradeTextColor);
    }
};

}  // namespace game
