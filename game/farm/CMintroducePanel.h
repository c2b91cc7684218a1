#pragma once
// The crop master's introduction (panel ID 22): the ladder of basket grades
// with the current crop's star threshold under each, the player's head over
// the current grade, a page on earning more stars and a let's-go button. It
// also plays the ladder's shift after the bigger basket is bought.
#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/invoke/Methods.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelAnimation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/BtnGlintMask.h"
#include "game/ui/MyUIBase.h"

namespace game {

class CMintroducePanel : public MyUIBase {
public:
    CMintroducePanel() { panelID = 22; }

    eng::Ref<eng::PanelAnimation> cmIntroducePanel;
    bool isActiving = false;
    int starTextCrop = -1;  // the crop whose thresholds the labels show

    // The ladder, left to right, and the two grades that fade.
    eng::Ref<eng::RectTransform> wooden, steel, golden, ruby, mega;
    eng::Ref<eng::CanvasGroup> woodenCg, megaCg;
    std::array<eng::Ref<eng::RectTransform>, 6> basketCountText;  // an anchor per grade, none to mega
    std::array<eng::Ref<eng::Text>, 5> starCountTexts;            // thresholds, by ladder position
    std::array<eng::Ref<eng::RectTransform>, 5> starRts;          // the thresholds' star icons
    eng::Ref<eng::RectTransform> head;
    eng::Ref<eng::Image> light;
    eng::Ref<eng::Text> starCountText;
    eng::Ref<eng::Image> starCountBg, starImage;
    eng::Ref<eng::Text> introduceText;
    eng::Ref<eng::CanvasGroup> introducePanel, moreStarPanel;
    eng::Ref<eng::GameObject> obj_howtobecomemaster;
    eng::Ref<eng::Button> letsGoBtn, saleBtn;
    eng::Ref<eng::Image> letsGo;
    eng::Ref<eng::RectTransform> allObj;
    eng::Ref<BtnGlintMask> glint;
    bool isUpgarde = false;   // the ladder shows the bigger basket's grades
    bool upgradeing = false;  // the ladder's shift runs
    float ratioChange = 1;
    eng::Sequence playerHeadStay;  // the head's bob

    // The drop heights of the grades, wooden to mega.
    static constexpr float kDropY[5] = {-153, -136, -122, -141, -111};

    void CMINTRODUCE_PANEL_ACTIVE(bool b);
    // The show starts: the grades above the screen, the head over the current grade, the texts clear.
    void InitUI();
    // The show has ended: the grades drop in one by one.
    void ShowUI2();
    void LetsGoBtnClick();
    void ShowMoreStarPanel(bool b);
    void ShowLetsGoBtn(bool b);
    // The thresholds of a crop's basket row, one position on under the bigger basket.
    void SetStarCountText(int cropIndex);
    // The bigger basket's layout at once: the ladder one grade left.
    void Upgrade();
    // The ladder's shift after a purchase, opening the panel first when it is closed.
    void UpgradeAni();
    void HeadAnim();
    void SaleBtnClick();
    void MoreStarBtnClick() { ShowMoreStarPanel(true); }
    void BackBtnClick() { ShowMoreStarPanel(false); }

    static void Declare(eng::Methods<CMintroducePanel> m) {
        m.Call("InitUI", &CMintroducePanel::InitUI)
            .Call("ShowUI2", &CMintroducePanel::ShowUI2)
            .Call("LetsGoBtnClick", &CMintroducePanel::LetsGoBtnClick)
            .Call("SaleBtnClick", &CMintroducePanel::SaleBtnClick)
            .Call("MoreStarBtnClick", &CMintroducePanel::MoreStarBtnClick)
            .Call("BackBtnClick", &CMintroducePanel::BackBtnClick);
    }
    void Awake() override {
        if (!cmIntroducePanel) cmIntroducePanel = GetComponent<eng::PanelAnimation>();
    }
    void Start() override;
    void VisitRefs(eng::RefVisitor& v) override;

private:
    eng::Routine ShowUI();
    // The ladder's shift itself, once the drop-in has finished.
    void PlayUpgradeSequence();
    void FinishUpgrade();
    bool OfferShown() const;
    std::array<eng::RectTransform*, 5> Ladder() const {
        return {wooden.Get(), steel.Get(), golden.Get(), ruby.Get(), mega.Get()};
    }
    bool created = false;
};

}  // namespace game
