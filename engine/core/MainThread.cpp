/*
 * Passes calls from other threads to the main one through a mutex-guarded queue: Post appends,
 * Drain takes out the whole batch and runs it in order.
 */
#include "engine/core/MainThread.h"

#include <deque>
#include <mutex>
#include <thread>

#include "engine/core/Guard.h"

namespace eng::MainThread {
namespace {
std::mutex mutex;
std::deque<std::function<void()>> queue;
std::thread::id mainId = std::this_thread::get_id();
}  // namespace

void Post(std::function<void()> call) {
    std::lock_guard lock(mutex);
    queue.push_back(std::move(call));
}

bool IsMainThread() { return std::this_thread::get_id() == mainId; }
void SetMainThread() { mainId = std::this_thread::get_id(); }

void Drain() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex);
        // Swapping lets the calls run unlocked, so one that posts again does not deadlock; its new
        // call waits for the next Drain.
        batch.swap(queue);
    }
    for (auto& call : batch) Guard::Run("inbox call", "main thread", call);
}

void Clear() {
    std::lock_guard lock(mutex);
    queue.clear();
}
}  // namespace eng::MainThread
