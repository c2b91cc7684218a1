#pragma once
// What every SDK stand-in shares: events it scripted for a game time, and
// the library's own thread on which it calls the game back.
//
// Step 3 of each frame raises the events due by then, in due order (ties in
// the order they were scheduled). A library thread runs each one while the
// main thread waits until it returned, so whatever the callback does (post
// to the inbox, post to the UI worker) is done before the frame goes on.
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/android/UiThread.h"

namespace eng::sdk {

// Events scheduled for game times; safe from any thread.
class DueEvents {
public:
    void At(double due, std::function<void()> event);
    // Removes and returns the events due at game time `now`, in due order.
    std::vector<std::function<void()>> TakeDue(double now);
    size_t Pending() const;
    void Clear();

private:
    mutable std::mutex mutex;
    uint64_t seq = 0;
    std::map<std::pair<double, uint64_t>, std::function<void()>> events;
};

class LibraryThread {
public:
    LibraryThread() = default;
    ~LibraryThread() { Stop(); }
    LibraryThread(const LibraryThread&) = delete;
    LibraryThread& operator=(const LibraryThread&) = delete;

    // Runs the work on the library thread and waits until it returned; runs
    // it inline on the library thread itself and after Stop.
    void RunAndWait(std::function<void()> work) { worker.RunAndWait(std::move(work)); }
    void Post(std::function<void()> work) { worker.Post(std::move(work)); }
    bool IsLibraryThread() const { return worker.IsWorkerThread(); }
    void Stop() { worker.Stop(); }

    DueEvents& Events() { return events; }
    // Raises every event due at `now` on the library thread, one at a time;
    // events a callback schedules for `now` or earlier run in the same call.
    void RaiseDue(double now);

private:
    DueEvents events;
    android::UiWorker worker;
};

// Raises the due events of a stand-in whose callbacks run on the main thread.
void RaiseDueOnMainThread(DueEvents& events, double now, const char* what);

// Game time now: on the UI worker, the time of the frame its work was posted in.
double Now();

}  // namespace eng::sdk
