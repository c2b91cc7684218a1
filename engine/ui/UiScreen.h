#pragma once
// The screen the canvases fill, in pixels, from the "screen.size" setting
// ("WxH", 1920x1080 when unset or unreadable).
#include "engine/math/Vector.h"

namespace eng::ui {

Vector2 ScreenSize();

}  // namespace eng::ui
