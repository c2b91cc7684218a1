#pragma once
// The pass panel: the points and grade bars, the free and gold tracks of 30
// reward cells each, the time left in the season, collecting with its
// display and flight to the coin counter, the season-end view and the
// gold-pass purchase started here.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/invoke/Methods.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelAnimation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/events/Bubble.h"
#include "game/events/MissionAwardType.h"
#include "game/events/gotMissionAward.h"
#include "game/events/missionAward.h"
#include "game/ui/MyUIBase.h"

namespace game {

class PassPanel : public MyUIBase {
public:
    static constexpr int kCells = 30;

    eng::Ref<eng::PanelAnimation> passPanel;
    eng::Ref<eng::PanelAnimation> awardGetPanel;  // the collect display
    bool isActiving = false;
    eng::Ref<eng::Button> closeBtn, collectFreeBtn, collectAllBtn;
    eng::Ref<eng::GameObject> buyBtn;
    eng::Ref<eng::Button> missionExtraPointsBtn;
    eng::Ref<eng::Slider> PtsSlider, gradeSlider;
    eng::Ref<eng::Text> PtsGradeText, PtsText, timeText;
    eng::Ref<eng::CanvasGroup> mask;  // darkens the panel under the collect display
    std::array<eng::Ref<missionAward>, kCells> goldAward, freeAward;
    // The rewards of one collect, merged by code, in the order first met.
    std::vector<std::pair<MissionAwardType, std::string>> preGetAwardList;
    // The collect display's items; the first is the pattern of the others.
    std::vector<eng::Ref<gotMissionAward>> awards;
    eng::Ref<Bubble> bubble;
    eng::Ref<eng::GameObject> endObject;
    eng::Ref<eng::Text> endSeasonText;
    eng::Ref<eng::GameObject> notEndObject, goldBanner, NoBuyGoldText;
    eng::Ref<eng::Image> timerBG;
    eng::Ref<eng::GameObject> wenHao;
    eng::Ref<eng::RectTransform> awardsScrollRect;  // the reward list's content
    // A copy of the player's pass points, kept by the points setter.
    int PtsCount = 0;
    // Points / 5, from InitPtsSlider.
    int grade = 0;
    int CumulativeMoney = 0;  // coins of the current collect
    int freeAwardCanCollectCount = 0, goldAwardCanCollectCount = 0, allAwardCanCollectCount = 0;
    // The map hub's pass icon wiggles.
    static inline bool isIconShaking = false;
    // The gold-pass purchase in progress was started in this panel.
    bool purchaseGoldInPassPanel = false;
    bool isSeasonEnd = false;
    eng::Ref<eng::Text> goldPassPrice;
    // The last InitPtsSlider opened new grades.
    bool newAward = false;
    // The season ends within the current day.
    static inline bool oneDayTimer = false;

    PassPanel() { panelID = 29; }

    // The registry's pass panel (made on first use).
    static PassPanel* Get();

    // Opens or closes the panel with the dim layer; a show rebuilds the view.
    void PASS_PANEL_ACTIVE(bool b, bool isEnd);
    // Opens the pass in its season-end view (also "ShowSeasonEndPanel").
    void ShowSeasonEndPanel();
    // Whether the panel is on screen (shown and not hiding).
    bool IsVisible() const;
    // Rebuilds the view: grade, cells, grade bar, button looks, list position.
    void InitPass();
    // The grade from the points; opens the cells of newly reached grades.
    void InitPtsSlider();
    void InitMissionAward();
    // Opens the cells of indexes start .. end - 1 on both tracks.
    void UpdateMissionAward(int startIndex, int endIndex);
    void InitGradeSlider();
    // The list moves to the first reward waiting (gold first on a tie).
    void SetAwardsScrollRectPosition();
    void SetAwardsScrollRectPositionForEnd();
    // The time text on the last day: h:mm:ss to midnight, then "END OF" (also "OneDayTimer").
    void OneDayTimer();
    // The time text after the new-season guide: the days left, or the last day's countdown.
    void UpdateTimeText();
    // The reward tables of the season's variant, into the cells.
    void GetAwardFreeConfig();
    void GetAwardGoldConfig();
    // The album variant of the reward tables, read anew.
    void ActiveAlbumPass();
    // Counts the collectable rewards and updates the map badge; returns the shown count.
    int IsCanGetMissionAward();

    void CollectFreeBtnClick();
    void CollectAllBtnClick();
    // Grants one aggregated reward; returns the coins to add.
    int GetAward(MissionAwardType type, int s);
    // The display picture of a reward, 1.5 times its native size.
    void AwardGetSprite(const eng::Ref<eng::Image>& image, MissionAwardType type, const std::string& count);
    // 2 s after a collect: the display's flight (also "HideGetAwardPanel").
    void HideGetAwardPanel() { CollectAnim(); }
    void CollectAnim();
    // The display's hide end: its clones go.
    void HideGetAwardPanelComplete();
    // Close, and the season-end view's collect of what is left.
    void CloseBtnClick();
    void MissionExtraPointsBtnClick();
    // After a collect without the gold pass from grade 8: the upsell over the pass.
    void AutoShowUnlockReward();

    // The gold-pass grant of a purchase started in this panel.
    void BuyBtnClick();
    void PurChaseInPassPanel() { purchaseGoldInPassPanel = true; }
    void NoPurchaseInPassPanel() { purchaseGoldInPassPanel = false; }
    // The buy button offline: the network notice.
    void NoNet();

    // The get-packs guide: the 1-based position of the first stamp pack not
    // yet collected (gold track on a tie), the largest int with none.
    int GetStampPackNotCollectedIndex();
    bool HasStampPackNotCollected();
    void MoveToStampPackNotCollected();

    // The set-up at creation (runs once, at the first use or start).
    void Create();
    void Start() override;
    void OnDestroy() override;
    static void Declare(eng::Methods<PassPanel> m) {
        m.Call("PurChaseInPassPanel", &PassPanel::PurChaseInPassPanel)
            .Call("ShowSeasonEndPanel", &PassPanel::ShowSeasonEndPanel)
            .Call("OneDayTimer", &PassPanel::OneDayTimer)
            .Call("HideGetAwardPanel", &PassPanel::HideGetAwardPanel)
            .Call("HideGetAwardPanelComplete", &PassPanel::HideGetAwardPanelComplete)
            .Call("CloseBtnClick", &PassPanel::CloseBtnClick)
            .Call("CollectFreeBtnClick", &PassPanel::CollectFreeBtnClick)
            .Call("CollectAllBtnClick", &PassPanel::CollectAllBtnClick)
            .Call("MissionExtraPointsBtnClick", &PassPanel::MissionExtraPointsBtnClick)
            .Call("NoNet", &PassPanel::NoNet);
    }
    void VisitRefs(eng::RefVisitor& v) override {
        v(passPanel);
        v(awardGetPanel);
        v(closeBtn);
        v(collectFreeBtn);
        v(collectAllBtn);
        v(buyBtn);
        v(missionExtraPointsBtn);
        v(PtsSlider);
        v(gradeSlider);
        v(PtsGradeText);
        v(PtsText);
        v(timeText);
        v(mask);
        for (auto& c : goldAward) v(c);
        for (auto& c : freeAward) v(c);
        for (auto& a : awards) v(a);
        v(bubble);
        v(endObject);
        v(endSeasonText);
        v(notEndObject);
        v(goldBanner);
        v(NoBuyGoldText);
        v(timerBG);
        v(wenHao);
        v(awardsScrollRect);
        v(goldPassPrice);
    }

private:
    // Adds a cell's reward to preGetAwardList, merging equal codes.
    void AddToCollect(const missionAward& cell);
    // Grants the merged list, fills the display and starts its 2 s wait.
    void FinishCollect();
    void SetListX(float x);
    void ButtonLook(const eng::Ref<eng::Button>& button, bool green);
    bool collectedPack = false;
    bool created = false;
};

}  // namespace game
