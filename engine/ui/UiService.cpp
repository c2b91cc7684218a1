/*
 * Ties the UI to the app's frame: the constructor registers one hook each for the input, tween and
 * render steps, and the destructor removes them by the ids it kept.
 */
#include "engine/ui/UiService.h"

#include <algorithm>

#include "engine/physics/Physics2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/PanelAnimation.h"

namespace eng {

UiService::UiService() {
    // Taps no UI takes go to the 2D colliders at the world point.
    worldHit = Physics2D::WorldHit();
    auto& app = App::Current();
    hooks.push_back(app.AddHook(FrameStep::Input, 100, [] {
        // Canvases are brought up to date before the event system handles this frame's pointer
        // input.
        Canvas::ForceUpdateCanvases();
        if (EventSystem* es = EventSystem::Current()) es->ProcessFrame();
    }));
    // This hook captures the service itself, so it must not outlive it.
    hooks.push_back(app.AddHook(FrameStep::Tweens, 100, [this] { PanelAnimation::AdvanceAll(*this); }));
    hooks.push_back(app.AddHook(FrameStep::Render, -100, [] {
        Canvas::ForceUpdateCanvases();
        LayoutRebuilder::LayoutPass();
    }));
}

UiService::~UiService() {
    // With no app left there is nothing to unregister from.
    if (!App::Exists()) return;
    for (int id : hooks) App::Current().RemoveHook(id);
}

UiService& UiService::Get() { return App::Current().Service<UiService>(); }

UiService* UiService::Find() { return App::Exists() ? App::Current().FindService<UiService>() : nullptr; }

}  // namespace eng
