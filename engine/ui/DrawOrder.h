#pragma once
// The order canvases and their graphics draw in, shared by the renderer and
// the event system (which hits the last-drawn first).
//
// Layers: every enabled root canvas, and every enabled nested canvas that
// overrides sorting, is a layer. Camera and World layers come first, by
// camera depth, then sorting order, then far before near; Overlay layers
// last, by sorting order; ties keep hierarchy order. Inside a layer the
// graphics come in hierarchy pre-order, skipping inactive objects, disabled
// graphics and everything under a disabled canvas.
#include <vector>

#include "engine/math/Vector.h"
#include "engine/ui/Canvas.h"

namespace eng {

class Graphic;
class SoftMask;

namespace ui {

struct GraphicEntry {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;    // the canvas it belongs to (nearest enabled)
    float alpha = 1;             // canvas-group alpha product
    bool blocksRaycasts = true;  // no enclosing group lets hits through
    bool raycastable = false;    // its canvas has an enabled GraphicRaycaster
    bool drawn = true;           // false for a Mask's hidden graphic
    bool clipped = false;        // clipRect applies
    Rect clipRect;               // screen pixels, origin bottom-left
    const SoftMask* softMask = nullptr;  // nearest enclosing soft mask
    Rect rect;                   // the graphic's rect in its local space
    Matrix4x4 localToWorld;      // its transform when collected
};

struct CanvasLayer {
    Canvas* canvas = nullptr;  // the root or overriding canvas
    Canvas* root = nullptr;
    RenderMode mode = RenderMode::Overlay;
    int sortingOrder = 0;
    // Null draws in screen space (Overlay, or a Camera canvas without a camera).
    const ICanvasCamera* camera = nullptr;
    float cameraDepth = 0;
    float distance = 0;  // from the camera, for Camera and World layers
    std::vector<GraphicEntry> graphics;
};

// Every layer in draw order.
std::vector<CanvasLayer> CollectLayers();
// The same into `out`, reusing its storage (for callers that collect every frame).
void CollectLayers(std::vector<CanvasLayer>& out);
// Every graphic of every layer, in draw order.
std::vector<GraphicEntry> CollectDrawOrder();

// The corners (0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right) of a
// local rect under `localToWorld`, in screen pixels.
void ScreenQuad(Rect rect, const Matrix4x4& localToWorld, const ICanvasCamera* camera, Vector2 out[4]);

// The first enabled root screen canvas in hierarchy order (the main UI canvas), or null.
Canvas* MainCanvas();

}  // namespace ui
}  // namespace eng
