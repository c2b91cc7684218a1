/*
 * Runs posted work on one worker thread, in order, through a queue guarded by a mutex, and gives
 * each item the game time read when it was posted. Post appends and wakes Loop, which takes items
 * from the front; RunAndWait uses the same queue and blocks on an event. Stop lets Loop empty the
 * queue before joining, and work posted after that runs on the calling thread.
 */
#include "engine/android/UiThread.h"

#include <atomic>
#include <memory>

#include "engine/android/Bridge.h"
#include "engine/android/ManualResetEvent.h"
#include "engine/core/Guard.h"

namespace eng::android {
namespace {
std::atomic<double> publishedTime{0};
thread_local bool hasStamp = false;
thread_local double currentStamp = 0;

// Runs one item with its stamp visible to UiThread::GameTime().
void RunStamped(const std::function<void()>& work, double stamp) {
    // Runs can nest: RunAndWait called from an item on the worker comes through here again, and
    // the outer item needs its own stamp back afterwards.
    bool hadStamp = hasStamp;
    double previous = currentStamp;
    hasStamp = true;
    currentStamp = stamp;
    Guard::Run("UI thread", "work", work);
    hasStamp = hadStamp;
    currentStamp = previous;
}
}  // namespace

UiWorker::UiWorker() : thread([this] { Loop(); }) {}

void UiWorker::Stop() {
    {
        std::lock_guard lock(mutex);
        if (stopping) return;
        stopping = true;
    }
    cv.notify_all();
    thread.join();
}

void UiWorker::Post(std::function<void()> work) {
    // Read on the posting thread because the stamp is thread-local: an item stamped 2.5 that posts
    // more work passes on 2.5, even if 3.0 has been published since.
    double stamp = UiThread::GameTime();
    {
        std::lock_guard lock(mutex);
        if (!stopped) {
            queue.push_back({std::move(work), stamp});
            cv.notify_all();
            return;
        }
    }
    RunStamped(work, stamp);
}

void UiWorker::RunAndWait(std::function<void()> work) {
    bool inline_ = IsWorkerThread();
    {
        std::lock_guard lock(mutex);
        inline_ = inline_ || stopped;
    }
    // On the worker, waiting for its own queue would never end, so the work runs right here, ahead
    // of whatever is queued.
    if (inline_) {
        RunStamped(work, UiThread::GameTime());
        return;
    }
    // Shared with the queued lambda, so the event outlives a waiter that wakes while Set is still
    // finishing. Should the worker stop between the check above and Post, Post runs the lambda on
    // this thread and sets the event before Wait.
    auto done = std::make_shared<ManualResetEvent>();
    Post([work = std::move(work), done] {
        Guard::Run("UI thread", "work", work);
        done->Set();
    });
    done->Wait();
}

size_t UiWorker::Pending() const {
    std::lock_guard lock(mutex);
    return queue.size();
}

void UiWorker::Loop() {
    for (;;) {
        Item item;
        {
            std::unique_lock lock(mutex);
            cv.wait(lock, [this] { return stopping || !queue.empty(); });
            // Stop only once the queue is empty: what was posted still runs.
            if (queue.empty()) {
                stopped = true;
                return;
            }
            item = std::move(queue.front());
            queue.pop_front();
        }
        // Runs with the mutex released, so the work itself can call Post or Pending.
        RunStamped(item.work, item.stamp);
    }
}

namespace UiThread {
namespace {
UiWorker* Worker() {
    Bridge* b = Bridge::Reach();
    if (!b) throw InvalidOperation("No Android bridge is running");
    return &b->Worker();
}
}  // namespace

void Post(std::function<void()> work) { Worker()->Post(std::move(work)); }
void RunAndWait(std::function<void()> work) { Worker()->RunAndWait(std::move(work)); }
bool IsUiThread() {
    Bridge* b = Bridge::Current();
    return b && b->HasWorker() && b->Worker().IsWorkerThread();
}
void Drain() {
    RunAndWait([] {});
}
double GameTime() { return hasStamp ? currentStamp : publishedTime.load(); }
void PublishGameTime(double time) { publishedTime.store(time); }
}  // namespace UiThread

}  // namespace eng::android
