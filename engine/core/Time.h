#pragma once
// Frame time of the running app.
namespace eng::Time {
float DeltaTime();
float UnscaledDeltaTime();
double TimeAsDouble();
float GetTime();
double UnscaledTime();
int FrameCount();
float TimeScale();
void SetTimeScale(float scale);
}  // namespace eng::Time
