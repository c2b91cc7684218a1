#pragma once
// A horizontal fill bar: value 0..1 stretches the fill, a left-pivoted sprite
// one unit wide, from the slider's origin over its width. The score slider
// and the bonus bar's fill.
#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

class BarSlider : public eng::Behaviour {
public:
    eng::Ref<eng::SpriteRenderer> fill;
    float width = 1;  // the full width, in local units
    float height = 1;

    float Value() const { return value; }
    void SetValue(float v) {
        value = std::clamp(v, 0.f, 1.f);
        if (!fill) return;
        eng::Transform* t = fill->GetTransform();
        t->SetLocalScale({value * width, height, 1});
    }

    void VisitRefs(eng::RefVisitor& v) override { v(fill); }

private:
    float value = 0;
};

}  // namespace game
