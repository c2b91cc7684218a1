#pragma once
// The daily sign-in page of the free-coins hub: the five day cards and the
// big-prize card, the countdown to the next day, the collect button and the
// collect-x2 button that doubles today's reward for a rewarded video. The hub
// shows and hides it; it never opens through the panel framework.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/invoke/Methods.h"
#include "engine/time/TimeSpan.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/DayChangeWatch.h"
#include "game/events/Award.h"
#include "game/events/Day.h"
#include "game/shop/ADManager.h"

namespace game {

class SignInPanel : public eng::Behaviour {
public:
    int panelID = 10;
    bool isActiving = false;
    eng::Ref<eng::Button> collectBtn, collectBtnx2;
    eng::Ref<eng::GameObject> grid;  // the card container
    eng::Ref<eng::Text> timer;
    eng::Ref<eng::Text> text_btn_collectAD;
    eng::Ref<Award> preAward;
    eng::Ref<eng::Image> updateTipsImage;  // shown while a day is collectable
    eng::Ref<eng::Image> cheng2Image;      // the "x2" mark of a doubled day
    int hour = 0, minute = 0, seconds = 0;
    float reciprocal = 3600;  // seconds left to the next day
    bool isCollect = false;   // a collect is running
    bool timeToUpdate = false;  // the countdown has run its day change
    float interval = 0.2f;
    float refreshTimer = 0;
    int oneDay = 1;
    eng::TimeSpan tsSub;

    // Wires the buttons and the video-loaded notice; run once when the hub is made.
    void InitAwake();
    // The daily tab was selected (b) or left.
    void SignIn_PANEL_ACTIVE(bool b);
    void ShowCollectx2Btn(bool b);
    // A rewarded video finished loading.
    void ShowADCollectx2BtnCallBack(bool b);
    void RefreshSignInTimer();
    void PanelTimerStrHandle();
    // The launch step: the map hub stops taking taps and the page opens 1 s later.
    void ShowPanelAtStart();
    void TodaySignIn();
    void ShowSignInPanel();
    void CollectBtnClick();
    void GenerateAward(Day* collectDay);
    void AutoCloseSignInPanel();
    void Collectx2BtnClick();
    // The grant of the doubled collect's video.
    void GetDoubleCollect();
    void Cheng2ImageAnim();
    void OutAnimComplete();
    void SixLevelHandle();
    void CloseBtnClick() { isActiving = false; }
    // A new day began since the app was last left.
    static bool IsResetHaveShow();
    // Collect button and hint follow whether a day is collectable.
    void ShowCollectable(bool can);

    static void Declare(eng::Methods<SignInPanel> m) {
        m.Call("TodaySignIn", &SignInPanel::TodaySignIn).Call("AutoCloseSignInPanel", &SignInPanel::AutoCloseSignInPanel);
    }
    void Update() override;
    void OnDestroy() override;
    void VisitRefs(eng::RefVisitor& v) override;

private:
    // Removes its listener from the ad controller when dropped.
    class AdLoadedListener {
    public:
        AdLoadedListener() = default;
        AdLoadedListener(const AdLoadedListener&) = delete;
        AdLoadedListener& operator=(const AdLoadedListener&) = delete;
        ~AdLoadedListener() { Release(); }
        void Bind(ADManager* ads, int id);
        void Release();

    private:
        eng::Ref<ADManager> ads;
        int id = 0;
    };
    AdLoadedListener adLoaded;
    DayChangeWatch dayWatch;
    bool initialized = false;
};

}  // namespace game
