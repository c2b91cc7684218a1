#pragma once
// The free-coins hub (panel ID 16): three tabs, the reward video (coins per
// video and a five-step bar whose fifth step adds a wild card), the share page
// and the daily sign-in page. Its coins and counters are shared with the coin
// shop's video row.
#include <array>

#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/routine/Routine.h"
#include "engine/ui/PanelAnimation.h"
#include "game/core/DayChangeWatch.h"
#include "game/events/Day.h"
#include "game/events/SignInPanel.h"
#include "game/services/SharePanel.h"
#include "game/ui/MyUIBase.h"

namespace game {

class Multi_FuncPanel : public MyUIBase {
public:
    Multi_FuncPanel() { panelID = 16; }

    eng::Ref<eng::PanelAnimation> multiFuncPanel;
    eng::Ref<eng::GameObject> bg;        // the panel's background, scaled on 3:4 screens
    eng::Ref<eng::GameObject> shareBtn;  // moved right on tall screens
    eng::Ref<eng::RectTransform> shareBtnRt;
    eng::Ref<eng::GameObject> watchBtn;
    eng::Ref<eng::GameObject> preRotateMoney;  // the flying coin, also used by the coin shop
    eng::Ref<eng::GameObject> preWildCard;     // the wild card that flies to the hub after the video bonus
    eng::Ref<SharePanel> sharePanel;           // the share tab's panel
    // The five-step bar between wild-card bonuses (from "watchVideoCount").
    int watchCount = 0;
    float getMoneyTimer = 0;  // start delay of the next flying coin
    bool isAwarding = false;  // a reward is being paid; videos are refused meanwhile
    bool isActiving = false;
    int awardMoney = 0;
    eng::Ref<eng::Text> awardMoneyText;      // the coins per video
    eng::Ref<eng::Slider> slider;            // the five-step bar
    eng::Ref<eng::Text> sliderText;          // "3 / 5"
    eng::Ref<eng::Text> freeCoinChanceText;  // videos left today, under the daily limit
    float interval = 0.2f;
    float refreshTimer = 0;
    bool timeToUpdate = false;  // the midnight refill of the chances ran in this run

    // The tabs: reward video, share and daily sign-in, one selected at a time.
    eng::Ref<eng::GameObject> Obj_RewardPanel, Obj_SharePanel, Obj_DailyPanel;
    eng::Ref<eng::Toggle> toggle_Reward, toggle_Share, toggle_Daily;
    std::array<eng::Ref<eng::Image>, 3> img_toggls_bgs, img_toggle_icons;
    std::array<eng::Ref<eng::Text>, 3> text_toggls_descs;
    eng::Ref<eng::Image> img_titleBG;
    eng::Ref<eng::Text> text_title;
    // Selected and not selected tab colours.
    std::array<eng::Color, 2> color_togglesFade{eng::Color{1, 1, 1, 1}, eng::Color{0.5f, 0.5f, 0.5f, 1}};
    eng::Ref<Day> bigDay;                // the daily page's big-prize card
    eng::Ref<eng::GameObject> contain;   // the daily page's card container
    eng::Ref<SignInPanel> signInPanel;   // the embedded daily page
    eng::Ref<eng::Button> closeBtn;

    // The registry's hub, made when needed.
    static Multi_FuncPanel* GetInstance();

    // Coins per video: the open-level ticket + 500, at least 1500.
    static int AwardMoneyJudge();
    // Whether the daily video chances apply (test cohort only).
    static bool FreeCoinRewardLimit();

    void MULTI_FUNC_PANEL_ACTIVE(bool b);
    // The watch button: the video, or the no-chance or no-video notice and
    // then perhaps the 50/80 sale or the first-purchase offer.
    void WatchBtnClick();
    void CloseBtnClick() { MULTI_FUNC_PANEL_ACTIVE(false); }
    // The free-coins video's grant (kind free_coins).
    void WatchAward();
    // Pays one video's coins, credited and saved now; the count-up starts after 1.5 s.
    void GetWatchVideoMoney();
    // Clears isAwarding after at most `delay` seconds.
    eng::Routine ResetAwarding(float delay);
    // A copy of the coin template at pos, under parent (the hub when none).
    eng::Ref<eng::GameObject> GenerateRotateMoney(eng::Vector3 pos, eng::GameObject* parent = nullptr);
    // End of the hide animation: the daily page's own end first.
    void OutAnimComplete();
    void InAnimComplete() { isAwarding = false; }

    void ToggleRewardValueChange(bool b) { RewardActive(b); }
    void ToggleShareValueChange(bool b) { ShareActive(b); }
    void ToggleDailyValueChange(bool b) { DailyActive(b); }
    // Colours tab i as selected (b) or not.
    void ShowToggle(bool b, int i);
    void RewardActive(bool b);
    void ShareActive(bool b);
    void DailyActive(bool b);
    // The reward page's texts and bar: the saved steps, the coins, the chances.
    void Reward_Panel_Active(bool b);
    // The bar at watchCount steps at once, and its text.
    void UpdateAwardBar();
    // The chance text: shown under the daily limit with the videos left, else hidden.
    void UpdateChanceText();
    // First frame: the bar starts from the saved steps, or from 0 after a new day.
    void FreeCoinPanelStart();
    // A new day began since the app was left; true once per saved leave time.
    bool IsReset();
    // The share page's button: the share dialog.
    void SharePanelBtnClick();

    static void Declare(eng::Methods<Multi_FuncPanel> m) {
        m.Call("GetWatchVideoMoney", &Multi_FuncPanel::GetWatchVideoMoney)
            .Call("WatchBtnClick", &Multi_FuncPanel::WatchBtnClick)
            .Call("CloseBtnClick", &Multi_FuncPanel::CloseBtnClick)
            .Call("SharePanelBtnClick", &Multi_FuncPanel::SharePanelBtnClick)
            .Call("OutAnimComplete", &Multi_FuncPanel::OutAnimComplete)
            .Call("InAnimComplete", &Multi_FuncPanel::InAnimComplete);
    }
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // Hides the hub and opens the first-purchase offer a second later.
    void ToFirstPurchase();
    // The midnight refill of the chances, checked every 0.2 s while the reward page shows.
    void RefreshChances();
    // The bar's run to the step reached by a video, then the wild card on the fifth.
    void AwardBar(int step, bool wild);
    DayChangeWatch dayWatch;  // the date at the previous refill check

public:
    void VisitRefs(eng::RefVisitor& v) override {
        v(multiFuncPanel);
        v(preWildCard);
        v(Obj_RewardPanel);
        v(Obj_SharePanel);
        v(Obj_DailyPanel);
        v(toggle_Reward);
        v(toggle_Share);
        v(toggle_Daily);
        for (auto& i : img_toggls_bgs) v(i);
        for (auto& i : img_toggle_icons) v(i);
        for (auto& t : text_toggls_descs) v(t);
        v(img_titleBG);
        v(text_title);
        v(bigDay);
        v(contain);
        v(signInPanel);
        v(closeBtn);
        v(bg);
        v(shareBtn);
        v(watchBtn);
        v(preRotateMoney);
        v(sharePanel);
        v(shareBtnRt);
        v(awardMoneyText);
        v(slider);
        v(sliderText);
        v(freeCoinChanceText);
    }
};

}  // namespace game
