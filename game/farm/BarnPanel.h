#pragma once
// The barn panel (ID 40): the harvests stored while the player was away,
// collected plainly or, after a video, two to four times over; and the
// barn's capacity with its buy button.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/invoke/Methods.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelAnimation.h"
#include "engine/ui/Text.h"
#include "game/ui/MyUIBase.h"

namespace game {

class BarnPanel : public MyUIBase {
public:
    BarnPanel() { panelID = 40; }

    bool isActiving = false;
    eng::Ref<eng::PanelAnimation> barnPanel;
    // The highest barn capacity.
    static constexpr int Barn_Max_Capacity = 13;
    int multiple = 2;  // the video's multiplier
    int freeCoin = 0;  // the coins of one free-coins video
    eng::Ref<eng::GameObject> closeBtn, btn_collect, btn_collect_AD, buyBtn;
    eng::Ref<eng::Text> coinText, text_capacity, text3, buy3BtnText;
    eng::Ref<eng::GameObject> coinImage;
    eng::Ref<eng::Image> img_mul;  // the multiplier digit
    eng::Sequence barnBtnTextAnimS;  // the hub's barn label pulse

    // The panel, made from its template when none exists yet.
    static BarnPanel* GetInstance();
    // Whether the panel exists and is open.
    static bool IsOpen();
    // Opens the panel (the hub's barn button, the barn tip, the launch queue and resume).
    static void ShowPanel();
    void BarnPanelActive(bool b);
    void CloseBtnClick();
    void GetCoin();
    void AdBtnClick();
    // The video's grant: the coins times the multiplier.
    void GetCoin_AD();
    void RefreshUI();
    void ClearBarn();
    void Expand_Capactiy(int capacity_plus);
    void PlayGetMoneyAudio();
    // The buy button's own tap: the network notice when offline.
    void NoNet();
    // The hub's barn label pulses while the barn is full.
    void barnBtnTextObjTween();
    // The coins fly from `from` to the coin counter: 20 coins bursting, then flying.
    static void CoinBurst(eng::Transform* parent, eng::Transform* from);
    // The video's multiplier for the stored coins: 2 above one free-coins video, 3 above half of one, else 4.
    static int Multiple(int coins, int freeCoin) { return coins > freeCoin ? 2 : 2 * coins > freeCoin ? 3 : 4; }
    // The video button shows for a barn worth less than two free-coins videos, with a video loaded.
    static bool ShowsVideo(int coins, int freeCoin, bool loaded) { return coins > 0 && coins < 2 * freeCoin && loaded; }
    // Plays count: the coin sounds asked for so far.
    static inline int moneyAudioCount = 0;

    static void Declare(eng::Methods<BarnPanel> m) { m.Call("CloseBtnClick", &BarnPanel::CloseBtnClick); }
    void Awake() override;
    void Start() override;
    void VisitRefs(eng::RefVisitor& v) override {
        v(barnPanel);
        v(closeBtn);
        v(btn_collect);
        v(btn_collect_AD);
        v(buyBtn);
        v(coinText);
        v(text_capacity);
        v(text3);
        v(buy3BtnText);
        v(coinImage);
        v(img_mul);
    }

private:
    void Collect(int times);
};

}  // namespace game
