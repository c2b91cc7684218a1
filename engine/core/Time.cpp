/*
 * Reads and writes the time record of the current App; no state is kept here.
 */
#include "engine/core/Time.h"

#include "engine/core/App.h"

namespace eng::Time {
float DeltaTime() { return App::Current().time.deltaTime; }
float UnscaledDeltaTime() { return App::Current().time.unscaledDeltaTime; }
double TimeAsDouble() { return App::Current().time.time; }
// A float loses precision as the time grows; TimeAsDouble keeps it.
float GetTime() { return static_cast<float>(App::Current().time.time); }
double UnscaledTime() { return App::Current().time.unscaledTime; }
int FrameCount() { return App::Current().time.frameCount; }
float TimeScale() { return App::Current().time.timeScale; }
// Negative scales are stored as 0.
void SetTimeScale(float scale) { App::Current().time.timeScale = scale < 0 ? 0 : scale; }
}  // namespace eng::Time
