#pragma once
// The mysterious gift (panel ID 34): three breathing boxes, the tapped one
// opens and shows a coin amount and a number of boosters sized by the ticket
// price; the gift is collected by watching a video, and closing forfeits it.
// The panel destroys itself when its hide ends, so each showing is a fresh one.
#include <array>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/invoke/Methods.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelAnimation.h"
#include "engine/ui/Text.h"
#include "game/ui/QueuedPopup.h"

namespace game {

class MysteriousGiftPanel : public QueuedPopup {
public:
    MysteriousGiftPanel() { panelID = 34; }

    eng::Ref<eng::PanelAnimation> mysteriousGiftPanel;
    eng::Ref<eng::Text> content;  // the choose-a-box prompt
    eng::Ref<eng::Button> closeBtn;
    // The collect buttons and the gift's reward lines, shown once the opened box's rewards have popped up.
    eng::Ref<eng::GameObject> collectBtnBGroup, BGroupContent;
    int propGiftType = 0;  // 0 undo, 1 free plays
    std::array<eng::Ref<eng::Image>, 2> giftImages;  // the opening box and its lid
    std::vector<eng::Ref<eng::Image>> lighting;      // six rays
    std::array<eng::Ref<eng::Image>, 3> gifts;       // the boxes to pick
    eng::Ref<eng::Image> bgLight;
    eng::Ref<eng::GameObject> preGift;  // the opening group
    eng::Ref<eng::GameObject> ps;       // the particle effect
    eng::Ref<eng::Image> moneyImage, propImage;
    eng::Ref<eng::Text> moneyText, propText;
    int moneyCount = 0;
    int propCount = 0;
    bool isCollecting = false;
    bool isWatchAD = false;  // the video was watched; cleared on every showing

    // Opens the gift popup from the launch popups.
    void ShowPanelAtStart() { MYSTERIOUSGIFT_PANEL_ACTIVE(true); }
    // Shows with the boxes breathing, or hides and releases the queue.
    void MYSTERIOUSGIFT_PANEL_ACTIVE(bool b);
    // A box is picked: the others fade, it moves to the centre and opens.
    void ChooseGift(int index);
    // The picked box opens and the gift is fixed at once.
    void GetGift(eng::Image* box);
    // Decides the booster kind and count and the coins, and shows them.
    void GiftCountJudge();
    // The collect button: plays the video, or the no-video notice.
    void CollectBtnBGroupClick();
    // The video paid: boosters and coins credited and saved, then the icons fly; once per showing.
    void CollectBtnClick();
    // The hide has ended: the object goes, the next showing makes a fresh one.
    void OutAnimComplete();
    void CloseBtnClick() { MYSTERIOUSGIFT_PANEL_ACTIVE(false); }

    static void Declare(eng::Methods<MysteriousGiftPanel> m) {
        m.Call("CollectBtnBGroupClick", &MysteriousGiftPanel::CollectBtnBGroupClick)
            .Call("CloseBtnClick", &MysteriousGiftPanel::CloseBtnClick)
            .Call("OutAnimComplete", &MysteriousGiftPanel::OutAnimComplete)
            .Call("ChooseGift0", &MysteriousGiftPanel::ChooseGift0)
            .Call("ChooseGift1", &MysteriousGiftPanel::ChooseGift1)
            .Call("ChooseGift2", &MysteriousGiftPanel::ChooseGift2);
    }
    void VisitRefs(eng::RefVisitor& v) override {
        v(mysteriousGiftPanel);
        v(content);
        v(closeBtn);
        v(collectBtnBGroup);
        v(BGroupContent);
        for (auto& g : giftImages) v(g);
        for (auto& l : lighting) v(l);
        for (auto& g : gifts) v(g);
        v(bgLight);
        v(preGift);
        v(ps);
        v(moneyImage);
        v(propImage);
        v(moneyText);
        v(propText);
    }

private:
    void ChooseGift0() { ChooseGift(0); }
    void ChooseGift1() { ChooseGift(1); }
    void ChooseGift2() { ChooseGift(2); }
};

}  // namespace game
