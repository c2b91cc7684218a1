#pragma once
// The collect-again panel offered after the daily sign-in (panel ID 21): the
// day's rewards once more for a video.
#include "engine/core/Log.h"
#include "engine/invoke/Methods.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelAnimation.h"
#include "engine/ui/Text.h"
#include "game/events/Day.h"
#include "game/ui/QueuedPopup.h"

namespace game {

class MoreDlgPanel : public QueuedPopup {
public:
    MoreDlgPanel() { panelID = 21; }

    eng::Ref<eng::PanelAnimation> uiElement;
    eng::Ref<eng::Button> collectBtn;
    eng::Ref<eng::Image> propImage1, propImage2;
    eng::Ref<eng::Text> prop1Text, prop2Text;
    DayType propType1 = DayType::None;
    int propCount1 = 0;
    DayType propType2 = DayType::None;
    int propCount2 = 0;

    // Marks the dialog as shown today and opens it half a second later; the
    // win screen's pending move to the next level is cancelled.
    void ShowPanelAtStart();
    void ShowMoreDlgPanel() { MOREDLG_PANEL_ACTIVE(true); }
    // Shows the collected day's one or two rewards, or hides the panel: the
    // queue goes on, or the first time the next level's entry dialog opens.
    void MOREDLG_PANEL_ACTIVE(bool b);
    // The decline link.
    int closes = 0;
    void CloseMoreDlgPanel() {
        ++closes;
        MOREDLG_PANEL_ACTIVE(false);
    }
    // The video of the rewards, or the no-video notice.
    void CollectBtnClick();
    // The grant of the video: both rewards paid at once, then their pictures
    // fly to the collect button and the panel hides.
    void GetDlg();
    // Pays one reward; kinds without a count here pay nothing.
    static void GetPropAward(DayType type, int count);
    // The reward's picture; null for kinds without one.
    static eng::SpritePtr GetPropSprite(DayType type);

    static void Declare(eng::Methods<MoreDlgPanel> m) {
        m.Call("ShowMoreDlgPanel", &MoreDlgPanel::ShowMoreDlgPanel)
            .Call("CollectBtnClick", &MoreDlgPanel::CollectBtnClick)
            .Call("CloseMoreDlgPanel", &MoreDlgPanel::CloseMoreDlgPanel);
    }
    void Awake() override {
        if (!uiElement) uiElement = GetComponent<eng::PanelAnimation>();
    }
    void VisitRefs(eng::RefVisitor& v) override {
        v(uiElement);
        v(collectBtn);
        v(propImage1);
        v(propImage2);
        v(prop1Text);
        v(prop2Text);
    }

private:
    bool collecting = false;  // the grant's animation runs; the panel hides at its end
    void ShowReward(const eng::Ref<eng::Image>& image, const eng::Ref<eng::Text>& text, DayType type, int count,
                    bool second);
    void FlyReward(const eng::Ref<eng::Image>& image, const eng::Ref<eng::Text>& text, float delay, float scale,
                   bool hideAfter);
};

}  // namespace game
