#pragma once
// The free gift offered after three losses in a row of one level (panel ID 19):
// a +5 pack or a wild card for a video.
#include "engine/core/Log.h"
#include "engine/invoke/Methods.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelAnimation.h"
#include "engine/ui/Text.h"
#include "game/ui/QueuedPopup.h"

namespace game {

class GiftPanel : public QueuedPopup {
public:
    GiftPanel() { panelID = 19; }

    eng::Ref<eng::PanelAnimation> uiElement;
    eng::Ref<eng::GameObject> content;
    eng::Ref<eng::Button> watchBtn, closeBtn;
    int giftType = 0;  // 0 a wild card, 1 a +5 pack
    eng::Ref<eng::Image> giftImage;
    eng::Ref<eng::Text> giftCount;
    // The gift after three losses of one level is due.
    static inline bool isSendGift = false;
    bool isGettingGift = false;  // the gift is being paid

    // Records the level in the gift list and opens the free gift.
    void ShowGiftPanel();
    // Shows (a fresh draw, the loss counter back to 0) or hides the panel with the dim layer.
    void GIFT_PANEL_ACTIVE(bool b);
    // Draws the gift and shows its picture.
    void SwitchGift();
    // The gift's video, refused while a gift is being paid.
    void WatchBtnClick();
    // The grant of the gift's video: pays it and closes 1.8 s later.
    void GetGiftAfterAD();
    // Pays the gift at once; its picture then flies to the map's coin icon.
    void GetGift(int type);
    // Hides the panel; after a lost level set to retry, replays it.
    void CloseBtnClick();

    static void Declare(eng::Methods<GiftPanel> m) {
        m.Call("CloseBtnClick", &GiftPanel::CloseBtnClick).Call("WatchBtnClick", &GiftPanel::WatchBtnClick);
    }
    void Awake() override {
        if (!uiElement) uiElement = GetComponent<eng::PanelAnimation>();
    }
    void VisitRefs(eng::RefVisitor& v) override {
        v(uiElement);
        v(content);
        v(watchBtn);
        v(closeBtn);
        v(giftImage);
        v(giftCount);
    }
};

}  // namespace game
