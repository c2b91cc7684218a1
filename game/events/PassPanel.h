#pragma once
// The pass panel. So far: its points and grade, the collectable count behind
// the map badge, the gold-pass purchase started here and the gold look's
// parts; the reward tracks come with the panel's cells.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/invoke/Methods.h"
#include "engine/ui/Button.h"
#include "engine/ui/PanelAnimation.h"
#include "game/events/MissionAwardType.h"
#include "game/ui/MyUIBase.h"

namespace game {

class PassPanel : public MyUIBase {
public:
    eng::Ref<eng::PanelAnimation> passPanel;
    bool isActiving = false;
    eng::Ref<eng::GameObject> buyBtn;
    eng::Ref<eng::GameObject> goldBanner;
    eng::Ref<eng::GameObject> NoBuyGoldText;
    // A copy of the player's pass points, kept by the points setter.
    int PtsCount = 0;
    // Points / 5, from InitPtsSlider.
    int grade = 0;
    int freeAwardCanCollectCount = 0, goldAwardCanCollectCount = 0, allAwardCanCollectCount = 0;
    // The gold-pass purchase in progress was started in this panel.
    bool purchaseGoldInPassPanel = false;
    // The last InitPtsSlider opened new grades.
    bool newAward = false;
    // The season ends within the current day.
    static inline bool oneDayTimer = false;
    // The map hub's pass icon wiggles.
    static inline bool isIconShaking = false;

    PassPanel() { panelID = 29; }

    // The registry's pass panel (made on first use).
    static PassPanel* Get();

    // Opens or closes the panel with the dim layer; a show rebuilds the view.
    void PASS_PANEL_ACTIVE(bool b, bool isEnd);
    // Opens the pass in its season-end view (also "ShowSeasonEndPanel").
    void ShowSeasonEndPanel() { PASS_PANEL_ACTIVE(true, true); }
    // Whether the panel is on screen (shown and not hiding).
    bool IsVisible() const;
    // Rebuilds the view (grade; the cells come with the reward tracks).
    void InitPass();
    // Records the grade: points / 5.
    void InitPtsSlider();
    // The album variant of the reward tables.
    void ActiveAlbumPass();
    // Counts the collectable rewards and updates the map badge; returns the shown count.
    int IsCanGetMissionAward();
    // Grants one aggregated reward; returns the coins to add.
    int GetAward(MissionAwardType type, int s);
    // The gold-pass grant of a purchase started in this panel.
    void BuyBtnClick();
    void PurChaseInPassPanel() { purchaseGoldInPassPanel = true; }
    void NoPurchaseInPassPanel() { purchaseGoldInPassPanel = false; }

    void Start() override;
    static void Declare(eng::Methods<PassPanel> m) {
        m.Call("PurChaseInPassPanel", &PassPanel::PurChaseInPassPanel)
            .Call("ShowSeasonEndPanel", &PassPanel::ShowSeasonEndPanel);
    }
    void VisitRefs(eng::RefVisitor& v) override {
        v(passPanel);
        v(buyBtn);
        v(goldBanner);
        v(NoBuyGoldText);
    }
    // The first pass reward cell of a stamp pack not yet collected, by its
    // 0-based index; -1 until the pass's reward cells are built.
    static int GetStampPackNotCollectedIndex() { return -1; }
};

}  // namespace game
