#pragma once
// One crop icon of the map hub's harvest button, with its two rest positions:
// the plain button's and the upgraded button's.
#include "engine/core/Behaviour.h"
#include "engine/math/Vector.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

class Btn_Harvest_Crop : public eng::Behaviour {
public:
    eng::Ref<eng::Image> img;
    eng::Vector3 originPos{};   // the local position it was made at
    eng::Vector3 originPos2{};  // the rest position on the upgraded button
    eng::Ref<eng::RectTransform> rt;

    // The rest position for the current button look.
    eng::Vector3 OriginPos() const;

    void Awake() override;
    void VisitRefs(eng::RefVisitor& v) override {
        v(img);
        v(rt);
    }
};

}  // namespace game
