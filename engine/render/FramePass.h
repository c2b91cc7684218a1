#pragma once
// The frame pass: what one frame draws, in draw order, as DrawItems.
//
// Cameras draw by depth. Under each camera, the sprite renderers (main camera
// only) and the Camera and World canvas layers of that camera draw by sorting
// order, then far before near, then hierarchy order; Overlay canvas layers
// come last in the UI's layer order. Inside a layer, graphics come in the
// UI's draw order (DrawOrder.h), which applies canvas-group alpha and masks.
// World particle systems draw through the main camera like sprites (by their
// sorting order), UIParticle systems among the UI's graphics; a backend that
// draws no pixels leaves both out.
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/DrawItem.h"
#include "engine/ui/DrawOrder.h"

namespace eng::render {

class FramePass {
public:
    // Replaces `out` with this frame's items (the UI's layer storage is kept between calls).
    void Collect(std::vector<DrawItem>& out, bool withParticles = true);

private:
    std::vector<ui::CanvasLayer> layers;
};

std::vector<DrawItem> CollectFrame();
// The main camera's background colour, else black.
Color ClearColor();

}  // namespace eng::render
