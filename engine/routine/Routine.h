#pragma once
// Routines are C++20 coroutines hosted by a Behaviour. StartRoutine runs the
// body synchronously up to its first wait; waits resume in step 7 of the
// frame loop in start order (end-of-frame waits in step 11).
#include <coroutine>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace eng {

class Behaviour;
struct RoutineRecord;

// What a suspended routine waits for.
struct RoutineWait {
    std::function<bool()> ready;  // checked from the next step 7 (or step 11)
    bool endOfFrame = false;
    int frame = 0;                // frame in which the wait began
    bool thisFrame = false;       // may end in step 7 of that frame (begun before it)
    bool inStep11 = false;        // end-of-frame wait begun during step 11: next frame's
};

struct RoutineRecord {
    std::coroutine_handle<> handle;
    Ref<Behaviour> host;
    std::string where;
    uint64_t seq = 0;
    bool done = false;
    bool running = false;
    bool stopRequested = false;
    RoutineWait wait;
    std::vector<std::weak_ptr<RoutineRecord>> awaiters;
    std::weak_ptr<RoutineRecord> awaiting;
};

class Routine {
public:
    struct promise_type {
        std::shared_ptr<RoutineRecord> record = std::make_shared<RoutineRecord>();
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            record->done = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& o) noexcept : handle(std::exchange(o.handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle) handle.destroy();
            handle = std::exchange(o.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle) handle.destroy();
    }

    Handle Release() { return std::exchange(handle, {}); }

private:
    Handle handle;
};

struct HandleWait;

// Handle to a started routine; reads as not running once it ended or stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineRecord> r) : record(std::move(r)) {}
    bool IsRunning() const {
        auto r = record.lock();
        return r && !r->done;
    }
    explicit operator bool() const { return IsRunning(); }
    std::shared_ptr<RoutineRecord> Record() const { return record.lock(); }

    // co_await handle: suspends until that routine ends (not at all if it has).
    HandleWait operator co_await() const&;
    HandleWait operator co_await() &&;

private:
    std::weak_ptr<RoutineRecord> record;
};

// Base of the waits: fills the awaiting routine's wait record.
struct WaitBase {
    bool await_ready() const { return false; }
    void await_resume() const {}
    static void Suspend(Routine::Handle h, std::function<bool()> ready, bool endOfFrame = false);
    // A completion wait (request, operation, task) begun before step 7 may
    // end in step 7 of the same frame, when the completion was seen by then.
    static void SuspendForCompletion(Routine::Handle h, std::function<bool()> ready);
};

struct NextFrame : WaitBase {
    void await_suspend(Routine::Handle h) const { Suspend(h, [] { return true; }); }
};

struct EndOfFrame : WaitBase {
    void await_suspend(Routine::Handle h) const { Suspend(h, [] { return true; }, true); }
};

// Scaled game time.
struct Seconds : WaitBase {
    double seconds;
    explicit Seconds(double s) : seconds(s) {}
    void await_suspend(Routine::Handle h) const;
};

// Unscaled time.
struct RealSeconds : WaitBase {
    double seconds;
    explicit RealSeconds(double s) : seconds(s) {}
    void await_suspend(Routine::Handle h) const;
};

// Waits whose state must outlive the wait expression hand it to the
// routine's record when they suspend, leaving themselves empty: a routine
// stopped while suspended then destroys only empty temporaries (g++ 12 may
// destroy the temporaries of a suspended co_await expression twice).
struct PredicateWait : WaitBase {
    mutable std::function<bool()> ready;
    void await_suspend(Routine::Handle h) const { Suspend(h, std::move(ready)); }
};

// Resumes once the predicate holds, checked from the next step 7.
struct Until {
    std::function<bool()> predicate;
    explicit Until(std::function<bool()> p) : predicate(std::move(p)) {}
    PredicateWait operator co_await() const& { return {{}, predicate}; }
    PredicateWait operator co_await() && { return {{}, std::move(predicate)}; }
};

// Resumes once the predicate no longer holds.
struct While {
    std::function<bool()> predicate;
    explicit While(std::function<bool()> p) : predicate(std::move(p)) {}
    PredicateWait operator co_await() const& { return {{}, [p = predicate] { return !p(); }}; }
    PredicateWait operator co_await() && { return {{}, [p = std::move(predicate)] { return !p(); }}; }
};

struct HandleWait : WaitBase {
    mutable std::weak_ptr<RoutineRecord> target;
    bool await_ready() const {
        auto r = target.lock();
        return !r || r->done;
    }
    void await_suspend(Routine::Handle h) const;
};

inline HandleWait RoutineHandle::operator co_await() const& { return {{}, record}; }
inline HandleWait RoutineHandle::operator co_await() && { return {{}, std::move(record)}; }

// Anything with IsDone() can be awaited: HTTP requests (done only in step 3),
// async operations and tasks (done in step 2). The routine resumes in step 7
// of the first frame whose step 3 saw it done (a task: whose inbox step
// completed it), which is the awaiting frame itself when the wait began
// before step 7 and it was done by then. An operation that tells the frame
// its step 3 saw it done (SeenDoneFrame) is held to that frame. A shared_ptr
// operand is kept alive by the wait.
template <class T>
concept Completable = requires(const T& t) {
    { t.IsDone() } -> std::convertible_to<bool>;
};

namespace detail {
int CurrentFrame();
template <class T>
bool SeenDone(const T& t) {
    if constexpr (requires { { t.SeenDoneFrame() } -> std::convertible_to<int>; })
        return t.IsDone() && t.SeenDoneFrame() <= CurrentFrame();
    else
        return t.IsDone();
}
}  // namespace detail

template <Completable T>
struct DoneWait : WaitBase {
    const T* op;
    mutable std::shared_ptr<const T> keep;
    void await_suspend(Routine::Handle h) const {
        SuspendForCompletion(h, [p = op, k = std::move(keep)] { return detail::SeenDone(*p); });
    }
};

template <Completable T>
DoneWait<T> operator co_await(const T& op) {
    return DoneWait<T>{{}, &op, nullptr};
}

template <Completable T>
DoneWait<T> operator co_await(std::shared_ptr<T> op) {
    const T* raw = op.get();
    return DoneWait<T>{{}, raw, std::move(op)};
}

}  // namespace eng
