#pragma once
// The win screen's gem popup (panel ID 63): the streak box this win opens, the
// gems it pays and the season's time left. Its animation credits the win to
// the tournament; whichever path gets there first credits it, once per showing.
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelAnimation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/MyUIBase.h"

namespace game {

class RubyRushAddGemsPanel : public MyUIBase {
public:
    RubyRushAddGemsPanel() {
        panelID = 63;
        soundExempt = true;
    }

    eng::Ref<eng::PanelAnimation> uiElement;
    eng::Ref<eng::CanvasGroup> boxCg, boxCopyCg, boxOpenCg, tipCg;
    eng::Ref<eng::Text> boxText, boxCopyText, tipGemsText, gemsText, timeText;
    std::vector<eng::Ref<eng::Image>> gemIms;
    eng::Ref<eng::RectTransform> bgRt;
    float timer = 0;
    bool isShowing = false;
    bool credited = false;  // this showing's win is credited
    bool animating = false; // ShowAni has started this showing's animation
    int streak = 0;         // the streak when the popup showed

    void PANEL_ACTIVE_Show();
    // Credits at once and shows the opened box.
    void NotAni();
    // The box and gem animation that credits the win.
    void ShowAni();
    // The tip, the opened box and the gem flight.
    void GetGemsAni();
    void RubyRushGemsAni();
    bool IsShow() const { return isShowing; }
    // Hides the popup; an animation under way still credits its win.
    void PANEL_ACTIVE_Hide();
    // Gems += Add, joined, the stage mark, streak + 1; nothing when already done.
    void Credit();

    void Update() override;
    void VisitRefs(eng::RefVisitor& v) override {
        v(uiElement);
        for (auto* g : {&boxCg, &boxCopyCg, &boxOpenCg, &tipCg}) v(*g);
        for (auto* t : {&boxText, &boxCopyText, &tipGemsText, &gemsText, &timeText}) v(*t);
        for (auto& g : gemIms) v(g);
        v(bgRt);
    }
};

}  // namespace game
