#pragma once
// SDL events as the engine's raw input: the left mouse button and touches
// drive the pointer (touch-made mouse events are dropped, so a tap counts
// once), keys map to eng::Key with Escape and the Android back key (AC_Back)
// both Escape, typed text passes through. Positions become renderer pixels
// with the origin at the bottom-left.
#include <optional>
#include <vector>

#include <SDL2/SDL_events.h>

#include "engine/input/InputEvent.h"
#include "engine/math/Vector.h"

namespace eng::sdl {

// windowSize: the window in SDL's window coordinates; outputSize: the
// renderer's drawable pixels (larger on high-density displays).
std::vector<InputEvent> Translate(const SDL_Event& event, Vector2 windowSize, Vector2 outputSize);
std::optional<Key> KeyFor(SDL_Keycode key);

}  // namespace eng::sdl
