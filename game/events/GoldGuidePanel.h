#pragma once
// The gold-pass upsell. So far: when it last became due, its show and hide,
// and the gold-pass grant of a purchase started here.
#include "engine/ui/PanelAnimation.h"
#include "game/ui/MyUIBase.h"

namespace game {

enum class GoldGuidePanelForm { none, starLog, harvestPanel, collectPanel, passPanel };

class GoldGuidePanel : public MyUIBase {
public:
    bool isActiving = false;
    eng::Ref<eng::PanelAnimation> goldGuidePanel;
    // The grade at which the upsell last became due.
    static inline int isShowPanel = 0;
    GoldGuidePanelForm goldGuidePanelForm = GoldGuidePanelForm::none;

    GoldGuidePanel() { panelID = 32; }

    // The pass grade is a multiple of 5 above the grade last due, and the gold pass is not bought.
    static bool IsShowPanel();
    // Shows or hides the upsell with the dim layer; a hide of a shown upsell releases the popup queue.
    void GoldGuidePanelActive(bool b);
    // The gold-pass grant of a purchase started in the upsell.
    void BtnClick();

    void VisitRefs(eng::RefVisitor& v) override { v(goldGuidePanel); }
};

}  // namespace game
