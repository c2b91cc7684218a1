#pragma once
// The screen: size from the setting "screen.size" ("WxH", default 1920x1080),
// dpi from "screen.dpi" (default 320), the safe area from "screen.safeArea"
// ("x,y,w,h", default the whole screen); held in landscape-left.
#include "engine/math/Vector.h"

namespace eng {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

namespace Screen {
int Width();
int Height();
float Dpi();
// Pixels per density-independent pixel: dpi / 160.
float Density();
Rect SafeArea();

ScreenOrientation Orientation();
// A fixed orientation is taken at once; AutoRotation keeps the current one
// (the device does not turn) and lets the allowed set decide later.
void SetOrientation(ScreenOrientation orientation);
// Which orientations auto-rotation may choose; stored only.
void SetAutorotate(ScreenOrientation orientation, bool allowed);
bool Autorotate(ScreenOrientation orientation);
}  // namespace Screen

}  // namespace eng
