#pragma once
// The harvest panel (ID 15): the coins of one harvest, the day's video
// speed-up offer, and collecting, which restarts the hour and credits the
// coins at once. Its look and the collection's flights come with the panel's
// template; what is here are the rules they run.
#include "engine/containers/Dictionary.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/invoke/Methods.h"
#include "game/ui/MyUIBase.h"

namespace game {

class Harvest2Panel : public MyUIBase {
public:
    Harvest2Panel() { panelID = 15; }

    bool isShowComplete = false;  // the show animation has finished; collecting is allowed only then
    bool isHarvestingMoney = false;  // the running collection's coins have been credited
    bool isActiving = false;         // the panel showing; the map's level buttons ignore taps meanwhile
    int harvestMoney = 2000, harvestMoneyAddition = 2000;
    bool backEntrance = false;  // opened over the level entry dialog
    eng::Dictionary<int, int> harversMoney;  // coins per open crop in the last computation
    float tempTimer = 1.5f, tempTimerLeftCrop = 2;

    // The coins of one harvest: 2000 (3000 with the harvest upgrade) plus, per
    // open crop from crop 0 until the first closed one, its fertile-field
    // multiplier times 50 (75 with the upgrade). The panel, when one exists,
    // keeps the amount and the per-crop coins.
    static int HarvestMoneyAccount();
    // Whether the day's video speed-up is on offer; a new day since the player
    // left offers it again, once per leave.
    static bool IsShowAD();

    // Opening computes the amount (and the pass bonus's); closing recomputes it.
    void HARVEST2_PANEL_ACTIVE(bool b);
    // The end of the show animation: collecting is allowed from now.
    void ShowPanelComplete() { isShowComplete = true; }
    // Collects the harvest: the hour restarts (saved) and the coins are credited in the same step.
    void CollectBtnClick();
    // Credits the harvest's coins, once per collection.
    void GetHarvestMoney();
    // The video speed-up's grant: the day's offer is used, the hour is halved, then the collection.
    void HarvestSpeedUp();

    // The panel when one exists, else null.
    static Harvest2Panel* Current() { return current.Get(); }
    static void Declare(eng::Methods<Harvest2Panel> m) { m.Call("ShowPanelComplete", &Harvest2Panel::ShowPanelComplete); }
    void Awake() override { current = this; }
    void OnDestroy() override {
        if (current == this) current.Reset();
    }

private:
    static inline eng::Ref<Harvest2Panel> current;
};

}  // namespace game
