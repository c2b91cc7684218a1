#pragma once
// The fertile-field screen: two field pages side by side (the current one
// and the one sliding in), back, previous and next buttons and the star tip.
#include <array>

#include "engine/ui/CanvasGroup.h"
#include "game/farm/FertileField.h"
#include "game/ui/MyUIBase.h"

namespace game {

class FertileFieldPanel : public MyUIBase {
public:
    static inline bool isGetResource = false;  // the pictures were loaded in this run
    eng::Ref<FertileField> fertileField1, fertileField2;
    eng::Ref<eng::GameObject> allFields;  // the container of both pages
    std::array<eng::Ref<eng::CanvasGroup>, 6> canvasGroups;
    eng::Ref<eng::CanvasGroup> content;
    eng::Ref<eng::GameObject> firstStar;  // the current field's first star, where the star tip points; not set yet
    eng::Ref<eng::GameObject> backUpBtn, preMapBtn, nextMapBtn, tipBtn, tip1Btn;
    eng::Ref<eng::Image> bg, backTextImage, ffTitle;
    eng::Ref<eng::PanelAnimation> panel;
    bool isActiving = false;

    void Awake() override;
    void FertileFieldPanelActive(bool b);
    void BackUpBtnClick();
    void NextMapBtnClick();
    void PreMapBtnClick();
    void ShowStarTips();
    void InAnimComplete();
    // Pages and title scale with the canvas width on wide screens.
    void SetPanelScale();
    void GetResource();
    // Whether the screen takes input.
    bool TakesInput() const { return !content || content->interactable; }

    static void Declare(eng::Methods<FertileFieldPanel> m) {
        m.Call("BackUpBtnClick", &FertileFieldPanel::BackUpBtnClick);
        m.Call("NextMapBtnClick", &FertileFieldPanel::NextMapBtnClick);
        m.Call("PreMapBtnClick", &FertileFieldPanel::PreMapBtnClick);
        m.Call("ShowStarTips", &FertileFieldPanel::ShowStarTips);
        m.Call("InAnimComplete", &FertileFieldPanel::InAnimComplete);
    }

    void VisitRefs(eng::RefVisitor& v) override {
        v(fertileField1);
        v(fertileField2);
        v(allFields);
        for (auto& g : canvasGroups) v(g);
        v(content);
        v(firstStar);
        v(backUpBtn);
        v(preMapBtn);
        v(nextMapBtn);
        v(tipBtn);
        v(tip1Btn);
        v(bg);
        v(backTextImage);
        v(ffTitle);
        v(panel);
    }
};

}  // namespace game
