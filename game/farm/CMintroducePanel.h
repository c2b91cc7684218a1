#pragma once
// The crop-master introduction panel (ID 22). So far it opens and closes with
// the dim layer and keeps the crop whose stars it was last told to show.
#include "engine/core/Object.h"
#include "engine/ui/PanelAnimation.h"
#include "game/ui/MaskPanel.h"
#include "game/ui/MyUIBase.h"
#include "game/ui/MyUIManager.h"

namespace game {

class CMintroducePanel : public MyUIBase {
public:
    CMintroducePanel() { panelID = 22; }

    eng::Ref<eng::PanelAnimation> cmIntroducePanel;
    bool isActiving = false;
    int starTextCrop = -1;  // the crop SetStarCountText was last called for

    void CMINTRODUCE_PANEL_ACTIVE(bool b) {
        isActiving = b;
        setPanelActive(cmIntroducePanel, b, panelID);
        if (auto mask = MyUIManager::GetInstance()->maskPanel()) mask->MASK_PANEL_ACTIVE(b);
    }
    // The page's star texts for a crop; only recorded until the page is built.
    void SetStarCountText(int cropIndex) { starTextCrop = cropIndex; }

    void Awake() override {
        if (!cmIntroducePanel) cmIntroducePanel = GetComponent<eng::PanelAnimation>();
    }
    void VisitRefs(eng::RefVisitor& v) override { v(cmIntroducePanel); }
};

}  // namespace game
