/*
 * Gives an icon slot its image and rect transform, looked up on the slot's own object in Awake
 * unless they were set before.
 */
#pragma once
// One crop icon slot of the harvest panel.
#include "engine/core/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

class HarvestPanelCrop : public eng::Behaviour {
public:
    eng::Ref<eng::Image> image;
    eng::Ref<eng::RectTransform> rt;

    void Awake() override {
        if (!image) image = GetComponent<eng::Image>();
        // Stays empty if the transform is not a RectTransform.
        if (!rt) rt = eng::Ref<eng::RectTransform>(dynamic_cast<eng::RectTransform*>(GetTransform()));
    }
    void VisitRefs(eng::RefVisitor& v) override {
        v(image);
        v(rt);
    }
};

}  // namespace game
