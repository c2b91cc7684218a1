#pragma once
// The tutorial's dark layer with up to two round holes: each hole opens as
// wide as the whole canvas and shrinks smoothly onto its target while isON.
#include <array>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace game {

class GuidanceEventPenetrate;

class CircleGuidanceController : public eng::Behaviour {
public:
    eng::Ref<eng::Canvas> canvas;
    eng::Vector2 center;
    eng::Ref<eng::Image> Target;
    std::array<eng::Vector3, 4> _corners{};
    eng::Vector4 _center;
    float _radius = 0, _radius2 = 0;
    std::shared_ptr<eng::Material> _material;
    float _currentRadius = 0, _currentRadius2 = 0;
    float _shrinkTime = 0.3f;
    bool isON = false;
    eng::Ref<GuidanceEventPenetrate> _eventPenetrate;
    float _shrinkVelocity = 0, _shrinkVelocity2 = 0;
    float abs = 0;

    // One hole: both holes on the same target.
    void SetCanvas(const eng::Ref<eng::Image>& obj, int radius) { SetCanvas(obj, radius, obj, radius); }
    void SetCanvas(const eng::Ref<eng::Image>& obj, int radius, const eng::Ref<eng::Image>& obj2, int radius2);
    void SetRadius(int length) { _radius = static_cast<float>(length); }
    // A world position taken as a screen point, in the canvas rectangle's local units.
    static eng::Vector2 WorldToCanvasPos(const eng::Canvas* canvas, eng::Vector3 position);

    void Awake() override;
    void Update() override;
    void VisitRefs(eng::RefVisitor& v) override;

private:
    // The material instance of this object's image, made once.
    std::shared_ptr<eng::Material> Material();
    // Raises radius to the distance from the hole's centre to the farthest canvas corner.
    void CoverCanvas(float& radius);
};

}  // namespace game
