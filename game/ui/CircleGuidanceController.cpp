/*
 * Drives a spotlight material with two holes that close in on tutorial targets. SetCanvas sets
 * each hole's centre, widens its current radius to reach the farthest canvas corner and sends both
 * to the material; Update then eases the current radii towards the requested ones while isON is
 * set. The event-penetration component receives only the first image.
 */
#include "game/ui/CircleGuidanceController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/ui/GuidanceEventPenetrate.h"

namespace game {

void CircleGuidanceController::Awake() {
    if (auto go = eng::GameObject::Find("Canvas")) canvas = go->GetComponent<eng::Canvas>();
}

void CircleGuidanceController::VisitRefs(eng::RefVisitor& v) {
    v(canvas);
    v(Target);
    v(_eventPenetrate);
}

eng::Vector2 CircleGuidanceController::WorldToCanvasPos(const eng::Canvas* canvas, eng::Vector3 position) {
    eng::Vector2 local;
    // Without a canvas or its rectangle, the position's x and y are returned unconverted.
    if (!canvas) return {position.x, position.y};
    auto* rect = dynamic_cast<eng::RectTransform*>(canvas->GetTransform());
    if (!rect) return {position.x, position.y};
    eng::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {position.x, position.y}, canvas->EventCamera(),
                                                                  local);
    return local;
}

std::shared_ptr<eng::Material> CircleGuidanceController::Material() {
    if (_material) return _material;
    auto image = GetComponent<eng::Image>();
    if (!image) return nullptr;
    // Its own copy of the spotlight material, so two layers never share holes.
    const std::string base = image->material.empty() ? "Spotlight" : image->material;
    // A name that already carries the instance mark belongs to a copy, so it is fetched as it is
    // instead of being copied again.
    if (image->material.rfind(" (Instance", std::string::npos) != std::string::npos) {
        _material = eng::Materials::Get(image->material);
    } else {
        _material = eng::Materials::Instance(base);
        image->material = _material->Name();
    }
    return _material;
}

// Works from the shared center field, so the caller sets that first. With the centre at (100, 0)
// on a 1920 by 1080 canvas centred on its origin, the farthest corner is (-960, -540) and a radius
// of 0 becomes about 1190. A larger radius is kept.
void CircleGuidanceController::CoverCanvas(float& radius) {
    if (!canvas) return;
    auto* rect = dynamic_cast<eng::RectTransform*>(canvas->GetTransform());
    if (!rect) return;
    rect->GetWorldCorners(_corners.data());
    for (const auto& corner : _corners) {
        const eng::Vector2 p = WorldToCanvasPos(canvas.Get(), corner);
        const float d = std::hypot(p.x - center.x, p.y - center.y);
        if (d > radius) radius = d;
    }
}

void CircleGuidanceController::SetCanvas(const eng::Ref<eng::Image>& obj, int radius, const eng::Ref<eng::Image>& obj2,
                                         int radius2) {
    if (!_eventPenetrate) _eventPenetrate = GetComponent<GuidanceEventPenetrate>();
    if (_eventPenetrate) _eventPenetrate->SetTargetImage(obj);
    auto material = Material();
    auto place = [&](const eng::Ref<eng::Image>& image, int r, float& target, float& current, const char* centerName,
                     const char* sliderName) {
        Target = image;
        target = static_cast<float>(r);
        // A null image keeps the previous centre, so a null second image places its hole on the
        // first one's centre.
        if (image) {
            const eng::Vector3 p = image->GetTransform()->LocalPosition();
            center = {p.x, p.y};
        }
        if (material) material->SetVector(centerName, {center.x, center.y, 0, 0});
        CoverCanvas(current);
        if (material) material->SetFloat(sliderName, current);
    };
    place(obj, radius, _radius, _currentRadius, "_Center", "_Slider");
    // Runs second, so Target and center describe the second hole afterwards.
    place(obj2, radius2, _radius2, _currentRadius2, "_Center2", "_Slider2");
}

void CircleGuidanceController::Update() {
    if (!isON) return;
    const float dt = eng::Time::DeltaTime();
    auto step = [&](float& current, float target, float& velocity, const char* sliderName) {
        abs = std::fabs(current - target);
        // Stops within 1% of the target, so a radius of 200 settles once it is 2 or less away, and
        // the material is no longer written to.
        if (abs <= 0.01f * target) return;
        current = eng::Mathf::SmoothDamp(current, target, velocity, _shrinkTime, dt);
        if (_material) _material->SetFloat(sliderName, current);
    };
    // Each hole has its own velocity because SmoothDamp carries it from one frame to the next.
    step(_currentRadius, _radius, _shrinkVelocity, "_Slider");
    step(_currentRadius2, _radius2, _shrinkVelocity2, "_Slider2");
}

}  // namespace game
