#include "engine/android/UiThread.h"

#include <memory>

#include "engine/android/Bridge.h"
#include "engine/android/ManualResetEvent.h"
#include "engine/core/Guard.h"

namespace eng::android {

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
    {
        std::lock_guard lock(mutex);
        if (!stopped) {
            queue.push_back(std::move(work));
            cv.notify_all();
            return;
        }
    }
    Guard::Run("UI thread", "work after stop", work);
}

void UiWorker::RunAndWait(std::function<void()> work) {
    bool inline_ = IsWorkerThread();
    {
        std::lock_guard lock(mutex);
        inline_ = inline_ || stopped;
    }
    if (inline_) {
        Guard::Run("UI thread", "work", work);
        return;
    }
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
        std::function<void()> work;
        {
            std::unique_lock lock(mutex);
            cv.wait(lock, [this] { return stopping || !queue.empty(); });
            // Stop only once the queue is empty: what was posted still runs.
            if (queue.empty()) {
                stopped = true;
                return;
            }
            work = std::move(queue.front());
            queue.pop_front();
        }
        Guard::Run("UI thread", "work", work);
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
}  // namespace UiThread

}  // namespace eng::android
