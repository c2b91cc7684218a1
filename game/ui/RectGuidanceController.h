#pragma once
// A dark layer with one rectangular hole round its template's target: the
// hole opens as wide as the canvas and shrinks onto the target from the start.
#include <array>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace game {

class GuidanceEventPenetrate;

class RectGuidanceController : public eng::Behaviour {
public:
    eng::Ref<eng::Image> Target;
    std::array<eng::Vector3, 4> _corners{};
    eng::Vector4 _center;
    float _targetOffsetX = 0, _targetOffsetY = 0;
    std::shared_ptr<eng::Material> _material;
    float _currentOffsetX = 0, _currentOffsetY = 0;
    float _shrinkTime = 0.5f;
    eng::Ref<GuidanceEventPenetrate> _eventPenetrate;
    float _shrinkVelocityX = 0, _shrinkVelocityY = 0;
    eng::Ref<eng::Canvas> canvas;
    int writes = 0;  // material writes of the shrink

    void Start() override;
    void Update() override;
    void VisitRefs(eng::RefVisitor& v) override {
        v(Target);
        v(_eventPenetrate);
        v(canvas);
    }
};

}  // namespace game
