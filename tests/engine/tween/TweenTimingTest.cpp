/*
 * Pins down when tweens advance and which value each advance gives: the first frame, time scales,
 * delays, zero durations, easing and the value types. The world is stepped by hand with a chosen
 * delta, so expected values follow from simple sums. The global time scale is shared state that a
 * test has to put back once changed. Tweens read their start value on starting, not on creation,
 * and several tests rely on that.
 */
#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "engine/core/GameObject.h"

using namespace eng;
using tweentest::TweenTest;

namespace {
// Makes a tween in its Update of the given frame.
struct Maker : Behaviour {
    // Compared for equality in Update, so make runs in that one frame and not in later ones.
    int frame = 0;
    std::function<void()> make;
    void Update() override {
        if (Time::FrameCount() == frame && make) make();
    }
};
}  // namespace

using TweenTiming = TweenTest;

TEST_F(TweenTiming, FirstAdvanceIsStepNineOfTheNextFrame) {
    std::vector<int> applied;  // frames in which each tween's setter ran
    auto make = [&] {
        // The 10 s duration outlasts the test, so a tween adds one entry in every frame from its
        // first advance on.
        return Tweens::To([] { return 0.f; }, [&](float) { applied.push_back(Time::FrameCount()); }, 1.f, 10.f);
    };
    world.Step();  // frame 1
    make();        // between frames 1 and 2
    auto maker = go->AddComponent<Maker>();
    maker->frame = 3;
    maker->make = [&] { make(); };                                       // in Update of frame 3
    // Made before frame 2, this timer advances by 1/60 s in frames 2, 3 and 4 and so reaches 0.05
    // s in frame 4.
    Tweens::Timer(0.05f).SetEase(Ease::Linear).OnComplete([&] { make(); });  // in step 9 of frame 4
    world.StepFrames(6, 1.0 / 60);
    // Setter frames: the first tween from 2, the Update one from 4, the step-9 one from 5.
    auto firstOf = [&](int from) {
        return static_cast<int>(std::count(applied.begin(), applied.end(), from));
    };
    EXPECT_EQ(applied.front(), 2);
    EXPECT_EQ(firstOf(2), 1);
    EXPECT_EQ(firstOf(3), 1);
    EXPECT_EQ(firstOf(4), 2);
    EXPECT_EQ(firstOf(5), 3);
}

TEST_F(TweenTiming, AdvancesByTheScaledDeltaTimesItsOwnTimeScale) {
    struct Case {
        float global, own;
        int frames;
        float x;
    };
    // Expected x is 10 * frames * 0.1 * global * own, capped at 10: {0.5, 5, 3} gives 0.75 s and
    // 7.5, while {1, 5, 3} gives 1.5 s and stops at the end value.
    const Case cases[] = {{1, 1, 3, 3}, {0.5f, 1, 3, 1.5f}, {1, 3, 2, 6}, {0.5f, 5, 3, 7.5f}, {1, 5, 3, 10}, {0, 3, 4, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "global " << c.global << " own " << c.own);
        box->SetLocalPosition({});
        Time::SetTimeScale(c.global);
        Tweens::LocalMoveX(box, 10, 1).SetEase(Ease::Linear).SetTimeScale(c.own);
        world.StepFrames(c.frames, 0.1);
        EXPECT_NEAR(X(), c.x, 1e-4);
        // Cases that have not reached their end leave a live tween, which would fight the next one
        // over the box.
        Tweens::KillAll();
    }
    // The last case leaves the scale at 0, which would freeze whatever runs after it.
    Time::SetTimeScale(1);
}

TEST_F(TweenTiming, TimeScaleZeroFreezesEvenAZeroDurationTween) {
    Time::SetTimeScale(0);
    Tweens::LocalMoveX(box, 10, 1).SetEase(Ease::Linear).OnStart(Note("move start"));
    Tweens::Timer(0).OnComplete(Note("instant"));
    world.StepFrames(5, 0.1);
    EXPECT_EQ(X(), 0);
    EXPECT_TRUE(log.empty());
    Time::SetTimeScale(1);
    world.Step(0.1);
    // One step gives 1, so the five frozen frames were not saved up. The zero-duration timer also
    // fires only now, since a frame at scale 0 does not advance it.
    EXPECT_NEAR(X(), 1, 1e-5);
    EXPECT_EQ(log, (std::vector<std::string>{"move start", "instant"}));
}

TEST_F(TweenTiming, DurationZeroAppliesTheEndAndFiresOnItsFirstAdvance) {
    Tweens::LocalMoveX(box, 7, 0)
        .OnStart(Note("start"))
        .OnPlay(Note("play"))
        .OnUpdate(Note("update"))
        .OnStepComplete(Note("step"))
        .OnComplete(Note("complete"))
        .OnKill(Note("kill"));
    EXPECT_EQ(X(), 0);
    EXPECT_TRUE(log.empty());
    // Creating the tween applies nothing, even at duration 0. This single step runs the whole life
    // of the tween, callbacks included.
    world.Step();
    EXPECT_EQ(X(), 7);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "play", "update", "step", "complete", "kill"}));
}

TEST_F(TweenTiming, SameFrameCompletionsFireInCreationOrder) {
    Tweens::Timer(0.3f).OnComplete(Note("a"));
    Tweens::Timer(0.1f).OnComplete(Note("b"));
    Tweens::Timer(0.2f).OnComplete(Note("c"));
    Tweens::Timer(0.7f).OnComplete(Note("later"));
    // By end time the order would be b, c, a; creation order has to win within a frame.
    world.Step(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(TweenTiming, TenFramesOfATenthReachOneSecond) {
    Tweens::Timer(1).OnComplete(Note("done"));
    // 0.1 has no exact binary form, so ten of them need not add up to exactly 1. The timer must
    // still finish on the tenth frame and not one later.
    world.StepFrames(9, 0.1);
    EXPECT_TRUE(log.empty());
    world.Step(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"done"}));
}

TEST_F(TweenTiming, StartValuesAreTakenWhenTheDelayHasElapsed) {
    Tweens::LocalMoveX(box, 10, 1).SetEase(Ease::Linear).SetDelay(0.25f).OnStart([&] {
        log.push_back("start at " + std::to_string(Time::FrameCount()));
    });
    world.Step(0.1);
    box->SetLocalPosition({4, 0, 0});  // moved by someone else during the delay
    world.Step(0.1);
    EXPECT_EQ(X(), 4);
    EXPECT_TRUE(log.empty());
    world.Step(0.1);  // 0.3 s: the delay ended 0.05 s into this frame
    EXPECT_EQ(log, (std::vector<std::string>{"start at 3"}));
    // The start is 4, read after the box was moved, and the 0.05 s left over from the delay counts
    // at once, giving 4.3. With a start read at creation x would be 0.5.
    EXPECT_NEAR(X(), 4 + 6 * 0.05f, 1e-4);
}

TEST_F(TweenTiming, ValueTweensSetEveryAdvanceAndRoundIntsHalfToEven) {
    std::vector<int> values;
    int updates = 0;
    Tweens::To([] { return 0; }, [&](int v) { values.push_back(v); }, 4, 1)
        .SetEase(Ease::Linear)
        .OnUpdate([&] { ++updates; });
    world.StepFrames(10, 0.125);  // 0.5, 1, 1.5, ... 4
    // The ties 0.5, 1.5, 2.5 and 3.5 round to 0, 2, 2 and 4. Repeated values are still set, and
    // the last two of the ten frames add nothing because the tween has ended.
    EXPECT_EQ(values, (std::vector<int>{0, 1, 2, 2, 2, 3, 4, 4}));
    EXPECT_EQ(updates, 8);
}

TEST_F(TweenTiming, DefaultEaseIsOutQuad) {
    Tweens::LocalMoveX(box, 10, 1);
    world.Step(0.5);
    // OutQuad is 1 - (1 - t)^2, which gives 0.75 at half time.
    EXPECT_NEAR(X(), 7.5f, 1e-4);
}

TEST_F(TweenTiming, FromAndRelativeSwapOrShiftTheEnd) {
    struct Case {
        bool from, relative;
        float start, end, half, last;
    };
    // A relative end is added to the start, 2 + 10 = 12, and From then swaps the two. Hence {true,
    // true} runs from 12 down to 2 with 7 halfway, and {true, false} from 10 to 2 with 6 halfway.
    const Case cases[] = {
        {false, false, 2, 10, 6, 10}, {true, false, 2, 10, 6, 2}, {false, true, 2, 10, 7, 12}, {true, true, 2, 10, 7, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from << " relative " << c.relative);
        box->SetLocalPosition({c.start, 0, 0});
        Tween t = Tweens::LocalMoveX(box, c.end, 1).SetEase(Ease::Linear).SetRelative(c.relative);
        if (c.from) t.From();
        world.Step(0.5);
        EXPECT_NEAR(X(), c.half, 1e-4);
        world.Step(0.5);
        // The last value is compared exactly: the tween must land on its end and not just near it.
        // A full second has run, so the tween is over before the next case.
        EXPECT_EQ(X(), c.last);
    }
}

TEST_F(TweenTiming, EveryValueTypeTweensComponentwise) {
    Vector2 v2;
    Vector3 v3;
    Color color{0, 0, 0, 0};
    Tweens::To([&] { return v2; }, [&](Vector2 v) { v2 = v; }, Vector2{2, 4}, 1).SetEase(Ease::Linear);
    Tweens::To([&] { return v3; }, [&](Vector3 v) { v3 = v; }, Vector3{2, 4, 6}, 1).SetEase(Ease::Linear);
    Tweens::To([&] { return color; }, [&](Color c) { color = c; }, Color{1, 0.5f, 0, 1}, 1).SetEase(Ease::Linear);
    world.Step(0.5);
    // The halves are exact in binary, so these checks need no tolerance.
    EXPECT_EQ(v2, (Vector2{1, 2}));
    EXPECT_EQ(v3, (Vector3{1, 2, 3}));
    EXPECT_EQ(color, (Color{0.5f, 0.25f, 0, 0.5f}));
    world.Step(0.5);
    EXPECT_EQ(color, (Color{1, 0.5f, 0, 1}));
}

TEST_F(TweenTiming, ACurveEasesOverItsTimeSpan) {
    // There and back over the curve's two seconds, mapped onto the tween's one.
    AnimationCurve curve({{0, 0, 0, 0}, {1, 1, 0, 0}, {2, 0, 0, 0}});
    Tweens::LocalMoveX(box, 10, 1).SetEase(curve);
    world.Step(0.5);
    EXPECT_NEAR(X(), 10, 1e-4);
    world.Step(0.5);
    // The curve's last value decides where the tween ends, so x finishes at 0 although the end
    // value is 10.
    EXPECT_NEAR(X(), 0, 1e-4);
}
