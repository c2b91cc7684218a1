#pragma once
// The rules: a stack of text blocks in a scroll view, laid out from their
// heights at every opening, with a scroll bar shown only while scrolling.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/invoke/Methods.h"
#include "engine/ui/PanelAnimation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/ui/MyUIBase.h"

namespace game {

class RulePanel : public MyUIBase {
public:
    RulePanel() { panelID = 9; }

    static constexpr float kGap = 200;

    eng::Ref<eng::PanelAnimation> rulePanel;
    eng::Ref<eng::ScrollRect> sr;
    eng::Ref<eng::GameObject> sb;  // the scroll bar; every image under it fades
    eng::Ref<eng::RectTransform> content;
    std::vector<eng::Ref<eng::RectTransform>> contentsText;  // the blocks, top to bottom
    float totalLength = 0;

    // The settings' rules button: the settings hide (the dim layer stays) and
    // show the rules when their hide ends.
    void ShowRulePanel();
    void RULEPANEL_PANEL_ACTIVE(bool b);
    // Blocks hang one under the other with a gap of 200; the content is as
    // high as the blocks plus a gap each.
    void SetContentSize();
    // The y of each block's centre below the content's top, and the content's height.
    static std::vector<float> Layout(const std::vector<float>& heights, float& total);
    void CloseBtnClick();
    void SBValueChange();
    void OpenVertical();
    void CloseVertical();
    void ShowSB();
    void HideScrollBar();

    // When the panel object is made (its template has set the fields by then).
    void Awake() override;

    static void Declare(eng::Methods<RulePanel> m) {
        m.Call("CloseBtnClick", &RulePanel::CloseBtnClick);
        m.Call("SBValueChange", &RulePanel::SBValueChange);
        m.Call("OpenVertical", &RulePanel::OpenVertical);
        m.Call("CloseVertical", &RulePanel::CloseVertical);
        m.Call("ShowSB", &RulePanel::ShowSB);
        m.Call("HideScrollBar", &RulePanel::HideScrollBar);
    }
    void VisitRefs(eng::RefVisitor& v) override {
        v(rulePanel);
        v(sr);
        v(sb);
        v(content);
        for (auto& c : contentsText) v(c);
    }
};

}  // namespace game
