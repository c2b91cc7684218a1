#include "engine/android/ManualResetEvent.h"

#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

namespace eng {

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
    if (MainThread::IsMainThread() && !cv.wait_for(lock, std::chrono::seconds(5), [this] { return set; }))
        Log::Warning("The main thread has waited over 5 s for another thread; still waiting");
    cv.wait(lock, [this] { return set; });
}

bool ManualResetEvent::WaitFor(int milliseconds) {
    std::unique_lock lock(mutex);
    return cv.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return set; });
}

}  // namespace eng
