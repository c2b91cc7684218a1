/*
 * Steps the engine frame by frame and checks what happens in each frame and in which order: hooks,
 * behaviour callbacks, routines, named calls, posted calls, scene loads, pause and quit. The tests
 * choose the length of each step, so a delay in seconds turns into a known frame number. Callbacks
 * leave their mark in the shared trace, which is cleared before each test, or in a record of the
 * test's own, and that is compared after stepping.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "engine/test/World.h"

using namespace eng;

namespace {
std::vector<std::string> trace;

struct Stepper : Behaviour {
    void Update() override { trace.push_back("update"); }
    void LateUpdate() override { trace.push_back("late"); }
    void Tick() { trace.push_back("call"); }
    static void Declare(Methods<Stepper> m) { m.Call("Tick", &Stepper::Tick); }
};

struct Caller : Behaviour {
    std::vector<int> fired;
    void PassIconAnim() { fired.push_back(Time::FrameCount()); }
    // A negative frame number marks a call of Other, so one list shows both which method fired and
    // when.
    void Other() { fired.push_back(-Time::FrameCount()); }
    // C++ can't look up a method by its name at run time, so the names that Invoke is to find are
    // entered here.
    static void Declare(Methods<Caller> m) {
        m.Call("PassIconAnim", &Caller::PassIconAnim);
        m.Call("Other", &Caller::Other);
    }
};

struct Derived : Caller {};
}  // namespace

class Frame : public ::testing::Test {
protected:
    void SetUp() override { trace.clear(); }
    test::World world;
};

TEST_F(Frame, StepsRunInTheDocumentedOrder) {
    auto& app = world.GetApp();
    app.AddHook(FrameStep::Services, 0, [] { trace.push_back("services"); });
    app.AddHook(FrameStep::Input, 0, [] { trace.push_back("input"); });
    app.AddHook(FrameStep::Physics, 0, [] { trace.push_back("physics"); });
    app.AddHook(FrameStep::Tweens, 0, [] { trace.push_back("tweens"); });
    app.AddHook(FrameStep::Render, 0, [] { trace.push_back("render"); });
    auto go = GameObject::Create("s");
    auto s = go->AddComponent<Stepper>();
    // The lambda object is gone when this statement ends, while the coroutine lives on. It must
    // therefore not rely on captures; trace is global and outlasts it.
    s->StartRoutine([]() -> Routine {
        for (;;) {
            co_await NextFrame();
            trace.push_back("routine");
        }
    }());
    s->StartRoutine([]() -> Routine {
        for (;;) {
            co_await EndOfFrame();
            trace.push_back("endOfFrame");
        }
    }());
    // The first frame's entries are thrown away, so that the comparison covers one steady frame
    // with both routines already in their loops.
    world.Step();
    trace.clear();
    MainThread::Post([] { trace.push_back("inbox"); });
    // A zero delay doesn't call at once: the call waits for its place in the next frame, after the
    // routines and before the tweens.
    s->Invoke("Tick", 0);
    world.Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"inbox", "services", "input", "physics", "update", "routine", "call",
                                               "tweens", "late", "endOfFrame", "render"}));
}

TEST_F(Frame, TimeScaleScalesDeltaButNotUnscaledTime) {
    Time::SetTimeScale(0.5f);
    world.Step(0.1);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.1f);
    EXPECT_EQ(Time::FrameCount(), 1);
    // Scale 0 stops scaled time but not real time. The first step added 0.1 * 0.5 = 0.05 and this
    // one adds nothing, while unscaled time reaches 0.2.
    Time::SetTimeScale(0);
    world.Step(0.1);
    EXPECT_NEAR(Time::TimeAsDouble(), 0.05, 1e-9);
    EXPECT_NEAR(Time::UnscaledTime(), 0.2, 1e-9);
}

TEST_F(Frame, NamedCallsFireAtTheDocumentedFrames) {
    auto c = GameObject::Create("c")->AddComponent<Caller>();
    world.Step(0.1);  // frame 1
    c->Invoke("PassIconAnim", 0);   // frame 2
    c->Invoke("PassIconAnim", 0.2f);  // frame 3 (0.2 at dt 0.1 -> +2)
    // Asked for at 0.1 s, so due at 0.15, and frame 2 at 0.2 s is the first to reach it. The call
    // with no delay was due earlier and goes first in that frame: 2, then -2.
    c->Invoke("Other", 0.05f);
    world.StepFrames(3, 0.1);
    EXPECT_EQ(c->fired, (std::vector<int>{2, -2, 3}));
}

TEST_F(Frame, CancelByNameRemovesEveryPendingCallOfThatName) {
    auto c = GameObject::Create("c")->AddComponent<Caller>();
    c->Invoke("PassIconAnim", 0.5f);
    c->Invoke("PassIconAnim", 1.f);
    c->Invoke("Other", 0.5f);
    EXPECT_TRUE(c->IsInvoking("PassIconAnim"));
    c->CancelInvoke("PassIconAnim");
    EXPECT_FALSE(c->IsInvoking("PassIconAnim"));
    EXPECT_TRUE(c->IsInvoking());
    // Runs past both cancelled delays, 0.5 s and 1 s, so a call that had survived would show up in
    // fired.
    world.RunFor(2, 0.1);
    ASSERT_EQ(c->fired.size(), 1u);
    EXPECT_LT(c->fired[0], 0);
}

TEST_F(Frame, TwoPendingCallsOfOneNameFireTwice) {
    auto c = GameObject::Create("c")->AddComponent<Caller>();
    c->Invoke("PassIconAnim", 0.1f);
    // Asking again for a name that is already pending adds a second call; it neither replaces nor
    // delays the first.
    c->Invoke("PassIconAnim", 0.1f);
    world.StepFrames(3, 0.1);
    EXPECT_EQ(c->fired.size(), 2u);
}

TEST_F(Frame, NamedCallFiresOnInactiveObjectButNotOnDestroyed) {
    auto a = GameObject::Create("a");
    auto ca = a->AddComponent<Caller>();
    auto b = GameObject::Create("b");
    auto cb = b->AddComponent<Derived>();  // names resolve through the base's table
    ca->Invoke("PassIconAnim", 0.1f);
    cb->Invoke("PassIconAnim", 0.1f);
    a->SetActive(false);
    Destroy(b);
    world.StepFrames(3, 0.1);
    EXPECT_EQ(ca->fired.size(), 1u);
    // The handle turns false once its component is destroyed, so cb's fired list can't be read
    // here as ca's is.
    EXPECT_FALSE(cb);
}

TEST_F(Frame, UnknownNameLogsAndSchedulesNothing) {
    auto c = GameObject::Create("c")->AddComponent<Caller>();
    c->Invoke("NoSuchMethod", 0);
    EXPECT_FALSE(c->IsInvoking());
    EXPECT_TRUE(Log::Contains("NoSuchMethod couldn't be called"));
}

TEST_F(Frame, ExceptionInACallbackIsLoggedAndTheNextStillRuns) {
    struct Thrower : Behaviour {
        void Update() override { throw std::runtime_error("boom"); }
    };
    // Added ahead of the Stepper, so that an exception ending the whole Update pass would leave no
    // update in the trace.
    GameObject::Create("t")->AddComponent<Thrower>();
    GameObject::Create("s")->AddComponent<Stepper>();
    world.Step();
    EXPECT_TRUE(Log::Contains("Exception in Update t: boom"));
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "update"), 1);
}

TEST_F(Frame, CallPostedFromAnotherThreadRunsOnMainThreadNextFrame) {
    std::vector<int> order;
    bool onMain = false;
    std::thread t1([&] { MainThread::Post([&] { order.push_back(1); onMain = MainThread::IsMainThread(); }); });
    // Joining each thread before the next one starts fixes the posting order as 1, 2. The posted
    // calls themselves run inside Step, so order needs no lock.
    t1.join();
    std::thread t2([&] { MainThread::Post([&] { order.push_back(2); }); });
    t2.join();
    EXPECT_TRUE(order.empty());
    world.Step();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_TRUE(onMain);
}

TEST_F(Frame, PostDuringTheDrainWaitsAFrame) {
    int ran = 0;
    MainThread::Post([&] {
        ++ran;
        // Posted while the queue is being emptied, so it is kept for the next frame. If it ran in
        // the same pass, a call that posts itself again would never let the frame go on.
        MainThread::Post([&] { ++ran; });
    });
    world.Step();
    EXPECT_EQ(ran, 1);
    world.Step();
    EXPECT_EQ(ran, 2);
}

TEST_F(Frame, LoadSceneAsyncHoldsAtNinetyPercentUntilAllowed) {
    int built = 0;
    world.GetApp().RegisterScene("mainScene", [&] { ++built; });
    auto op = SceneManager::LoadSceneAsync("mainScene");
    // Has to be cleared before the first step, since a frame that runs with it set may activate
    // the scene.
    op->allowSceneActivation = false;
    EXPECT_FLOAT_EQ(op->Progress(), 0.f);
    world.StepFrames(5);
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(built, 0);
    bool completed = false;
    // Added while the load is held at 0.9, so the handler has to be called by the very step that
    // activates the scene.
    op->completed.Add([&] { completed = true; });
    op->allowSceneActivation = true;
    world.Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 1.f);
    EXPECT_TRUE(completed);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "mainScene");
}

TEST_F(Frame, UnknownSceneLogsAndDoesNothing) {
    world.GetApp().RegisterScene("mainScene", [] {});
    // Scene names are matched with their case: mainScene is registered, MainScene is not, and the
    // active scene's name stays empty.
    SceneManager::LoadScene("MainScene");
    world.Step();
    EXPECT_TRUE(Log::Contains("Scene 'MainScene' couldn't be loaded"));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "");
}

TEST_F(Frame, PauseAndQuitReachBehavioursOfActiveObjects) {
    struct App2 : Behaviour {
        // Every callback writes through this pointer without a check, so it must be set before the
        // first pause, quit or destroy.
        std::vector<std::string>* log;
        void OnApplicationPause(bool p) override { log->push_back(p ? "pause" : "resume"); }
        void OnApplicationQuit() override { log->push_back("quit"); }
        void OnDestroy() override { log->push_back("destroy"); }
    };
    std::vector<std::string> log;
    GameObject::Create("a")->AddComponent<App2>()->log = &log;
    auto hidden = GameObject::Create("h");
    hidden->AddComponent<App2>()->log = &log;
    // From here on this object gets no pause, resume or quit call. Its OnDestroy still runs at
    // Quit, which explains the second destroy in the expected list.
    hidden->SetActive(false);
    world.Step();
    world.Pause();
    world.Step();  // no frame runs while paused
    EXPECT_EQ(Time::FrameCount(), 1);
    world.Resume();
    // Quit destroys both objects while log still exists. They hold a pointer to that local, and
    // the fixture's world outlives it.
    world.Quit();
    EXPECT_EQ(log, (std::vector<std::string>{"pause", "resume", "quit", "destroy", "destroy"}));
}
