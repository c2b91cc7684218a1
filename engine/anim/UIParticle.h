#pragma once
// Draws a particle system among the UI's graphics, in canvas order: each
// live particle is its shape in the graphic's local space (canvas units),
// in the system's start colour times `color`, fading over its life. It
// takes no hits. The system is the one on the same object unless set.
#include "engine/anim/ParticleSystem.h"
#include "engine/ui/Graphic.h"

namespace eng {

class UIParticle : public Graphic {
public:
    UIParticle() { raycastTarget = false; }

    Ref<ParticleSystem> system;

    void OnPopulateMesh(VertexHelper& vh) override;
    void VisitRefs(RefVisitor& v) override { v(system); }
};

}  // namespace eng
