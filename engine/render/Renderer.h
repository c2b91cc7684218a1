#pragma once
// What a backend implements: a frame is BeginFrame, a Draw per item in draw
// order (later items cover earlier ones), then EndFrame.
#include "engine/math/Vector.h"
#include "engine/render/DrawItem.h"

namespace eng {

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual const char* Name() const = 0;
    virtual void BeginFrame(Color clear) = 0;
    virtual void Draw(const DrawItem& item) = 0;
    virtual void EndFrame() = 0;
    // Particles are drawn only by backends that make pixels.
    virtual bool DrawsParticles() const { return true; }
};

}  // namespace eng
