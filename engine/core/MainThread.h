#pragma once
// The inbox: calls posted from any thread run on the main thread in step 2
// of a later frame, FIFO, each in the guard.
#include <functional>

namespace eng::MainThread {
void Post(std::function<void()> call);
bool IsMainThread();
// Marks the calling thread as the main thread (the app does this at start).
void SetMainThread();
// Runs the calls posted before this call began; used by the frame loop.
void Drain();
// Drops pending calls (app teardown).
void Clear();
}  // namespace eng::MainThread
