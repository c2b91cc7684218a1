#pragma once
// The meter beside the win screen (panel ID 67): the jigsaw boxes and the
// fragments towards the next box out of 8. Each new best star of a won level
// is a fragment; they are counted and saved when the meter opens, and the
// meter then only shows them flying in.
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/MyUIBase.h"

namespace game {

class JigsawRecallAddBoxPanel : public MyUIBase {
public:
    JigsawRecallAddBoxPanel() { panelID = PanelID; soundExempt = true; }
    static constexpr int PanelID = 67;

    eng::Ref<eng::PanelAnimation> uiElement;
    eng::Ref<eng::Text> boxText, boxFragmentText;
    eng::Ref<eng::Image> boxFragmentIm;
    std::vector<eng::Ref<eng::RectTransform>> starRts;
    eng::Ref<eng::RectTransform> starRt;
    eng::Ref<eng::RectTransform> bgRt;
    int startIndex = 0;
    int add = 0;
    bool isShowing = false;
    // The counts from before the fragments were added, shown until the flight ends.
    int oldBox = 0, oldFragment = 0;
    bool boxEarned = false;
    // The flight ran (or was skipped): the fragments of this win are shown.
    bool shownNew = true;

    bool IsShow() const { return isShowing; }

    // Adds `add` fragments once (saved), then shows the meter on the counts from before.
    void PANEL_ACTIVE_Show(int startIndex, int add);
    // Shows the meter as it stands: placed beside the end-of-level offer when that is up.
    void PANEL_ACTIVE_Show();
    // The skipped flight: the new counts at once.
    void NotAni();
    // The stars fly into the meter once the win screen's stars have landed.
    void ShowAni();
    void PANEL_ACTIVE_Hide();

    // The fragment rule: adds n fragments, a box at 8 (BoxTip on every fifth box); true when a box came.
    static bool AddFragments(int n);

    void VisitRefs(eng::RefVisitor& v) override {
        v(uiElement), v(boxText), v(boxFragmentText), v(boxFragmentIm);
        for (auto& s : starRts) v(s);
        v(starRt), v(bgRt);
    }

private:
    void Place();
    void Write(int box, float fragment);
    void Fly();
};

}  // namespace game
