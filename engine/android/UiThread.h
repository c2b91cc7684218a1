#pragma once
// The Android UI thread: one real worker running posted work in FIFO order.
// It starts with the bridge and stops after the app's teardown, once every
// OnDestroy returned, running whatever is still queued. It touches no engine
// object; results reach the game through the inbox or the caller's own wait.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace eng::android {

class UiWorker {
public:
    UiWorker();
    ~UiWorker() { Stop(); }
    // Runs what is queued (and what that posts), then joins. Later work runs
    // inline on the caller, so nothing posted is lost and no wait hangs.
    void Stop();
    UiWorker(const UiWorker&) = delete;
    UiWorker& operator=(const UiWorker&) = delete;

    // The work is stamped with the game time of the frame it is posted in.
    void Post(std::function<void()> work);
    bool IsWorkerThread() const { return std::this_thread::get_id() == thread.get_id(); }
    // Posts and blocks until the work ran (inline when called on the worker).
    void RunAndWait(std::function<void()> work);
    size_t Pending() const;

private:
    void Loop();
    struct Item {
        std::function<void()> work;
        double stamp;
    };
    mutable std::mutex mutex;
    std::condition_variable cv;
    std::deque<Item> queue;
    bool stopping = false;
    bool stopped = false;
    std::thread thread;
};

namespace UiThread {
// The current app's worker (the bridge starts it when missing).
void Post(std::function<void()> work);
void RunAndWait(std::function<void()> work);
bool IsUiThread();
// Blocks until everything posted so far has run.
void Drain();
// The game time of the frame the running work was posted in (on a worker),
// else the game time of the current frame. The bridge publishes it in step 1.
double GameTime();
void PublishGameTime(double time);
}  // namespace UiThread

}  // namespace eng::android
