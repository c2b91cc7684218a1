/*
 * Puts tweens through failures and awkward moments: callbacks and setters that throw, targets
 * destroyed while moving, and control calls made from inside the tween's own callbacks. The tests
 * run the world in fixed steps and judge by the callback log, the engine log and whether handles
 * are still active. A tween whose target is destroyed ends without any callback, while Kill fires
 * OnKill. The last test has a routine await tweens.
 */
#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "engine/core/GameObject.h"

using namespace eng;
using TweenSafety = tweentest::TweenTest;

namespace {
// Adds nothing of its own; it gives the routine test a component to call StartRoutine on.
struct Host : Behaviour {};
}  // namespace

TEST_F(TweenSafety, AThrowingCallbackLeavesTweensConsistent) {
    int updates = 0;
    Tweens::LocalMoveX(box, 10, 1)
        .SetEase(Ease::Linear)
        .OnUpdate([&] {
            // Counting before the throw shows that OnUpdate is still called on later frames after
            // it has failed.
            ++updates;
            throw std::runtime_error("bad update");
        })
        .OnComplete([] { throw std::runtime_error("bad end"); })
        .OnKill(Note("kill"));
    Tweens::Timer(0.5f).OnComplete(Note("other"));
    // Four steps of 0.25 s end the move exactly. The timer ends in the second step, so "other"
    // comes before "kill", and OnKill still runs after OnComplete has thrown.
    world.StepFrames(4, 0.25);
    EXPECT_EQ(updates, 4);
    EXPECT_EQ(X(), 10);
    EXPECT_EQ(log, (std::vector<std::string>{"other", "kill"}));
    EXPECT_TRUE(Log::Contains("Exception in tween callback box localPosition.x OnUpdate: bad update"));
    EXPECT_TRUE(Log::Contains("bad end"));
    EXPECT_TRUE(Tweens::Snapshot().empty());
}

TEST_F(TweenSafety, AThrowingSetterIsLoggedAndTheTweenGoesOn) {
    int calls = 0;
    Tweens::To([] { return 0.f; }, [&](float) {
        ++calls;
        throw std::runtime_error("no");
    }, 1.f, 0.5f).OnComplete(Note("done"));
    world.StepFrames(2, 0.25);
    // A failing setter does not cut the tween short: it is called on both frames, and OnComplete
    // still fires.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"done"}));
    EXPECT_TRUE(Log::Contains("Exception in tween setter"));
}

TEST_F(TweenSafety, ADestroyedTargetKillsItsTweensWithNoCallbackAtAll) {
    struct Fader : Component {
        float alpha = 1;
    };
    auto fader = go->AddComponent<Fader>();
    // The getter and setter below use this raw pointer, so the tween must not run once the
    // component has been destroyed.
    Fader* raw = fader.Get();
    Tweens::LocalMoveX(box, 10, 1).OnComplete(Note("move end")).OnKill(Note("move kill"));
    Tweens::To(raw, [raw] { return raw->alpha; }, [raw](float a) { raw->alpha = a; }, 0.f, 1)
        .OnKill(Note("fade kill"));
    Tweens::Timer(1).SetTarget(go.Get()).OnKill(Note("object kill"));
    // This timer has no target and outlives the object. Its entry shows that the callbacks of the
    // other three were dropped while tweens kept running.
    Tween survivor = Tweens::Timer(1).OnKill(Note("survivor kill"));
    world.Step(0.25);
    Destroy(go);
    world.Step(0.25);
    world.StepFrames(5, 0.25);
    EXPECT_EQ(log, (std::vector<std::string>{"survivor kill"}));
    EXPECT_FALSE(survivor.IsActive());
}

TEST_F(TweenSafety, DestroyingOnlyAComponentKillsOnlyItsTweens) {
    struct Fader : Component {
        float alpha = 1;
    };
    auto fader = go->AddComponent<Fader>();
    Fader* raw = fader.Get();
    Tween fade = Tweens::To(raw, [raw] { return raw->alpha; }, [raw](float a) { raw->alpha = a; }, 0.f, 1);
    Tween move = Tweens::LocalMoveX(box, 10, 1);
    Destroy(fader);
    // Only half of the one-second duration passes, so neither tween can end by itself and a dead
    // fade must come from the destroyed component.
    world.Step(0.25);
    world.Step(0.25);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_TRUE(move.IsActive());
}

TEST_F(TweenSafety, ACallbackMayDestroyTheTargetAndStartTweens) {
    Tween follow;
    Tweens::LocalMoveX(box, 10, 0.5f).OnComplete([&] {
        Destroy(go);
        // The box is used after Destroy(go) within the same callback, so it has to stay usable
        // until then. The new tween dies with its target, which is why "follow kill" never
        // appears.
        follow = Tweens::LocalMoveY(box, 5, 0.5f).OnKill(Note("follow kill"));
        log.push_back("end");
    });
    world.StepFrames(4, 0.25);
    EXPECT_EQ(log, (std::vector<std::string>{"end"}));
    EXPECT_FALSE(go);
    EXPECT_FALSE(follow.IsActive());
}

TEST_F(TweenSafety, ControlCallsFromAnInsertedCallbackWaitForTheStepToEnd) {
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::Timer(1).OnComplete(Note("timer end")))
        .InsertCallback(0.5f, [&] {
            log.push_back("callback");
            // Complete is called in the middle of a step. The other callback at 0.5 s must still
            // run before "timer end", so the jump to the end waits for the step. Three frames
            // reach just 0.75 s, so the sequence cannot end by time.
            s.Complete();
        })
        .InsertCallback(0.5f, Note("same moment"))
        .OnComplete(Note("sequence end"));
    world.StepFrames(3, 0.25);
    EXPECT_EQ(log, (std::vector<std::string>{"callback", "same moment", "timer end", "sequence end"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSafety, KillFromItsOwnCallbackStopsAtOnce) {
    Tween t = Tweens::LocalMoveX(box, 10, 1).SetLoops(3);
    t.OnStepComplete([&] {
        log.push_back("step");
        t.Kill();
    }).OnComplete(Note("complete")).OnKill(Note("kill"));
    // The 4 s run would cover all three loops, so a single "step" and no "complete" show that the
    // kill takes effect within the callback.
    world.StepFrames(8, 0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"step", "kill"}));
}

TEST_F(TweenSafety, RoutinesAwaitCompletionOrDeath) {
    auto host = go->AddComponent<Host>();
    std::vector<int> resumed;
    Tween a = Tweens::Timer(0.5f);
    Tween b = Tweens::Timer(10);
    // The handles are passed as parameters because a coroutine copies those into its frame.
    // Captures would belong to the temporary lambda, which is gone after this statement.
    host->StartRoutine([](Tween a, Tween b, std::vector<int>* r) -> Routine {
        co_await a;
        r->push_back(Time::FrameCount());
        co_await b;
        r->push_back(Time::FrameCount());
    }(a, b, &resumed));
    world.StepFrames(2, 0.25);  // a completes in step 9 of frame 2
    EXPECT_TRUE(resumed.empty());
    world.Step(0.25);
    EXPECT_EQ(resumed, (std::vector<int>{3}));
    // The timer still has most of its 10 s left, so only the kill can wake the routine, which
    // resumes in the next frame just as it did after the completion.
    b.Kill();
    world.Step(0.25);
    EXPECT_EQ(resumed, (std::vector<int>{3, 4}));
}
