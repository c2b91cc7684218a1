#pragma once
// The first-purchase offer (panel ID 12): a one-time starter pack. Its first
// showing opens a one-hour window, during which a map HUD button counts down
// and reopens it.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelAnimation.h"
#include "engine/ui/Text.h"
#include "game/ui/MyUIBase.h"

namespace game {

// Where a first-purchase offer was opened from.
enum class FirPurFrom { None, Buy, Button, Auto, Ticket, Add5, Wild, Undo };

class FirstPurPanel : public MyUIBase {
public:
    FirstPurPanel() { panelID = 12; }

    // ---- the window, shared by the HUD button and the popup queue ----
    static inline bool isHaveShow = false;                // the window has been opened (saved)
    static inline bool isFristTimeInFirPurPanel = true;  // the next showing starts a window (saved)
    static inline int timer = 0;                          // whole seconds since the window's start
    static inline std::string time = "59:59";             // the countdown text
    static inline float time_interval = 0;
    // Trips back to the map since the panel began counting.
    static inline int toMapTimes = 0;
    static inline FirPurFrom firPurFrom = FirPurFrom::None;

    // Whole seconds since the window's start are between 1 and 3599.
    static bool IsFirstPurActive();
    static bool ShowTimeOut() { return isHaveShow && timer >= 3600; }
    static bool ShowTimeIng() { return isHaveShow && timer < 3600; }
    static void FirstPurInit();
    static void FirstPurUpdate(float deltaTime);
    static void FirstPurTimerStrHandle();
    // A popup-queue step that opens the offer.
    static std::function<void()> QueueStep();

    // ---- the panel ----
    eng::Ref<eng::GameObject> firstPurPanel;  // the element that flies from and to the HUD button
    eng::Ref<eng::Button> buyBtn, closeBtn;
    eng::Ref<eng::Text> timerText;
    eng::Ref<eng::Image> packImage;  // the pack's picture, where the coin flight starts
    bool isActiving = false;
    bool isAfterPurchase = false;  // set by the coin shop when it hands over
    eng::Ref<eng::Canvas> canvas;

    // Opens the offer; `queued` when a popup-queue step asked, so that a refused
    // showing lets the queue go on.
    void ShowFirstPurPanel(bool queued);
    void ShowFirstPurPanel() { ShowFirstPurPanel(false); }
    void ShowPanelInvokeAfterPurPanel();
    void FIRST_PUR_PANEL_ACTIVE(bool b, bool queued = false);
    void CloseBtnClick();
    // The starter pack's grant.
    void BuyBtnClick();
    void ShowNoNetToPurchase();
    void OutAnimComplete();

    static void Declare(eng::Methods<FirstPurPanel> m) {
        m.Call("ShowFirstPurPanel", static_cast<void (FirstPurPanel::*)()>(&FirstPurPanel::ShowFirstPurPanel))
            .Call("CloseBtnClick", &FirstPurPanel::CloseBtnClick)
            .Call("ShowNoNetToPurchase", &FirstPurPanel::ShowNoNetToPurchase)
            .Call("OutAnimComplete", &FirstPurPanel::OutAnimComplete);
    }
    void Awake() override;
    void VisitRefs(eng::RefVisitor& v) override {
        v(firstPurPanel);
        v(buyBtn);
        v(closeBtn);
        v(timerText);
        v(packImage);
        v(canvas);
    }

private:
    void AfterClose();
    bool FlyVariant() const;
};

}  // namespace game
