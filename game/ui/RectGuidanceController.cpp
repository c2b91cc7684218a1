/*
 * Measures a target rectangle in canvas space and feeds a material the centre and half sizes of a
 * hole that shrinks onto it. Start takes the measurements and sets the opening values; Update
 * eases the two half sizes separately, each with its own velocity. Both write to the same material
 * instance, which the image is switched to in Start.
 */
#include "game/ui/RectGuidanceController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/CircleGuidanceController.h"
#include "game/ui/GuidanceEventPenetrate.h"

namespace game {

// Set up once the template has set the target.
void RectGuidanceController::Start() {
    _eventPenetrate = GetComponent<GuidanceEventPenetrate>();
    if (_eventPenetrate) _eventPenetrate->SetTargetImage(Target);
    if (auto go = eng::GameObject::Find("Canvas")) canvas = go->GetComponent<eng::Canvas>();
    if (!Target) return;
    auto* target = dynamic_cast<eng::RectTransform*>(Target->GetTransform());
    if (!target) return;
    target->GetWorldCorners(_corners.data());
    const eng::Vector2 c0 = CircleGuidanceController::WorldToCanvasPos(canvas.Get(), _corners[0]);
    const eng::Vector2 c1 = CircleGuidanceController::WorldToCanvasPos(canvas.Get(), _corners[1]);
    const eng::Vector2 c3 = CircleGuidanceController::WorldToCanvasPos(canvas.Get(), _corners[3]);
    // Corners 0 to 3 span the width and 0 to 1 the height, halved because the hole is measured
    // from its centre: a 200 by 80 target gives 100 and 40.
    _targetOffsetX = std::hypot(c3.x - c0.x, c3.y - c0.y) / 2;
    _targetOffsetY = std::hypot(c1.x - c0.x, c1.y - c0.y) / 2;
    const eng::Vector2 centre{c0.x + (c3.x - c0.x) / 2, c0.y + (c1.y - c0.y) / 2};
    if (auto image = GetComponent<eng::Image>()) {
        _material = eng::Materials::Instance(image->material.empty() ? "Spotlight" : image->material);
        // The image must use the instance's name, or the values written to _material would not
        // show on it.
        image->material = _material->Name();
    }
    _center = {centre.x, centre.y, 0, 0};
    if (_material) _material->SetVector("_Center", _center);
    if (canvas)
        if (auto* rect = dynamic_cast<eng::RectTransform*>(canvas->GetTransform())) {
            // Reuses _corners, so the target's corners must have been read before this point.
            rect->GetWorldCorners(_corners.data());
            for (int j = 0; j < 4; ++j) {
                const eng::Vector2 p = CircleGuidanceController::WorldToCanvasPos(canvas.Get(), _corners[j]);
                const float d = std::hypot(p.x - centre.x, p.y - centre.y);
                // Even corners raise X and odd ones Y, each keeping its largest distance from the
                // target's centre. With the target in the middle of a 1920 by 1080 canvas, all
                // four distances are about 1101, so both start there.
                float& offset = j % 2 == 0 ? _currentOffsetX : _currentOffsetY;
                if (d > offset) offset = d;
            }
        }
    if (_material) {
        _material->SetFloat("_SliderX", _currentOffsetX);
        _material->SetFloat("_SliderY", _currentOffsetY);
    }
}

void RectGuidanceController::Update() {
    const float dt = eng::Time::DeltaTime();
    auto step = [&](float& current, float target, float& velocity, const char* name) {
        const float next = eng::Mathf::SmoothDamp(current, target, velocity, _shrinkTime, dt);
        // A settled axis returns here and stops writing to the material. If Start left early for
        // want of a target, current and target are both 0 and nothing is written either.
        if (eng::Mathf::Approximately(next, current)) return;
        current = next;
        if (_material) {
            _material->SetFloat(name, current);
            ++writes;
        }
    };
    step(_currentOffsetX, _targetOffsetX, _shrinkVelocityX, "_SliderX");
    step(_currentOffsetY, _targetOffsetY, _shrinkVelocityY, "_SliderY");
}

}  // namespace game
