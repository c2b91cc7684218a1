/*
 * Checks how a tween repeats: the value at loop boundaries, the step and completion callbacks, the
 * delay, and what Complete does to an endless loop. The tests move the box from 0 to 10, mostly
 * with a linear ease so that expected positions can be worked out by hand. Table cases share one
 * world and one box, so each resets the position and must leave no live tween behind.
 */
#include <gtest/gtest.h>

#include "TweenFixture.h"

using namespace eng;
using TweenLoops = tweentest::TweenTest;

TEST_F(TweenLoops, LoopModesWithStepCallbacks) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        double dt;
        std::vector<float> values;  // x after each frame
        std::vector<int> steps;     // OnStepComplete count after each frame
        int completeFrame;          // 0: never
    };
    // At an inner loop boundary Restart already shows the next loop's start, so x is 0 at 1 s and
    // 10 only at the very end. In the last case frames of 1.5 s span one-second loops: the first
    // ends one loop and lands halfway into the second, the next ends two, so the steps go 1, 3.
    const Case cases[] = {
        {"restart", 2, LoopType::Restart, 0.5, {5, 0, 5, 10}, {0, 1, 1, 2}, 4},
        {"yoyo there and back", 2, LoopType::Yoyo, 0.5, {5, 10, 5, 0}, {0, 1, 1, 2}, 4},
        {"incremental", 3, LoopType::Incremental, 0.5, {5, 10, 15, 20, 25, 30}, {0, 1, 1, 2, 2, 3}, 6},
        {"endless yoyo", -1, LoopType::Yoyo, 0.5, {5, 10, 5, 0, 5, 10}, {0, 1, 1, 2, 2, 3}, 0},
        {"several loop ends in one frame", 3, LoopType::Restart, 1.5, {5, 10}, {1, 3}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        box->SetLocalPosition({});
        // The frame count runs on from case to case, so the completion frame is measured from
        // here.
        int steps = 0, completeFrame = 0, start = Time::FrameCount();
        Tween t = Tweens::LocalMoveX(box, 10, 1)
                      .SetEase(Ease::Linear)
                      .SetLoops(c.loops, c.type)
                      .OnStepComplete([&] { ++steps; })
                      .OnComplete([&] { completeFrame = Time::FrameCount() - start; });
        for (size_t i = 0; i < c.values.size(); ++i) {
            world.Step(c.dt);
            EXPECT_NEAR(X(), c.values[i], 1e-4) << "frame " << i + 1;
            EXPECT_EQ(steps, c.steps[i]) << "frame " << i + 1;
        }
        EXPECT_EQ(completeFrame, c.completeFrame);
        EXPECT_EQ(t.IsActive(), c.completeFrame == 0);
        // The endless case is still alive here and would go on moving the box if further cases
        // followed.
        t.Kill();
    }
}

TEST_F(TweenLoops, DelayPrecedesOnlyTheFirstLoop) {
    Tweens::LocalMoveX(box, 10, 1).SetEase(Ease::Linear).SetDelay(0.5f).SetLoops(2);
    world.Step(0.5);
    EXPECT_EQ(X(), 0);
    // After the delay these two steps finish the first loop at 1.5 s. Had the second loop waited
    // as well, the last step would leave x at 0 instead of 5.
    world.StepFrames(2, 0.5);
    EXPECT_NEAR(X(), 0, 1e-5);  // the second loop starts right after the first
    world.Step(0.5);
    EXPECT_NEAR(X(), 5, 1e-5);
}

TEST_F(TweenLoops, CompleteEndsAnEndlessLoopAtTheEndOfItsCurrentLoop) {
    struct Case {
        LoopType type;
        int frames;  // of 0.5 s before Complete
        float x;
        int steps;
    };
    // Yoyo at 1.5 s is in loop 2, going back: its end is the start value.
    const Case cases[] = {{LoopType::Restart, 1, 10, 1}, {LoopType::Yoyo, 3, 0, 2}, {LoopType::Incremental, 3, 20, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(LoopTypeName(c.type));
        box->SetLocalPosition({});
        log.clear();
        int steps = 0;
        Tween t = Tweens::LocalMoveX(box, 10, 1)
                      .SetEase(Ease::Linear)
                      .SetLoops(-1, c.type)
                      .OnStepComplete([&] { ++steps; })
                      .OnComplete(Note("complete"))
                      .OnKill(Note("kill"));
        world.StepFrames(c.frames, 0.5);
        t.Complete();
        EXPECT_NEAR(X(), c.x, 1e-4);
        // Incremental at 1.5 s is on its way from 10 to 20, so it ends at 20. The two steps are
        // the loop that had ended by itself and the one Complete finishes.
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(log, (std::vector<std::string>{"complete", "kill"}));
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TweenLoops, YoyoPlaysBackWithTheEaseMirrored) {
    // On the way back the value retraces the way there: ease(1 - t).
    Tweens::LocalMoveX(box, 10, 1).SetLoops(2, LoopType::Yoyo);
    world.Step(0.25);
    EXPECT_NEAR(X(), 10 * Eases::Evaluate(Ease::OutQuad, 0.25f), 1e-4);
    world.Step(1.0);  // 0.25 into the way back
    // Progress 0.25 on the way back is eased as 0.75, giving 9.375. Easing the return as a fresh
    // move from 10 to 0 would give 5.625.
    EXPECT_NEAR(X(), 10 * Eases::Evaluate(Ease::OutQuad, 0.75f), 1e-4);
}
