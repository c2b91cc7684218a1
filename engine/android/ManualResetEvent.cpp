/*
 * Keeps one flag under a mutex and wakes the waiters through a condition variable once it is true.
 * Waits test the flag itself, so a Set that comes before Wait lets it through at once, and a
 * spurious wakeup does not.
 */
#include "engine/android/ManualResetEvent.h"

#include <atomic>
#include <chrono>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

namespace eng {
namespace {
std::atomic<int64_t> warnAfterMs{5000};
}

void ManualResetEvent::SetMainThreadWarningAfter(std::chrono::milliseconds after) { warnAfterMs = after.count(); }

void ManualResetEvent::Set() {
    {
        std::lock_guard lock(mutex);
        set = true;
    }
    cv.notify_all();
}

void ManualResetEvent::Reset() {
    std::lock_guard lock(mutex);
    set = false;
}

bool ManualResetEvent::IsSet() const {
    std::lock_guard lock(mutex);
    return set;
}

void ManualResetEvent::Wait() {
    std::unique_lock lock(mutex);
    const auto after = std::chrono::milliseconds(warnAfterMs.load());
    // Other threads skip the timed wait. If it succeeds, the lock is held and the flag is true, so
    // the plain wait below returns immediately.
    if (MainThread::IsMainThread() && !cv.wait_for(lock, after, [this] { return set; }))
        Log::Warning("The main thread has waited over " + std::to_string(after.count()) +
                     " ms for another thread; still waiting");
    cv.wait(lock, [this] { return set; });
}

bool ManualResetEvent::WaitFor(int milliseconds) {
    std::unique_lock lock(mutex);
    return cv.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return set; });
}

}  // namespace eng
