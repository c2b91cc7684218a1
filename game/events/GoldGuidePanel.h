#pragma once
// The gold-pass upsell: the gold rewards reached so far in a strip, the
// price and the buy button. Opened after a win at each new fifth grade, or
// over the pass, which it shows again when it closes.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/invoke/Methods.h"
#include "engine/ui/Button.h"
#include "engine/ui/PanelAnimation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/ui/MyUIBase.h"

namespace game {

enum class GoldGuidePanelForm { none, starLog, harvestPanel, collectPanel, passPanel };

class GoldGuidePanel : public MyUIBase {
public:
    bool isActiving = false;
    eng::Ref<eng::PanelAnimation> goldGuidePanel;
    eng::Ref<eng::Button> closeBtn;
    eng::Ref<eng::RectTransform> content;      // the reward strip's content
    std::vector<eng::Ref<eng::GameObject>> awards;  // the pictures in the strip
    eng::Ref<eng::ScrollRect> sr;
    eng::Ref<eng::Button> buyBtn;
    eng::Ref<eng::Text> goldPassPrice;
    // The grade at which the upsell last became due.
    static inline int isShowPanel = 0;
    GoldGuidePanelForm goldGuidePanelForm = GoldGuidePanelForm::none;

    GoldGuidePanel() { panelID = 32; }

    // The pass grade is a multiple of 5 above the grade last due, and the gold pass is not bought.
    static bool IsShowPanel();
    // Shows or hides the upsell with the dim layer; a show puts the strip at
    // its start and holds its scrolling until the show animation ends.
    void GoldGuidePanelActive(bool b);
    // The show animation's end: the strip scrolls.
    void InAnimComplete();
    // Close (and the back key): over the pass, the pass shows again; else the queue goes on.
    void CloseBtnClick();
    // The gold-pass grant of a purchase started in the upsell.
    void BtnClick();
    // The buy button offline: the network notice; a purchase from here is not the pass's.
    void NoNet();
    // The hide animation's end: with the gold pass bought the upsell goes, to be made anew.
    void OutAnimComplete();
    // The strip: a copy of each gold cell below the grade reached, and its removal.
    void GenerateAward();
    void DeleteAward();

    void Start() override;
    static void Declare(eng::Methods<GoldGuidePanel> m) {
        m.Call("InAnimComplete", &GoldGuidePanel::InAnimComplete)
            .Call("OutAnimComplete", &GoldGuidePanel::OutAnimComplete)
            .Call("CloseBtnClick", &GoldGuidePanel::CloseBtnClick)
            .Call("GenerateAward", &GoldGuidePanel::GenerateAward)
            .Call("DeleteAward", &GoldGuidePanel::DeleteAward)
            .Call("NoNet", &GoldGuidePanel::NoNet);
    }
    void VisitRefs(eng::RefVisitor& v) override {
        v(goldGuidePanel);
        v(closeBtn);
        v(content);
        for (auto& a : awards) v(a);
        v(sr);
        v(buyBtn);
        v(goldPassPrice);
    }
};

}  // namespace game
