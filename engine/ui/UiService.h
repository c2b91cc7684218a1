#pragma once
// Per-app UI state: the enabled canvases and event systems, the world-hit
// provider and running panel animations, and the frame hooks that drive
// them (pointer events in the input step, panel animations in the tween
// step, canvases and layout at the start of the render step).
#include <functional>
#include <vector>

#include "engine/core/App.h"
#include "engine/math/Vector.h"

namespace eng {

class Canvas;
class EventSystem;
class PanelAnimation;

class UiService : public AppService {
public:
    UiService();
    ~UiService() override;

    static UiService& Get();
    // Null when no app runs or the UI was never used.
    static UiService* Find();

    std::vector<Canvas*> canvases;          // enabled, in enable order
    std::vector<EventSystem*> eventSystems;  // enabled, in enable order
    Ref<EventSystem> lastEventSystem;
    // World point -> objects hit there; the 2D colliders unless replaced.
    std::function<std::vector<Ref<GameObject>>(Vector2)> worldHit;
    std::vector<Ref<PanelAnimation>> panels;  // animating, in start order

private:
    std::vector<int> hooks;
};

}  // namespace eng
