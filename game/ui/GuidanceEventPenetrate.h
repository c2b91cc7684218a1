#pragma once
// The tutorial's dark layer lets taps inside its target through to what lies
// below; everywhere else the layer takes them.
#include "engine/core/Behaviour.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Image.h"

namespace game {

class GuidanceEventPenetrate : public eng::Behaviour, public eng::ICanvasRaycastFilter {
public:
    void SetTargetImage(const eng::Ref<eng::Image>& target) { _targetImage = target; }
    // True (the layer takes the tap) outside the target's rectangle, or everywhere without a target.
    bool IsRaycastLocationValid(eng::Vector2 screenPoint, const eng::ICanvasCamera* eventCamera) override;
    void VisitRefs(eng::RefVisitor& v) override { v(_targetImage); }

private:
    eng::Ref<eng::Image> _targetImage;
};

}  // namespace game
