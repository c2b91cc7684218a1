#pragma once
// A gate threads wait on: Set opens it for every waiter until Reset.
// A wait on the main thread that lasts over 5 s logs one warning and goes on
// waiting (a blocked frame is a bug to see, not a reason to give up).
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace eng {

class ManualResetEvent {
public:
    explicit ManualResetEvent(bool initiallySet = false) : set(initiallySet) {}
    void Set();
    void Reset();
    bool IsSet() const;
    void Wait();
    // False when the time ran out.
    bool WaitFor(int milliseconds);

    // How long a main-thread wait lasts before its warning (5 s; tests shorten it).
    static void SetMainThreadWarningAfter(std::chrono::milliseconds after);

private:
    mutable std::mutex mutex;
    std::condition_variable cv;
    bool set;
};

}  // namespace eng
