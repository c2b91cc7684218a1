#pragma once
// A glint sweeping across a button: the mask image writes the stencil and its
// BtnGlintLight child moves across it, from just left of the mask.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"
#include "engine/ui/RectTransform.h"

namespace game {

class BtnGlintMask : public eng::Behaviour {
public:
    // The shared material "Glint Mask": reference 3, op 2 (replace), alpha clipping on.
    static std::shared_ptr<eng::Material> Material();

    float interval = 3;
    float moveTime = 0.8f;
    eng::Ref<eng::RectTransform> maskRt, lightRt;

    // One sweep after `interval`; with loop, one every interval + moveTime.
    void Show(bool loop);
    // Rewinds and stops the sweep.
    void Hide();

    void Start() override { Prepare(); }
    void OnDestroy() override;
    void VisitRefs(eng::RefVisitor& v) override {
        v(maskRt);
        v(lightRt);
    }

private:
    // Finds the light, takes the mask material and parks the light; once.
    void Prepare();
    void Park();
    float Travel() const;
    bool prepared = false;
};

}  // namespace game
