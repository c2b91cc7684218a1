#pragma once
// The ticket discount offer (panel ID 26): the discount's state, kept in
// static fields, and the offer panel the entry dialog opens.
#include <string>

#include "engine/invoke/Methods.h"
#include "engine/ui/Button.h"
#include "engine/ui/PanelAnimation.h"
#include "game/ui/MyUIBase.h"

namespace game {

class ADPanel : public MyUIBase {
public:
    ADPanel() { panelID = 26; }

    eng::Ref<eng::PanelAnimation> uiElement;
    bool isActiving = false;
    eng::Ref<eng::GameObject> content;
    eng::Ref<eng::Button> watchBtn, closeBtn;
    static inline bool isDiscount = false;
    static inline long long discountTimer = 0;  // whole seconds since the discount began, plus 1
    static inline int discountTimeCount = 1200;
    static inline bool isShowing = false;  // the offer panel is up

    // Recomputes the discount: on while 0 <= timer <= 1200 or under the pass's
    // ticket reduction 2. When the entry dialog shows a discount that is over,
    // its ticket turns back to normal.
    static bool IsDiscount();
    // The countdown text of the discount.
    static std::string DiscountTimerHandle();
    // Shows or hides the offer panel with the dim layer; hiding reopens the entry dialog.
    static void AD_PANEL_ACTIVE(bool b);
    void CloseBtnClick() { AD_PANEL_ACTIVE(false); }
    // The video of the discount, or the no-video notice.
    void WatchBtnClick();
    // The grant of the discount's video.
    void OpenDiscount();
    // Starts a discount without a video (the booster's 20 minutes), or gives a
    // running one its full length again.
    static void OpenDaoJuDiscount();

    static void Declare(eng::Methods<ADPanel> m) {
        m.Call("CloseBtnClick", &ADPanel::CloseBtnClick).Call("WatchBtnClick", &ADPanel::WatchBtnClick);
    }
    void Awake() override {
        if (!uiElement) uiElement = GetComponent<eng::PanelAnimation>();
    }
    void VisitRefs(eng::RefVisitor& v) override {
        v(uiElement);
        v(content);
        v(watchBtn);
        v(closeBtn);
    }
};

}  // namespace game
