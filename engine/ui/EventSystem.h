#pragma once
// Turns the frame's pointer changes into pointer events. A press hits the
// topmost raycast target (by draw order) of canvases with an enabled
// GraphicRaycaster, skipping graphics under a non-blocking canvas group and
// points refused by an ICanvasRaycastFilter (masks included) on the graphic
// or any ancestor; with no UI hit, the world-hit provider names the objects
// at the world point and the first of them is hit. The hit's nearest
// pointer-down handler gets the down; a click goes to the handler that got
// the press when the release lands on it with no drag begun.
//
// Switching the event system off blocks every pointer event at once and
// drops a press in progress: nothing of it arrives after switching back on.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/input/Input.h"
#include "engine/ui/DrawOrder.h"
#include "engine/ui/EventData.h"
#include "engine/ui/ICanvasCamera.h"

namespace eng {

class Graphic;

class EventSystem : public Behaviour {
public:
    EventSystem() = default;
    EventSystem(const EventSystem& other);
    ~EventSystem() override;

    // The first enabled event system; with none enabled, the last one that
    // was current (so it can be switched back on), or null.
    static EventSystem* Current();

    // Screen pixels the pointer must move from the press before a drag begins.
    float pixelDragThreshold = 10;

    struct Hit {
        Ref<GameObject> gameObject;
        Graphic* graphic = nullptr;  // null for a world hit
        const ICanvasCamera* camera = nullptr;
        bool world = false;
        explicit operator bool() const { return static_cast<bool>(gameObject); }
    };
    Hit Raycast(Vector2 screenPoint) const;
    Hit RaycastUi(Vector2 screenPoint) const;
    Hit RaycastWorld(Vector2 screenPoint) const;

    // World point -> the objects there, in hit order (the 2D physics registers it).
    using WorldHitProvider = std::function<std::vector<Ref<GameObject>>(Vector2 worldPoint)>;
    static void SetWorldHitProvider(WorldHitProvider provider);

    // The press in progress, or null.
    const PointerEventData* CurrentPress() const { return press.get(); }
    // True while `go` holds the press in progress.
    bool IsPressing(const GameObject* go) const;
    // What the most recent press hit (null: nothing) and in which frame.
    Ref<GameObject> LastPressHit() const { return lastPressHit; }
    int LastPressFrame() const { return lastPressFrame; }

    // The input step: delivers this frame's pointer changes.
    void ProcessFrame();

    void OnEnable() override;
    void OnDisable() override;

private:
    bool Live() const;
    void Down(Vector2 p);
    void Move(Vector2 p);
    void Up(Vector2 p);
    void DropPress();

    // Shared so a handler's event data outlives a drop made during its call.
    std::shared_ptr<PointerEventData> press;
    // Draw-order storage reused between hit tests (a nested one uses its own).
    mutable std::vector<ui::CanvasLayer> layers;
    mutable int raycastDepth = 0;
    Ref<GameObject> lastPressHit;
    int lastPressFrame = 0;
};

}  // namespace eng
