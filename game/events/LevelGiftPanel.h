#pragma once
// The thousand-level gift: after each thousandth level is won, a popup that
// grants 10000 coins, 2 free plays, a wild card and 5 undos the moment it
// shows, and records the milestone then, so the gift is neither lost nor
// granted twice. Collecting only flies the icons and counts the hub up.
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/invoke/Methods.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelAnimation.h"
#include "engine/ui/Text.h"
#include "game/ui/QueuedPopup.h"

namespace game {

class LevelGiftPanel : public QueuedPopup {
public:
    LevelGiftPanel() { panelID = 47; }

    eng::Ref<eng::Text> titleText, context;
    eng::Ref<eng::Button> collectBtn;
    eng::Ref<eng::Text> collectText;
    std::vector<eng::Ref<eng::Image>> props;  // the reward icons
    eng::Ref<eng::ParticleSystem> uiParticle;
    bool isActivating = false;
    eng::Ref<eng::PanelAnimation> levelGiftPanel;
    bool openAfterWin = false;

    static constexpr int Coins = 10000;

    // Shows the popup and grants the gift at once, or hides it.
    void LevelGift_PANEL_ACTIVE(bool b);
    // The icons fly to the hub, the coins count up on it, and the popup hides a second later.
    void OnCollectBtnClick();
    // The hide has ended: the popup queue goes on.
    void OnOutAnimComplete();

    static void Declare(eng::Methods<LevelGiftPanel> m) {
        m.Call("OnCollectBtnClick", &LevelGiftPanel::OnCollectBtnClick)
            .Call("OnOutAnimComplete", &LevelGiftPanel::OnOutAnimComplete)
            .Call("HideAfterCollect", &LevelGiftPanel::HideAfterCollect);
    }
    void VisitRefs(eng::RefVisitor& v) override {
        v(titleText);
        v(context);
        v(collectBtn);
        v(collectText);
        for (auto& p : props) v(p);
        v(uiParticle);
        v(levelGiftPanel);
    }

private:
    void HideAfterCollect() { LevelGift_PANEL_ACTIVE(false); }
    bool collecting = false;
    bool releasePending = false;  // hidden; the queue goes on when the hide ends
};

}  // namespace game
