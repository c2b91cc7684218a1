#pragma once
// Installs every SDK stand-in in the current app: the Java classes of the
// ad library and the update checker on the Android bridge, and the step-3
// hooks that raise scripted events. The app and the test world call it once,
// right after the app exists.
#include "engine/sdk/LibraryThread.h"

namespace eng::sdk {

void Install();

// Events of the stand-ins that call back on the main thread (social,
// store, remote configuration, attribution, analytics), raised in step 3.
DueEvents& MainThreadEvents();
// The same on unscaled time, for stand-ins whose own screens stop game time
// (the social SDK's login); schedule them at Time::UnscaledTime() + delay.
DueEvents& MainThreadRealTimeEvents();

}  // namespace eng::sdk
