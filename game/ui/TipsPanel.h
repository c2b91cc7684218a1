#pragma once
// The tutorial overlay: numbered tips (1 to 47) shown over the board and the
// screens, a permanent object of the main scene. A tip dims the screen, cuts
// a spotlight around its target, and adds a bubble, an arrow or a finger.
// Tapping the spot closes the tip with the taught action; tapping anywhere
// else closes it without. The overlay also draws the bouncing arrows over
// playable cards on levels 1 and 2.
#include <string>

#include "engine/containers/List.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/invoke/Methods.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelAnimation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GuidanceConfigs.h"
#include "game/ui/CircleGuidanceController.h"

namespace game {

class TipsPanel : public eng::Behaviour {
public:
    // The registered overlay; a bare one is created when none is.
    static TipsPanel* GetInstance();
    // Builds the overlay with its children on its own canvas layer above the view.
    static TipsPanel* Build(eng::ParentArg parent);

    bool isActiving = false;  // a tip is shown
    eng::Ref<CircleGuidanceController> cgc;
    eng::Ref<eng::PanelAnimation> tipsPanel;
    eng::Ref<eng::RectTransform> target;             // the spot last placed
    eng::Ref<eng::RectTransform> checkPointImageRT;  // the tappable spot
    eng::Ref<eng::Image> checkPointImage2;           // the second spot of two-target tips
    eng::Ref<eng::RectTransform> bgCheckPointRT;     // the full-screen catcher
    eng::Ref<eng::Image> BG;                         // the dark layer
    eng::Ref<eng::GameObject> preTipsFrame;          // the blinking frame of the flip tip
    eng::Ref<eng::Image> tipsTextBG;
    eng::Ref<eng::RectTransform> tipsTextBGrt, tipsTextRT;
    eng::Ref<eng::Text> tipsText;
    eng::Ref<eng::Image> tipsFinger, tipsArrow, tipsArrow2;
    eng::Ref<eng::GameObject> arrow;        // the bouncing card-hint arrow
    eng::Ref<eng::Image> doubleMoneyTipsPos;  // where the win screen's x2 tip points
    eng::List<eng::Ref<eng::GameObject>> tips;  // hint arrows and frames made so far
    bool isTips = true;
    bool isShowTipsText = false, isShowTipsInstructions = false;
    bool is3levelTipsOn = false;
    static inline bool isTipsIndex4Complete = false;  // the wild-button step of level 4 is done
    bool isTipsIndex5On = false, isRevokeTipsOn = false, isRevoking = false, isTipsIndex7On = false;
    bool isTipsHarvestComplete = false, isTipsNextLevelComplete = false;
    int tipsIndex = 1;  // the current tip; -1 is none
    eng::Ref<eng::Image> removeFieldIm;  // the waste-pile area, second spot of the mirror tip

    std::string lastTip;  // the starter called last, by name (shown or skipped)
    // Seconds until the spot and the catcher take taps again.
    float buttonDelay = 0;

    // ---- showing and closing ----
    void TipsInstructionsON();
    void InvokeTipsInstructionsON(float delay);
    void CancelTipsInstructionsONInvoke() { CancelInvoke("TipsInstructionsON"); }
    void SetTipsObj(bool text, bool finger, bool arrowOn);
    void TipsOFF(bool ifhandle);
    void TipsBackBtnClick();
    void InvokeCheckPointImageRT();
    void TipsTextON();
    void TipsTextOFF();
    void TipsInstructionsOFF();
    // Places the spot, the spotlight, the decorations and the text of tipsIndex.
    void SwitchTipsIndex();
    // The tip's text for its key ("" keeps the text shown before).
    std::string GetTipsText(int index);
    static std::string Rank2String(int rank);

    // ---- scripted levels 1 to 4 and card hints ----
    void TipsActive();
    void TipsON();
    void FlopTips();
    void TipsCardON();
    void TipsCardOFF();
    void ClearTipsFrame();
    void CheckMainPanelTipsOn();
    void WildCardTips();

    // ---- starters (by tip number) ----
    void CheckAdd5Tips();                 // 2
    void CheckRevokeTips();               // 6
    void FristLevelTips();                // 7
    void HarvestTips();                   // 8
    void NextLevelTips();                 // 9
    void RollLevelTips();                 // 10
    void NumberCardTips();                // 11
    void LockTips();                      // 12
    void BoomCardTips();                  // 13
    void ColorCardTips();                 // 14
    void LadderTips();                    // 15
    void HarvestSpeedUpTips();            // 16
    void DoubleMoneyTips();               // 17
    void RandomCardTips();                // 18
    void CropMasterOpenGuideTips();       // 19
    void UpgradeBarTips();                // 20
    void CardSwiperTips();                // 21
    void WildFallTips();                  // 22
    void CardSlotTips();                  // 23
    void CardSlotTips2();                 // 24
    void CardSlotTips3();                 // 25
    void PassTips();                      // 26
    void IceCardTips1();                  // 27
    void IceCardTips2();                  // 28
    void IsShowFerTileFieldTips();        // 29
    void ShowFertileFieldChallengeTips(); // 30
    void ShowFertileFieldStarTips();      // 31
    void BarnTips();                      // 32
    void Multi_FuncPanelTips();           // 33
    void AlbumOpenedTips();               // 34
    void AlbumStampPackTutorial(int index);  // 35, 36
    void EntranceStampPackTutorial();     // 37
    void JigsawRecallTips();              // 38
    void BallLevelTips();                 // 39
    void BallTips();                      // 40
    void BallCardTipsActive();            // 41
    void DoublePointTips();               // 42
    void RewardLevelTips();               // 43
    void ReflectionCardStartTips();       // 44
    void RopeCardStartTips();             // 45
    void ReflectionCardOldPlayerTips();   // 46
    void RopeCardOldPlayerTips();         // 47
    // Resolves tip `index`'s targets and makes it current; false (nothing set) when one is missing.
    bool ShowTipAt(int index, const char* name);
    // A starter by name ("TipsON", "BallLevelTips", ...), for callers that pick it from a table.
    void ShowTip(const std::string& name);

    static void Declare(eng::Methods<TipsPanel> m) {
        m.Call("TipsInstructionsON", &TipsPanel::TipsInstructionsON)
            .Call("TipsCardON", &TipsPanel::TipsCardON)
            .Call("InvokeCheckPointImageRT", &TipsPanel::InvokeCheckPointImageRT)
            .Call("CropMasterOpenGuideTips", &TipsPanel::CropMasterOpenGuideTips)
            .Call("NextLevelTips", &TipsPanel::NextLevelTips)
            .Call("CardSlotTips3", &TipsPanel::CardSlotTips3)
            .Call("WildCardTips", &TipsPanel::WildCardTips)
            .Call("HarvestTips", &TipsPanel::HarvestTips)
            .Call("ShowFertileFieldStarTips", &TipsPanel::ShowFertileFieldStarTips);
    }
    void VisitRefs(eng::RefVisitor& v) override {
        v(cgc);
        v(tipsPanel);
        v(target);
        v(checkPointImageRT);
        v(checkPointImage2);
        v(bgCheckPointRT);
        v(BG);
        v(preTipsFrame);
        v(tipsTextBG);
        v(tipsTextBGrt);
        v(tipsTextRT);
        v(tipsText);
        v(tipsFinger);
        v(tipsArrow);
        v(tipsArrow2);
        v(arrow);
        v(doubleMoneyTipsPos);
        for (auto& t : tips) v(t);
        v(removeFieldIm);
    }
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool bound = false;
    // Shows tip `index` when its target exists; false (nothing shown) otherwise.
    bool StartTip(int index, const char* name);
    void SetButtonsReacting(bool on);
    void Fade(const eng::Ref<eng::Image>& image, float alpha, float delay);
    void Fade(const eng::Ref<eng::Text>& text, float alpha, float delay);
};

}  // namespace game
