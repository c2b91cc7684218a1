#pragma once
// The once-in-a-lifetime charity gift for a player who never bought anything
// and cannot pay the next ticket: a box to open, then 6500 coins, 5 free
// plays and, with the harvest button on the map, a harvest speed-up. The
// collect credits all of it with the flag in one step; the flights only
// show it. The panel destroys itself when its hide ends.
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/invoke/Methods.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelAnimation.h"
#include "engine/ui/Text.h"
#include "game/core/localization/LocalizationText.h"
#include "game/ui/QueuedPopup.h"

namespace game {

class CharityPanel : public QueuedPopup {
public:
    CharityPanel() { panelID = 37; }

    eng::Ref<eng::PanelAnimation> charityPanel;
    eng::Ref<eng::Button> collectBtn;  // inactive until the box is open
    eng::Ref<eng::Button> click;       // the gift box
    eng::Ref<eng::Image> collectImage;
    std::vector<eng::Ref<eng::Image>> gifts;      // 0 coins, 1 free plays, 2 harvest speed-up
    std::vector<eng::Ref<eng::Text>> giftsTexts;  // their texts
    eng::Ref<LocalizationText> content1, content2;
    bool isClick = false;
    bool isCollect = false;
    int moneyCount = 6500;
    eng::Tween t;  // the closed box's idle pulse
    eng::Ref<eng::Image> giftTop, gift, giftButtom;
    eng::Ref<eng::ParticleSystem> ps;

    static constexpr int FreePlays = 5;

    // Opens the gift from the launch popups.
    void ShowPanel() { CharityPanelActive(true); }
    // Shows with the box pulsing, or hides and releases the queue.
    void CharityPanelActive(bool b);
    // The box squashes, shakes and splits; the rewards fade in; once.
    void ClickAnim();
    // Credits the gift and marks it given, then flies the icons and closes; once.
    void CollectBtnClick();
    // The hide has ended: the object goes.
    void OutAnimComplete();

    static void Declare(eng::Methods<CharityPanel> m) {
        m.Call("ClickAnim", &CharityPanel::ClickAnim)
            .Call("CollectBtnClick", &CharityPanel::CollectBtnClick)
            .Call("OutAnimComplete", &CharityPanel::OutAnimComplete);
    }
    void VisitRefs(eng::RefVisitor& v) override {
        v(charityPanel);
        v(collectBtn);
        v(click);
        v(collectImage);
        for (auto& g : gifts) v(g);
        for (auto& g : giftsTexts) v(g);
        v(content1);
        v(content2);
        v(giftTop);
        v(gift);
        v(giftButtom);
        v(ps);
    }
};

}  // namespace game
