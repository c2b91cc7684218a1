#pragma once
// The result of a library call that completes on another thread (the SDK
// futures). The library side keeps a TaskSource and completes it from any
// thread; the completion always travels through the inbox, so a task turns
// done in step 2 of a later frame, and a routine awaiting it (it has
// IsDone(), see Routine.h) resumes in step 7 of that frame. Continuations
// run on the main thread right after the task turns done, in add order.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/Guard.h"
#include "engine/core/MainThread.h"

namespace eng {

// The value type of a task that carries no value.
using NoValue = std::monostate;

template <class T>
class TaskSource;

template <class T>
class Task {
public:
    // A default task is an unset handle: it is done and faulted.
    Task() = default;

    bool IsDone() const { return !state || state->done; }
    bool IsFaulted() const { return !state || (state->done && !state->error.empty()); }
    bool IsCompletedSuccessfully() const { return state && state->done && state->error.empty(); }
    // The failure text; empty while pending or on success.
    std::string Error() const { return state ? state->error : std::string("no task"); }

    // Throws InvalidOperation while pending or when the task failed.
    const T& Result() const {
        if (!IsCompletedSuccessfully())
            throw InvalidOperation(IsDone() ? "Task failed: " + Error() : "Task is not done");
        return *state->result;
    }

    // Runs `next` on the main thread once the task is done (in the step that
    // makes it done, or in the next inbox step when it is already done).
    void ContinueWith(std::function<void(const Task&)> next) const {
        if (!state) return;
        if (state->done) {
            auto self = *this;
            MainThread::Post([self, next = std::move(next)] { next(self); });
            return;
        }
        state->continuations.push_back(std::move(next));
    }

    // A task that is already done with `value`.
    static Task FromResult(T value) {
        Task t;
        t.state = std::make_shared<State>();
        t.state->result = std::move(value);
        t.state->done = true;
        return t;
    }
    static Task FromError(std::string error) {
        Task t;
        t.state = std::make_shared<State>();
        t.state->error = error.empty() ? "failed" : std::move(error);
        t.state->done = true;
        return t;
    }

private:
    friend class TaskSource<T>;
    struct State {
        bool done = false;
        std::optional<T> result;
        std::string error;
        std::vector<std::function<void(const Task&)>> continuations;
    };
    std::shared_ptr<State> state;
};

template <class T>
class TaskSource {
public:
    TaskSource() { task.state = std::make_shared<typename Task<T>::State>(); }

    Task<T> GetTask() const { return task; }

    // Safe from any thread. A second completion is ignored.
    void SetResult(T value) { Complete(std::optional<T>(std::move(value)), {}); }
    void SetError(std::string error) { Complete(std::nullopt, error.empty() ? "failed" : std::move(error)); }

private:
    void Complete(std::optional<T> value, std::string error) {
        auto t = task;
        MainThread::Post([t, value = std::move(value), error = std::move(error)]() mutable {
            auto& s = *t.state;
            if (s.done) return;
            s.result = std::move(value);
            s.error = std::move(error);
            s.done = true;
            auto next = std::move(s.continuations);
            s.continuations.clear();
            for (auto& f : next) Guard::Run("task", "continuation", [&] { f(t); });
        });
    }
    Task<T> task;
};

}  // namespace eng
