#pragma once
// The crop basket panel (ID 23). Opened in `upgrade` by the star log when won
// stars lift the basket a grade: it plays the grade-up, closes by itself and
// hands back to the map's star flow. Opened in `complete` when the basket's
// range is done: it offers the pick game, the bigger-basket offer and a
// replay of a level of the range that lacks three stars.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/invoke/Methods.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelAnimation.h"
#include "engine/ui/Text.h"
#include "game/core/localization/LocalizationText.h"
#include "game/farm/PickpricesText.h"
#include "game/farm/ShiZiLight1.h"
#include "game/ui/BtnGlintMask.h"
#include "game/ui/MyUIBase.h"
#include "game/ui/effects/Gradient3.h"

namespace game {

class BasketPanel : public MyUIBase {
public:
    enum class BasketState { none = 0, upgrade = 1, complete = 2 };
    using State = BasketState;

    BasketPanel() { panelID = 23; }

    // The grade of the current basket, mirrored for the panel's pages and the pick game.
    static inline int basketType = 0;
    // How the panel was last asked to open or close.
    static inline bool isShowing = false;
    static inline BasketState state = BasketState::none;

    BasketState basketState = BasketState::none;  // the mode of the current opening
    int starCount = 0;                            // the basket's stars at opening

    eng::Ref<eng::PanelAnimation> basketPanel;
    eng::Ref<eng::Image> basketImage, lightImage, basketHead, starImage;
    eng::SpritePtr basketHeadUpgradeSp;  // the lid of the bigger basket
    eng::Ref<eng::Text> starCountText;
    eng::Ref<eng::Button> pickBtn, saleBtn;
    eng::Ref<PickpricesText> pickCountImage;
    eng::Ref<eng::GameObject> pickAdditionImage;  // the pass bonus's badge
    eng::Ref<eng::GameObject> upGradeObj;         // the grade-up view
    eng::Ref<eng::Text> upgradeText;              // the grade-up title
    eng::Ref<Gradient3> upgradeTextColor;         // its gradient in the grade's colours
    eng::Ref<LocalizationText> upgradeTextBg;     // its localized text
    eng::Ref<ShiZiLight1> shiZiLight;
    eng::Ref<eng::GameObject> replayText;  // the replay button
    eng::Ref<LocalizationText> tNextUpgrade, tNextPickTips;
    eng::Ref<BtnGlintMask> glint;
    int shownBasketType = 0;  // the grade and stars the pages show
    int shownStarCount = 0;

    // Shows or hides the panel with the dim layer; a show stores the mode and
    // builds the view, and hiding an upgrade opening hands back to the map's star flow.
    static void BASKET_PANEL_ACTIVE(bool b, BasketState s);
    // The launch queue's step and the automatic opening: the complete mode.
    static void ShowPanelAtStart() { BASKET_PANEL_ACTIVE(true, BasketState::complete); }
    static void ShowPanelAuto() { BASKET_PANEL_ACTIVE(true, BasketState::complete); }
    void HidePanel() { BASKET_PANEL_ACTIVE(false, BasketState::none); }
    // The grade, its picture, the basket's picks for it and the star label.
    void UpgradeBasket(int type, int stars);
    // Whether the basket lacks stars on its range.
    static bool IsShowReplayBtn();
    // The first level of startIndex + 1 .. max(startIndex, endIndex) below three stars; -1 when none.
    static int GetNoThreeStarLevelInThisCrop(int startIndex, int endIndex);

    // The grade-up of an upgrade opening.
    void StarAnim();
    // The lid flies off a basket that had no grade.
    void OpenBaksetAnim();
    void PickBtnClick();
    // Marks the basket picked and opens the pick game; also the offer's close from the first pick.
    static void StartPickGame();
    void ReplayBtnClick();
    void SaleBtnClick();
    // The bigger basket bought from here: the basket grows a grade in place.
    void UpgradeAni();

    static void Declare(eng::Methods<BasketPanel> m) {
        m.Call("StarAnim", &BasketPanel::StarAnim)
            .Call("HidePanel", &BasketPanel::HidePanel)
            .Call("PickBtnClick", &BasketPanel::PickBtnClick)
            .Call("ReplayBtnClick", &BasketPanel::ReplayBtnClick)
            .Call("SaleBtnClick", &BasketPanel::SaleBtnClick);
    }
    void Awake() override;
    void Start() override;
    void VisitRefs(eng::RefVisitor& v) override;

private:
    // The creation work, once: the grade and picture, the title's colours, the light's turn.
    void Create();
    bool created = false;
    void BuildView(BasketState s);
    void RefreshReplay();
    void RefreshPickTips(int n);
    // The grade-up sound: the top grade's when this step reaches it.
    static void PlayUpgradeSound();
    // Raises the basket one grade and re-initialises it, the star log and the pages.
    void RaiseGrade();
};

}  // namespace game
