#pragma once
// The free-coins hub (panel ID 16). So far the members it shares with the coin
// shop's video row: the coins per video, the five-step counter, the award
// guard, the flying coin template, and the payment of a video.
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "engine/routine/Routine.h"
#include "engine/ui/PanelAnimation.h"
#include "game/services/SharePanel.h"
#include "game/ui/MyUIBase.h"

namespace game {

class Multi_FuncPanel : public MyUIBase {
public:
    Multi_FuncPanel() { panelID = 16; }

    eng::Ref<eng::PanelAnimation> multiFuncPanel;
    eng::Ref<eng::GameObject> bg;        // the panel's background, scaled on 3:4 screens
    eng::Ref<eng::GameObject> shareBtn;  // moved right on tall screens
    eng::Ref<eng::GameObject> watchBtn;
    eng::Ref<eng::GameObject> preRotateMoney;  // the flying coin, also used by the coin shop
    eng::Ref<SharePanel> sharePanel;           // the share tab's panel
    // The five-step bar between wild-card bonuses (from "watchVideoCount").
    int watchCount = 0;
    float getMoneyTimer = 0;  // start delay of the next flying coin
    bool isAwarding = false;  // a reward is being paid; videos are refused meanwhile
    bool isActiving = false;
    int awardMoney = 0;

    // The registry's hub, made when needed.
    static Multi_FuncPanel* GetInstance();

    // Coins per video: the open-level ticket + 500, at least 1500.
    static int AwardMoneyJudge();
    // Whether the daily video chances apply (test cohort only).
    static bool FreeCoinRewardLimit();

    void MULTI_FUNC_PANEL_ACTIVE(bool b);
    // The free-coins video's grant (kind free_coins).
    void WatchAward();
    // Pays one video's coins, credited and saved now; the count-up starts after 1.5 s.
    void GetWatchVideoMoney();
    // Clears isAwarding after at most `delay` seconds.
    eng::Routine ResetAwarding(float delay);
    // A copy of the coin template at pos, under parent (the hub when none).
    eng::Ref<eng::GameObject> GenerateRotateMoney(eng::Vector3 pos, eng::GameObject* parent = nullptr);
    void OutAnimComplete() { isAwarding = false; }
    void InAnimComplete() { isAwarding = false; }

    static void Declare(eng::Methods<Multi_FuncPanel> m) {
        m.Call("GetWatchVideoMoney", &Multi_FuncPanel::GetWatchVideoMoney)
            .Call("OutAnimComplete", &Multi_FuncPanel::OutAnimComplete)
            .Call("InAnimComplete", &Multi_FuncPanel::InAnimComplete);
    }
    void Awake() override;
    void VisitRefs(eng::RefVisitor& v) override {
        v(multiFuncPanel);
        v(bg);
        v(shareBtn);
        v(watchBtn);
        v(preRotateMoney);
        v(sharePanel);
    }
};

}  // namespace game
