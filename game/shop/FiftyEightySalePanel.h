#pragma once
// The 3-hour sale (panel ID 38): one bundle, worth half as much again once the
// star bar of 15 is full. Bought once.
#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ui/MyUIBase.h"

namespace game {

// How the sale panel was opened (auto_ is the automatic opening at launch).
enum class WhereFifty_Eighty_sale { initial = 0, auto_ = 1, manual = 2 };

class FiftyEightySalePanel : public MyUIBase {
public:
    FiftyEightySalePanel() { panelID = 38; }

    // Whether the sale is running: it has started and less than 3 hours have passed.
    static bool IsFiftyEightySaleActiving();

    // The stars that fill the bar; a constant, so that the saved count's cap holds before any panel exists.
    static constexpr int STAR_COUNT_MAX = 15;
    static constexpr int MONEY_COUNT = 100000, WILD_COUNT = 6, ADD5_COUNT = 6, SWEEPER_COUNT = 4;

    bool isActiving = false;
    eng::Ref<eng::GameObject> fiftyEightySalePanel;  // the element that flies from and to the HUD button
    eng::Ref<eng::Button> buyBtn, closeBtn;
    std::string timerText;  // the countdown the panel shows
    eng::Ref<eng::Text> timerLabel;
    eng::Ref<eng::Slider> slider;
    eng::Ref<eng::Text> starCountText;
    WhereFifty_Eighty_sale whereFifty_Eighty_Sale = WhereFifty_Eighty_sale::initial;
    // Coins, wild cards, +5 packs, card sweepers.
    std::array<eng::Ref<eng::Image>, 4> awardImages;
    std::array<eng::Ref<eng::Text>, 4> awardTexts;
    float multiple = 1;
    eng::Ref<eng::GameObject> ps;  // the particle effect, on while shown
    eng::Ref<eng::Canvas> canvas;
    bool isShowing = false;  // the last requested state

    // The ticker's update of the open panel: seconds since the start and the countdown text.
    void FiftyEightySaleTimerHandle(int timer, const std::string& timerStr);
    // Shows the offer and the HUD button.
    void ShowPanel();
    void FiftyEightySalePanelActive(bool b);
    void CloseBtnClick() { FiftyEightySalePanelActive(false); }
    void ClosePanel() {
        if (isShowing) CloseBtnClick();
    }
    void NoNet();
    // The grant: once only; paid at the call.
    void BuyBtnClick();
    void UpdateStarCount();
    void OutAnimComplete();

    // A count as the panel prints it: no decimals when whole.
    static std::string Count(float value);

    static void Declare(eng::Methods<FiftyEightySalePanel> m) {
        m.Call("ShowPanel", &FiftyEightySalePanel::ShowPanel)
            .Call("CloseBtnClick", &FiftyEightySalePanel::CloseBtnClick)
            .Call("NoNet", &FiftyEightySalePanel::NoNet)
            .Call("OutAnimComplete", &FiftyEightySalePanel::OutAnimComplete);
    }
    void Awake() override;
    void VisitRefs(eng::RefVisitor& v) override {
        v(fiftyEightySalePanel);
        v(buyBtn);
        v(closeBtn);
        v(timerLabel);
        v(slider);
        v(starCountText);
        for (auto& i : awardImages) v(i);
        for (auto& t : awardTexts) v(t);
        v(ps);
        v(canvas);
    }
};

}  // namespace game
