#pragma once
// The crop master's unlock guide, on the guide object the controller makes:
// it fades in a second after it opens, and the tutorial's finger and marker
// follow a second later.
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/invoke/Methods.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/localization/LocalizationText.h"

namespace game {

class CropMasterGuidePanel : public eng::Behaviour {
public:
    bool isActiving = false;
    eng::Ref<eng::CanvasGroup> canvasGroup;
    std::array<eng::Ref<LocalizationText>, 2> texts;

    void CropMasterGuidePanelActive(bool b);
    // 1 s after opening: the guide fades in, and 1 s later the finger.
    void ShowPanelInvoke();
    void ShowFingerInvoke();

    static void Declare(eng::Methods<CropMasterGuidePanel> m) {
        m.Call("ShowPanelInvoke", &CropMasterGuidePanel::ShowPanelInvoke)
            .Call("ShowFingerInvoke", &CropMasterGuidePanel::ShowFingerInvoke);
    }
    void Start() override;
    void VisitRefs(eng::RefVisitor& v) override {
        v(canvasGroup);
        for (auto& t : texts) v(t);
    }
};

}  // namespace game
