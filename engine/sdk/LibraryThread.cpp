/*
 * Keeps callbacks sorted by due time and hands them over in batches, which are run either on the
 * library thread or directly on the calling thread. Both runners take a batch, run it, and ask
 * again until nothing is due, so follow-up events scheduled by a callback still run in the same
 * call. The round limit keeps such chains from holding the frame forever.
 */
#include "engine/sdk/LibraryThread.h"

#include "engine/core/Guard.h"
#include "engine/core/Log.h"

namespace eng::sdk {
namespace {
// A due time t counts as reached at t - 1 us.
constexpr double kSlack = 1e-6;
// Callbacks that keep scheduling events for now end the step after this many rounds.
constexpr int kMaxRounds = 1000;
}  // namespace

void DueEvents::At(double due, std::function<void()> event) {
    std::lock_guard lock(mutex);
    // The counter makes each key unique: two events due at 2.0 are both kept and run in scheduling
    // order.
    events.emplace(std::make_pair(due, ++seq), std::move(event));
}

std::vector<std::function<void()>> DueEvents::TakeDue(double now) {
    std::lock_guard lock(mutex);
    // Events are moved out under the lock and run after it is released, so a callback can call At
    // without deadlocking.
    std::vector<std::function<void()>> due;
    while (!events.empty() && events.begin()->first.first <= now + kSlack) {
        due.push_back(std::move(events.begin()->second));
        events.erase(events.begin());
    }
    return due;
}

size_t DueEvents::Pending() const {
    std::lock_guard lock(mutex);
    return events.size();
}

void DueEvents::Clear() {
    std::lock_guard lock(mutex);
    events.clear();
}

void LibraryThread::RaiseDue(double now) {
    for (int round = 0; round < kMaxRounds; ++round) {
        auto due = events.TakeDue(now);
        if (due.empty()) return;
        // Capturing e by reference works because RunAndWait blocks until the work has returned.
        for (auto& e : due) worker.RunAndWait([&e] { Guard::Run("SDK callback", "library thread", e); });
    }
    Log::Error("SDK stand-in: callbacks keep scheduling events for now; the rest waits a frame");
}

void RaiseDueOnMainThread(DueEvents& events, double now, const char* what) {
    for (int round = 0; round < kMaxRounds; ++round) {
        auto due = events.TakeDue(now);
        if (due.empty()) return;
        for (auto& e : due) Guard::Run("SDK callback", what, e);
    }
    Log::Error(std::string("SDK stand-in ") + what + ": callbacks keep scheduling events for now; the rest waits a frame");
}

double Now() { return android::UiThread::GameTime(); }

}  // namespace eng::sdk
