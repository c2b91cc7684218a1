/*
 * Steers running tweens by id, by target, through a handle or all at once, and checks what becomes
 * of them. The tests start tweens on the fixture's box or bare timers, advance the world in fixed
 * steps, then compare X() and the log that Note callbacks fill. The log is compared in order, so a
 * changed callback order fails here even when the positions are right. Counts returned by Kill,
 * Complete, Pause and their variants stand for the number of tweens affected.
 */
#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "engine/core/GameObject.h"

using namespace eng;
using TweenControl = tweentest::TweenTest;

TEST_F(TweenControl, KillByIdFiresOnlyOnKill) {
    Tweens::LocalMoveX(box, 10, 1).SetId("Swing1").OnComplete(Note("complete")).OnKill(Note("kill"));
    // This id and the next differ from "Swing1" by letter case and by a trailing space, so they
    // pin the match as exact: neither timer may log "other kill".
    Tweens::Timer(10).SetId("swing1").OnKill(Note("other kill"));
    Tweens::Timer(10).SetId("Swing1 ").OnKill(Note("other kill"));
    world.Step(0.5);
    const float x = X();
    EXPECT_EQ(Tweens::Kill("Swing1"), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"kill"}));
    EXPECT_FALSE(Tweens::IsTweening("Swing1"));
    EXPECT_TRUE(Tweens::IsTweening("swing1"));
    // Another 1.5 s would carry the one-second move past its end, so an unchanged x and no
    // "complete" show that the tween is gone.
    world.StepFrames(3, 0.5);
    EXPECT_EQ(X(), x);  // stopped in place
    EXPECT_EQ(log, (std::vector<std::string>{"kill"}));
}

TEST_F(TweenControl, ObjectIdsMatchByInstance) {
    auto image = GameObject::Create("image");
    // Both timers are alike except for the object used as id. The ids are set from raw pointers
    // but looked up below through Ref handles as well, and both forms have to find the same tween.
    Tweens::Timer(1).SetId(image.Get());
    Tweens::Timer(1).SetId(go.Get());
    EXPECT_TRUE(Tweens::IsTweening(image.Get()));
    EXPECT_EQ(Tweens::Complete(image.Get()), 1);
    EXPECT_FALSE(Tweens::IsTweening(image));
    EXPECT_TRUE(Tweens::IsTweening(go));
}

TEST_F(TweenControl, IsTweeningCountsPausedTweensAndIsPlayingDoesNot) {
    Tween t = Tweens::Timer(1).SetId("LevelAttract");
    EXPECT_TRUE(Tweens::IsPlaying("LevelAttract"));
    EXPECT_EQ(Tweens::Pause("LevelAttract"), 1);
    EXPECT_TRUE(Tweens::IsTweening("LevelAttract"));
    EXPECT_FALSE(Tweens::IsPlaying("LevelAttract"));
    EXPECT_FALSE(t.IsPlaying());
    Tweens::Play("LevelAttract");
    EXPECT_TRUE(t.IsPlaying());
}

TEST_F(TweenControl, PauseAndPlayFireTheirCallbacks) {
    Tween t = Tweens::LocalMoveX(box, 10, 1)
                  .SetEase(Ease::Linear)
                  .OnStart(Note("start"))
                  .OnPlay(Note("play"))
                  .OnPause(Note("pause"));
    world.Step(0.25);
    t.Pause();
    // The second Pause finds the tween already paused and must not fire OnPause again: the log
    // holds a single "pause".
    t.Pause();
    // Half a second passes while paused and must not be caught up later: x stays at 2.5, and the
    // next 0.25 s brings it to 5.
    world.StepFrames(2, 0.25);
    EXPECT_NEAR(X(), 2.5f, 1e-5);
    t.Play();
    world.Step(0.25);
    EXPECT_NEAR(X(), 5, 1e-5);
    // OnPlay fires twice, at the first start right after OnStart and again on resuming.
    EXPECT_EQ(log, (std::vector<std::string>{"start", "play", "pause", "play"}));
}

TEST_F(TweenControl, RewindRestoresStartValuesAndPauses) {
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::LocalMoveX(box, 5, 1).SetEase(Ease::Linear))
        .Append(Tweens::LocalMoveX(box, 10, 1).SetEase(Ease::Linear))
        .OnRewind(Note("rewind"));
    // The box moves after the sequence is built but before its first step. Start values are read
    // when a move begins, so the first runs from 1 to 5 and the second from 5 to 10; at 1.5 s x is
    // 7.5.
    box->SetLocalPosition({1, 0, 0});
    world.StepFrames(3, 0.5);
    EXPECT_NEAR(X(), 7.5f, 1e-5);
    s.Rewind();
    EXPECT_EQ(X(), 1);  // the second move restored 5, then the first its start
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_EQ(log, (std::vector<std::string>{"rewind"}));
    world.Step(0.5);
    EXPECT_EQ(X(), 1);
    // Playing again begins at the sequence's start: half of the way from 1 to 5 is 3.
    s.Play();
    world.Step(0.5);
    EXPECT_NEAR(X(), 3, 1e-5);
}

TEST_F(TweenControl, RestartWaitsTheDelayAndKeepsTheFirstStartValues) {
    // Without SetAutoKill(false) the tween would die at its end, and Restart on a dead handle does
    // nothing. The three steps below cover exactly the 0.5 s delay and the 1 s move.
    Tween t = Tweens::LocalMoveX(box, 10, 1).SetEase(Ease::Linear).SetDelay(0.5f).SetAutoKill(false);
    world.StepFrames(3, 0.5);
    EXPECT_EQ(X(), 10);
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());  // finished: alive, paused at its end
    // Restart must put back 0, the start value read on the first run, and not take 3 as a new
    // start.
    box->SetLocalPosition({3, 0, 0});
    t.Restart();
    EXPECT_EQ(X(), 0);
    world.Step(0.5);
    EXPECT_EQ(X(), 0);  // the delay again
    world.Step(0.5);
    EXPECT_NEAR(X(), 5, 1e-5);
    // Passing false skips the delay, so half a second already reaches 5; with the delay x would
    // still be 0.
    t.Restart(false);
    world.Step(0.5);
    EXPECT_NEAR(X(), 5, 1e-5);
}

TEST_F(TweenControl, RestartFromOnCompleteKeepsTheTweenAlive) {
    int ends = 0;
    Tween t = Tweens::Timer(0.5f);
    t.OnComplete([&] {
        // The first and second ends restart the timer from inside its own callback, before auto
        // kill takes it. The third end does not, so the tween dies then, well within the ten
        // steps.
        if (++ends < 3) t.Restart();
    });
    world.StepFrames(10, 0.5);
    EXPECT_EQ(ends, 3);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenControl, CompleteRunsTheRestInTheCaller) {
    Tween t = Tweens::LocalMoveX(box, 10, 1)
                  .SetDelay(1)
                  .OnStart(Note("start"))
                  .OnUpdate(Note("update"))
                  .OnComplete(Note("complete"))
                  .OnKill(Note("kill"));
    // Half a second is still inside the one-second delay, so nothing has started. Complete
    // therefore has to fire OnStart itself and run one update before the end callbacks, all before
    // it returns.
    world.Step(0.5);
    t.Complete();
    EXPECT_EQ(X(), 10);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "update", "complete", "kill"}));
    // The tween was killed on completing, so neither this Complete nor the Kill after it may add
    // to the four entries.
    t.Complete();
    t.Kill();
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(TweenControl, KillWithCompleteCompletesFirst) {
    Tween t = Tweens::LocalMoveX(box, 10, 1).SetAutoKill(false).OnComplete(Note("complete")).OnKill(Note("kill"));
    // No step has run yet, so the jump to 10 comes from Kill(true) alone.
    t.Kill(true);
    EXPECT_EQ(X(), 10);
    EXPECT_EQ(log, (std::vector<std::string>{"complete", "kill"}));
}

TEST_F(TweenControl, TargetOperations) {
    auto other = GameObject::Create("other");
    Tweens::LocalMoveX(box, 10, 1).OnComplete(Note("box"));
    // The timer targets the object that owns the box, which is a different target from its
    // Transform. CompleteTarget(box) must leave this timer for KillTarget(go).
    Tweens::Timer(1).SetTarget(go.Get()).OnComplete(Note("object"));
    Tweens::LocalMoveX(other->GetTransform(), 10, 1).OnComplete(Note("other"));
    EXPECT_TRUE(Tweens::IsTweeningTarget(box));
    EXPECT_EQ(Tweens::CompleteTarget(box), 1);  // exactly the target: not the object's own tween
    EXPECT_EQ(log, (std::vector<std::string>{"box"}));
    EXPECT_FALSE(Tweens::IsTweeningTarget(box));
    EXPECT_EQ(Tweens::KillTarget(go), 1);
    EXPECT_TRUE(Tweens::IsTweeningTarget(other->GetTransform()));
    EXPECT_EQ(Tweens::KillAll(), 1);
    EXPECT_TRUE(Tweens::Snapshot().empty());
}

TEST_F(TweenControl, CallsOnADeadTweenDoNothing) {
    // A default-made handle refers to no tween, yet its setters still return a handle, so a chain
    // of calls on it is harmless.
    Tween none;
    none.SetEase(Ease::Linear).SetLoops(3).OnComplete(Note("never")).Complete();
    none.Kill();
    EXPECT_FALSE(none.IsActive());
    EXPECT_FALSE(none.IsPlaying());
    EXPECT_EQ(none.Duration(), 0);
    Tween t = Tweens::LocalMoveX(box, 10, 1);
    t.Kill();
    t.OnComplete(Note("never")).Restart();
    t.Play();
    world.StepFrames(3, 0.5);
    EXPECT_EQ(X(), 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(TweenControl, CompleteAllRunsChainsToTheirEnd) {
    Tweens::LocalMoveX(box, 10, 1).OnComplete([this] { Tweens::LocalMoveX(box, 20, 1).OnComplete(Note("second")); });
    Tweens::Timer(1).SetLoops(-1).OnStepComplete(Note("loop"));
    Tweens::Timer(1).SetAutoKill(false).OnKill(Note("kept"));
    // The four are the three tweens above and the move started by the first one's OnComplete.
    // "second" comes last because that move is completed after the tweens that were already there.
    // The endless timer ends with its current loop, and the kept one is killed in spite of
    // SetAutoKill(false).
    EXPECT_EQ(Tweens::CompleteAll(), 4);
    EXPECT_EQ(X(), 20);
    EXPECT_EQ(log, (std::vector<std::string>{"loop", "kept", "second"}));
    EXPECT_TRUE(Tweens::Snapshot().empty());
}

TEST_F(TweenControl, SnapshotDescribesLiveTweens) {
    box->SetLocalPosition({2, 0, 0});
    Tweens::LocalMoveX(box, 10, 1).SetId("starAnim").SetDelay(0.5f).SetLoops(2, LoopType::Yoyo).SetTimeScale(3);
    auto before = Tweens::Snapshot();
    ASSERT_EQ(before.size(), 1u);
    EXPECT_EQ(before[0].target, "box");
    EXPECT_EQ(before[0].property, "localPosition.x");
    // The start is empty because the start value is not read until the delay has elapsed.
    EXPECT_EQ(before[0].start, "");
    EXPECT_EQ(before[0].end, "10");
    EXPECT_EQ(before[0].ease, "OutQuad");
    EXPECT_EQ(before[0].id, "starAnim");
    EXPECT_EQ(before[0].loops, 2);
    EXPECT_EQ(before[0].loopType, "Yoyo");
    EXPECT_EQ(before[0].timeScale, 3);
    EXPECT_EQ(before[0].state, "delayed");
    // The time scale applies to the delay too: 0.2 s at scale 3 advances 0.6 s, past the 0.5 s
    // delay, so the tween is playing and has read its start of 2.
    world.Step(0.2);
    auto after = Tweens::Snapshot();
    EXPECT_EQ(after[0].start, "2");
    EXPECT_EQ(after[0].state, "playing");
}
