/*
 * Stacks the rule texts in a scroll view and passes control between the settings panel and this
 * one. Each opening runs SetContentSize, which collects the block heights, gets the positions from
 * Layout and sizes the content, before the view returns to the top. Scrolling is off from Awake
 * until OpenVertical, and closing turns it off again. Each scroll change shows the bar and
 * restarts the wait before it fades.
 */
#include "game/ui/RulePanel.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "game/core/localization/LocalizationText.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MyUIManager.h"
#include "game/ui/SetPanel.h"

namespace game {

void RulePanel::Awake() {
    if (sr) {
        sr->vertical = false;
        eng::Ref<RulePanel> self(this);
        sr->onValueChanged.Add([self](eng::Vector2) {
            if (self) self->SBValueChange();
        });
    }
}

void RulePanel::ShowRulePanel() {
    auto settings = MyUIManager::GetInstance()->setPanel();
    if (!settings) {
        RULEPANEL_PANEL_ACTIVE(true);
        return;
    }
    // Set before the hide starts, so the settings panel already has it when its hide ends.
    settings->isOpenRulePanel = true;
    settings->SET_PANEL_ACTIVE(false);
}

void RulePanel::RULEPANEL_PANEL_ACTIVE(bool b) {
    setPanelActive(rulePanel, b, panelID);
    if (b) {
        SetContentSize();
        if (content) content->SetAnchoredPosition({0, 0});
    }
    SetPanel::isOnSettingPanel = b;
}

std::vector<float> RulePanel::Layout(const std::vector<float>& heights, float& total) {
    // Heights 100 and 300 give a total of 100 + 200 + 300 + 200 = 800. The centres are -50 and -50
    // - 50 - 150 - 200 = -450, so the second block's top is at -300, one gap below the first.
    total = 0;
    for (float h : heights) total += h + kGap;
    std::vector<float> ys;
    for (size_t k = 0; k < heights.size(); ++k)
        ys.push_back(k == 0 ? -heights[0] / 2 : ys[k - 1] - heights[k - 1] / 2 - heights[k] / 2 - kGap);
    return ys;
}

void RulePanel::SetContentSize() {
    std::vector<float> heights;
    for (const auto& block : contentsText) {
        if (!block) {
            // An empty entry still takes a place, with height 0 and its gap, so that ys and
            // contentsText keep the same indexes.
            heights.push_back(0);
            continue;
        }
        // The block's height follows its text in the current language, shown or not yet.
        if (auto localized = block->GetComponent<LocalizationText>()) localized->UpdateText();
        // The order is text, fitter, then rect: a height read earlier could still belong to the
        // previous text.
        if (auto fitter = block->GetComponent<eng::ContentSizeFitter>()) fitter->Apply();
        heights.push_back(block->GetRect().height);
    }
    const std::vector<float> ys = Layout(heights, totalLength);
    if (content) content->SetSizeDelta({content->SizeDelta().x, totalLength});
    for (size_t k = 0; k < contentsText.size(); ++k) {
        if (!contentsText[k]) continue;
        if (k == 0) contentsText[k]->SetAnchoredPosition({0, ys[k]});
        else contentsText[k]->SetLocalPosition({0, ys[k], 0});
    }
}

void RulePanel::CloseBtnClick() {
    CloseVertical();
    RULEPANEL_PANEL_ACTIVE(false);
    if (auto settings = MyUIManager::GetInstance()->setPanel()) settings->SET_PANEL_ACTIVE(true);
}

void RulePanel::SBValueChange() {
    // Cancelling the pending call makes the two seconds run from the last scroll change rather
    // than the first.
    CancelInvoke("HideScrollBar");
    ShowSB();
    Invoke("HideScrollBar", 2);
}

void RulePanel::OpenVertical() {
    if (sr) sr->vertical = true;
}

void RulePanel::CloseVertical() {
    if (sr) sr->vertical = false;
}

void RulePanel::ShowSB() {
    if (!sb) return;
    for (const auto& image : sb->GetComponentsInChildren<eng::Image>(true)) {
        // A fade still running would pull the alpha down again after it is set to 1.
        eng::Tweens::KillTarget(image);
        auto c = image->color;
        c.a = 1;
        image->color = c;
    }
}

void RulePanel::HideScrollBar() {
    if (!sb) return;
    for (const auto& image : sb->GetComponentsInChildren<eng::Image>(true)) eng::Tweens::Fade(image, 0, 1);
}

}  // namespace game
