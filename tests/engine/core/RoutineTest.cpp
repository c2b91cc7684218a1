/*
 * Pins down in which frame a coroutine started on a behaviour resumes, and when stopping it frees
 * what it holds. A routine runs inside StartRoutine up to its first wait and then moves on during
 * world.Step. Most bodies record Time::FrameCount or bump a counter through pointers to the test's
 * locals, which therefore have to outlive the routine. The last tests add completions from another
 * thread, which count only once the frame's inbox step has run.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/App.h"
#include "engine/core/Task.h"

#include <thread>
#include "engine/core/Time.h"
#include "engine/test/World.h"

using namespace eng;

namespace {
// Has no behaviour of its own; it is there to own the routines.
struct Host : Behaviour {};

Routine WaitSeconds(double s, int* resumedAt) {
    co_await Seconds(s);
    *resumedAt = Time::FrameCount();
}
}  // namespace

class Routines : public ::testing::Test {
protected:
    test::World world;
    // Declared after world and so initialised after it: the object is created when the world
    // already exists.
    Ref<Host> host = GameObject::Create("host")->AddComponent<Host>();
};

TEST_F(Routines, RunSynchronouslyToTheFirstWait) {
    int steps = 0;
    // State comes in as parameters, not captures. A coroutine's frame keeps its parameters, while
    // captures live in the lambda object, which is gone at the end of this statement, before the
    // routine resumes.
    host->StartRoutine([](int* s) -> Routine {
        ++*s;
        co_await NextFrame();
        ++*s;
    }(&steps));
    EXPECT_EQ(steps, 1);
    world.Step();
    EXPECT_EQ(steps, 2);
}

TEST_F(Routines, SecondsResumeAtTheDocumentedFrame) {
    struct Case {
        double seconds, dt;
        int frames;
    };
    // At 1/60 s a frame, 0.03 s is not over after one frame (0.0167) but is after two (0.0333).
    // Ten doubles of 0.1 add up to slightly less than 1.0, yet the wait must still end at frame
    // 10. Zero seconds still costs one frame.
    for (Case c : {Case{0.03, 1.0 / 60, 2}, Case{1.0, 0.1, 10}, Case{0, 0.1, 1}}) {
        int start = Time::FrameCount();
        // Stays -1 if the routine never resumes, which gives a negative difference and fails the
        // check.
        int at = -1;
        host->StartRoutine(WaitSeconds(c.seconds, &at));
        // The two spare frames let a late resume show up as a wrong number.
        world.StepFrames(c.frames + 2, c.dt);
        EXPECT_EQ(at - start, c.frames) << c.seconds << " s at dt " << c.dt;
    }
}

// Started before the first Step, so the first wait ends at the end of frame 1. The predicate is
// false in frame 2; the flag is set between frames and the routine continues in frame 3.
TEST_F(Routines, EndOfFrameAndUntil) {
    std::vector<std::string> log;
    bool flag = false;
    host->StartRoutine([](std::vector<std::string>* l, bool* f) -> Routine {
        co_await EndOfFrame();
        l->push_back("eof" + std::to_string(Time::FrameCount()));
        co_await Until([f] { return *f; });
        l->push_back("until" + std::to_string(Time::FrameCount()));
    }(&log, &flag));
    world.Step();
    world.Step();
    flag = true;
    world.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"eof1", "until3"}));
}

TEST_F(Routines, AwaitingAHandleResumesRightAfterItEnds) {
    std::vector<std::string> log;
    host->StartRoutine([](Host* h, std::vector<std::string>* l) -> Routine {
        // The inner routine runs to its own first wait before the outer one begins to wait for it.
        auto inner = h->StartRoutine([](std::vector<std::string>* l2) -> Routine {
            co_await NextFrame();
            l2->push_back("inner" + std::to_string(Time::FrameCount()));
        }(l));
        // The inner routine ends in frame 1 and the outer one goes on in that same frame, with no
        // frame lost in between.
        co_await inner;
        l->push_back("outer" + std::to_string(Time::FrameCount()));
        co_await inner;  // already ended: no wait
        l->push_back("again" + std::to_string(Time::FrameCount()));
    }(host.Get(), &log));
    world.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"inner1", "outer1", "again1"}));
}

TEST_F(Routines, DeactivatedHostKeepsRoutinesDestroyedHostStopsThem) {
    // Counts destructor runs. The instance in the endless routine below can only be destroyed
    // together with the coroutine's frame.
    struct Guarded {
        int* dtor;
        ~Guarded() { ++*dtor; }
    };
    int ticks = 0, dtors = 0;
    auto body = [](int* t, int* d) -> Routine {
        Guarded g{d};
        for (;;) {
            co_await NextFrame();
            ++*t;
        }
    };
    host->StartRoutine(body(&ticks, &dtors));
    // Deactivating the object does not pause its routines, hence three ticks in three frames.
    host->GetGameObject()->SetActive(false);
    world.StepFrames(3);
    EXPECT_EQ(ticks, 3);
    // Destruction takes effect late in the next frame, so the routine still ticks once in it (3 +
    // 1 = 4) and not in the three frames after.
    Destroy(host->GetGameObject());
    world.Step();
    world.StepFrames(3);
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(dtors, 1);  // the routine's frame was destroyed
}

TEST_F(Routines, ExceptionEndsTheRoutineAndIsLogged) {
    host->StartRoutine([]() -> Routine {
        // Waiting first makes the exception come up inside Step and not inside StartRoutine.
        co_await NextFrame();
        throw std::runtime_error("routine failed");
    }());
    world.Step();
    EXPECT_TRUE(Log::Contains("routine failed"));
    // A further frame must run normally after the failure.
    world.Step();
}

TEST_F(Routines, StopByHandleFromInsideAndOutside) {
    int ticks = 0;
    auto h = host->StartRoutine([](int* t) -> Routine {
        for (;;) {
            co_await NextFrame();
            ++*t;
        }
    }(&ticks));
    world.Step();
    host->StopRoutine(h);
    EXPECT_FALSE(h.IsRunning());
    world.StepFrames(2);
    EXPECT_EQ(ticks, 1);

    // Declared before the routine so that its address can be passed in. The body reads it only
    // after the first wait, when the assignment from StartRoutine has happened.
    RoutineHandle self;
    int runs = 0;
    self = host->StartRoutine([](Host* hh, RoutineHandle* me, int* r) -> Routine {
        co_await NextFrame();
        ++*r;
        // The body is still running here, so control comes back from the call. The next wait is
        // then never resumed and the second increment is not reached.
        hh->StopRoutine(*me);
        co_await NextFrame();
        ++*r;
    }(host.Get(), &self, &runs));
    world.StepFrames(3);
    EXPECT_EQ(runs, 1);
}

TEST_F(Routines, StoppingASuspendedRoutineDestroysItsTemporariesOnce) {
    // Owning state in the wait expression (a predicate's captures, a handle, a
    // shared request), stopped from outside or by the host's destruction:
    // released exactly once.
    auto weak = std::make_shared<std::weak_ptr<int>>();
    // The observer is shared with the test, so it can still be read after the routine's frame is
    // gone. The value is 7 and the predicate waits for 0, so only a stop can end this wait.
    auto body = [](std::shared_ptr<std::weak_ptr<int>> out) -> Routine {
        auto p = std::make_shared<int>(7);
        *out = p;
        // Captures go through a named local: g++ 12 may destroy a lambda temporary
        // of a suspended co_await expression twice when the routine is stopped.
        auto zero = [p] { return *p == 0; };
        co_await Until(zero);
    };
    auto h = host->StartRoutine(body(weak));
    world.Step();
    EXPECT_FALSE(weak->expired());
    host->StopRoutine(h);
    EXPECT_TRUE(weak->expired());

    // The body replaces the observed value before its first wait, so the observer is live again
    // with no Step in between.
    host->StartRoutine(body(weak));
    EXPECT_FALSE(weak->expired());
    Destroy(host->GetGameObject());
    world.Step();
    EXPECT_TRUE(weak->expired());
}

TEST_F(Routines, StoppingWhileAwaitingATemporaryHandleOrRequestIsSafe) {
    // An IsDone method is all this type offers, and a shared_ptr to it can be awaited.
    struct Op {
        bool done = false;
        bool IsDone() const { return done; }
    };
    auto op = std::make_shared<Op>();
    std::weak_ptr<Op> watch = op;
    auto h = host->StartRoutine([](Host* hh, std::shared_ptr<Op> o) -> Routine {
        // Moves the last owner into the wait expression. Once the wait is over nothing holds the
        // request, which the expired watch shows.
        co_await std::move(o);
        co_await hh->StartRoutine([]() -> Routine { co_await Until([] { return false; }); }());
        co_await NextFrame();
    }(host.Get(), std::move(op)));
    world.Step();
    EXPECT_FALSE(watch.expired());
    // lock() gives a valid pointer here, as the line above has checked that the request is still
    // alive.
    watch.lock()->done = true;
    world.StepFrames(2);
    EXPECT_TRUE(watch.expired());  // released once the wait ended
    // The outer routine is now waiting on a temporary handle to one that never ends. It is stopped
    // first, then the inner one goes with the rest, and another frame must still run.
    host->StopRoutine(h);
    host->StopAllRoutines();
    world.Step();
}

TEST_F(Routines, TaskCompletedOnAnotherThreadTurnsDoneThroughTheInbox) {
    TaskSource<int> source;
    Task<int> task = source.GetTask();
    int resumedAt = -1, value = 0, continued = 0;
    host->StartRoutine([](Task<int> t, int* at, int* v) -> Routine {
        co_await t;
        *at = Time::FrameCount();
        *v = t.Result();
    }(task, &resumedAt, &value));
    task.ContinueWith([&](const Task<int>& t) { continued = t.Result(); });
    world.Step();
    // Joining first means the result has been set for sure; that the task is not done yet is then
    // no matter of timing.
    std::thread([&] { source.SetResult(7); }).join();
    EXPECT_FALSE(task.IsDone());  // not before the inbox step
    const int frame = Time::FrameCount() + 1;
    world.Step();
    EXPECT_TRUE(task.IsDone());
    EXPECT_EQ(resumedAt, frame);
    EXPECT_EQ(value, 7);
    EXPECT_EQ(continued, 7);

    TaskSource<NoValue> failing;
    failing.SetError("offline");
    failing.SetResult({});  // ignored: the first completion wins
    world.Step();
    EXPECT_TRUE(failing.GetTask().IsFaulted());
    EXPECT_EQ(failing.GetTask().Error(), "offline");
    // A failed task has no value, so asking for one throws.
    EXPECT_THROW(failing.GetTask().Result(), InvalidOperation);
}

// An operation resumes its awaiter in step 7 of the first frame whose step 3
// saw it done: the finishing frame when it finished by step 3, else the next.
TEST_F(Routines, AwaitedOperationResumesInTheFirstFrameWhoseServicesStepSawItDone) {
    struct Case {
        const char* name;
        FrameStep finishIn;
        int expectedDelay;  // frames after the finishing frame
    } cases[] = {
        {"finished in the services step", FrameStep::Services, 0},
        {"finished in Update", FrameStep::Update, 1},
        {"finished in the destruction step", FrameStep::Destruction, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto op = std::make_shared<AsyncOp>();
        int resumedAt = -1;
        host->StartRoutine([](std::shared_ptr<AsyncOp> o, int* at) -> Routine {
            co_await o;
            *at = Time::FrameCount();
        }(op, &resumedAt));
        // Lets a frame pass so that the routine is already waiting before the operation finishes.
        world.Step();
        const int finishFrame = Time::FrameCount() + 1;
        int hook = 0;
        if (c.finishIn == FrameStep::Update) {
            struct Finisher : Behaviour {
                std::shared_ptr<AsyncOp> op;
                void Update() override { op->Finish(); }
            };
            auto f = GameObject::Create("finisher")->AddComponent<Finisher>();
            f->op = op;
            world.Step();  // Start and Update in this frame
            Destroy(f->GetGameObject());
        } else {
            hook = world.GetApp().AddHook(c.finishIn, 0, [op] { op->Finish(); });
            world.Step();
            // The hook would call Finish again in later frames.
            world.GetApp().RemoveHook(hook);
        }
        // One frame beyond the finishing one covers the longest delay in the table. With
        // finishFrame 2, the services case resumes in frame 2 and the other two in frame 3.
        world.Step();
        EXPECT_EQ(resumedAt, finishFrame + c.expectedDelay);
    }
}

// A completion already seen when the wait begins, before step 7, ends in
// that frame's step 7; one begun in step 7 waits for the next.
TEST_F(Routines, CompletionSeenBeforeTheWaitEndsItInTheSameFrame) {
    struct Waiter : Behaviour {
        Task<int> task;
        std::vector<int> resumed;
        void Update() override {
            // Update runs in all three frames, but the routine must start just once, in the frame
            // that delivers the result.
            if (Time::FrameCount() != 2) return;
            StartRoutine([](Waiter* w) -> Routine {
                co_await w->task;
                w->resumed.push_back(Time::FrameCount());
                co_await w->task;  // begun in step 7
                w->resumed.push_back(Time::FrameCount());
            }(this));
        }
    };
    TaskSource<int> source;
    auto w = GameObject::Create("waiter")->AddComponent<Waiter>();
    w->task = source.GetTask();
    world.Step();
    // Set between frames 1 and 2 and joined, so the result is waiting when frame 2 begins.
    std::thread([&] { source.SetResult(3); }).join();
    world.StepFrames(2);  // frame 2: the result reaches the inbox in step 2
    EXPECT_EQ(w->resumed, (std::vector<int>{2, 3}));
}
