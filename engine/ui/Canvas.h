#pragma once
// A canvas: the root of a tree of UI graphics. A root Overlay canvas covers
// the screen (its world units are screen pixels, scaled by the scale factor);
// a Camera canvas fills its camera's view at planeDistance; a World canvas
// keeps its own transform. A nested canvas draws with its parent unless it
// overrides sorting, which makes it a layer of its own at sortingOrder.
#include "engine/core/Behaviour.h"
#include "engine/math/Vector.h"
#include "engine/ui/ICanvasCamera.h"

namespace eng {

class RectTransform;

enum class RenderMode { Overlay, Camera, World };

class Canvas : public Behaviour {
public:
    Canvas() = default;
    Canvas(const Canvas&) = default;
    ~Canvas() override;

    RenderMode renderMode = RenderMode::Overlay;
    // A component implementing ICanvasCamera (the renderer's Camera).
    Ref<Component> worldCamera;
    float planeDistance = 100;
    int sortingOrder = 0;
    bool overrideSorting = false;
    // Used when no CanvasScaler sits on the root canvas.
    float scaleFactor = 1;

    // Canvas units to screen pixels (the root canvas's).
    float ScaleFactor() const;
    // Canvas units: the screen divided by the scale factor for a screen canvas,
    // the rect's size for a world canvas.
    Vector2 Size() const;
    bool IsRootCanvas() const;
    Canvas* RootCanvas() const;
    // The nearest enabled canvas above this object (null at the top).
    Canvas* ParentCanvas() const;
    RectTransform* GetRectTransform() const;
    // The camera hits and drawing use: null for Overlay (and Camera without one);
    // a World canvas without its own uses the main camera.
    const ICanvasCamera* EventCamera() const;
    // The sorting order its layer draws at (the root's unless overriding).
    int EffectiveSortingOrder() const;

    // Places a root screen canvas on the screen or in front of its camera.
    void Refresh();
    // Refreshes every root canvas now (as the input and render steps do).
    static void ForceUpdateCanvases();

    void OnEnable() override;
    void OnDisable() override;
    void VisitRefs(RefVisitor& v) override { v(worldCamera); }
};

// The canvas an object draws in: the nearest enabled Canvas on it or above it.
Canvas* CanvasOf(const GameObject* go);

}  // namespace eng
