/*
 * Checks how sequences place, play and own the tweens added to them. Each test builds a sequence,
 * steps the world by chosen times, and compares positions or the order of logged callbacks. Once
 * added, a tween runs on the sequence's time and can no longer be controlled through its own
 * handle. Many tests use large steps on purpose, because a single frame may cross several entries
 * and must still handle them in time order.
 */
#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "engine/core/GameObject.h"

using namespace eng;
using Sequences = tweentest::TweenTest;

namespace {
// A fading thing, as an image's alpha would be.
struct Fader : Component {
    float alpha = 1;
};

// The lambdas keep a raw pointer, so the fader must be alive whenever they run.
Tween Fade(Fader* f, float end, float d) {
    return Tweens::To(f, [f] { return f->alpha; }, [f](float a) { f->alpha = a; }, end, d, "alpha");
}
}  // namespace

TEST_F(Sequences, EntriesArePlacedByAppendJoinAndInsert) {
    // Append starts at the current end, and Join at the start of the entry added before it. So a
    // and b start at 0, the interval moves the end to 1.5, and c runs from 1.5 to 2.5. Inserting
    // at -1 is clamped to 0. The delay counts in the offset of e, 0.2 + 0.3 = 0.5, and f joins it
    // there.
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::Timer(1).SetId("a"))
        .Join(Tweens::Timer(0.5f).SetId("b"))
        .AppendInterval(0.5f)
        .Append(Tweens::Timer(1).SetId("c"))
        .Insert(-1, Tweens::Timer(0.2f).SetId("d"))
        .Insert(0.2f, Tweens::Timer(0.1f).SetDelay(0.3f).SetId("e"))
        .Join(Tweens::Timer(0.1f).SetId("f"));
    auto snap = Tweens::Snapshot();
    ASSERT_EQ(snap.size(), 7u);
    EXPECT_EQ(snap[0].property, "sequence");
    EXPECT_FLOAT_EQ(snap[0].duration, 2.5f);
    // Children are listed in the order they were added, not by start time: c at 1.5 comes before d
    // at 0.
    const std::pair<const char*, float> placed[] = {{"a", 0}, {"b", 0}, {"c", 1.5f}, {"d", 0}, {"e", 0.5f}, {"f", 0.5f}};
    for (size_t i = 0; i < std::size(placed); ++i) {
        EXPECT_EQ(snap[i + 1].id, placed[i].first);
        EXPECT_FLOAT_EQ(snap[i + 1].offset, placed[i].second) << placed[i].first;
        EXPECT_EQ(snap[i + 1].depth, 1);
        EXPECT_EQ(snap[i + 1].state, "nested");
    }
}

TEST_F(Sequences, NestedTweensTakeStartValuesWhenFirstReached) {
    Tweens::NewSequence()
        .Append(Tweens::LocalMoveX(box, 5, 1).SetEase(Ease::Linear))
        .Append(Tweens::LocalMoveX(box, 10, 1).SetEase(Ease::Linear));
    world.Step(0.5);
    EXPECT_NEAR(X(), 2.5f, 1e-5);
    // This frame finishes the first move and plays half of the second. Had the second taken its
    // start value when the sequence was built, it would run from 0 and be at 5 here.
    world.Step(1.0);
    EXPECT_NEAR(X(), 7.5f, 1e-5);  // the second move started from 5
    world.Step(0.5);
    EXPECT_EQ(X(), 10);
}

TEST_F(Sequences, OneFrameCrossingSeveralEntriesFiresThemInTimeOrder) {
    Tweens::NewSequence()
        .Append(Tweens::Timer(1).OnStart(Note("long start")).OnComplete(Note("long end")))
        .InsertCallback(0.5f, Note("callback 0.5"))
        .Insert(0.2f, Tweens::Timer(0.5f).OnStart(Note("short start")).OnComplete(Note("short end")))
        .InsertCallback(1, Note("callback 1"))
        .OnComplete(Note("sequence end"));
    // A single step covers everything. The short timer runs from 0.2 to 0.7, so its end falls
    // between the two callbacks. At time 1, the timer's end comes before the callback placed at
    // the same moment.
    world.Step(2);
    EXPECT_EQ(log, (std::vector<std::string>{"long start", "short start", "callback 0.5", "short end", "long end",
                                             "callback 1", "sequence end"}));
}

TEST_F(Sequences, CompleteFiresEveryRemainingCallbackOnceInTimeOrder) {
    auto fader = go->AddComponent<Fader>();
    // Inserted at 0.2 in the outer sequence, the inner callback fires at 0.45, and the fade and
    // the inner sequence end at 0.7.
    Sequence inner = Tweens::NewSequence();
    inner.Append(Fade(fader.Get(), 0, 0.5f).OnComplete(Note("fade end")))
        .InsertCallback(0.25f, Note("inner callback"))
        .OnComplete(Note("inner end"));
    Sequence outer = Tweens::NewSequence();
    outer.Append(Tweens::LocalMoveX(box, 5, 1).OnComplete(Note("move end")))
        .InsertCallback(0.1f, Note("early callback"))
        .InsertCallback(0.5f, Note("callback 0.5"))
        .Insert(0.2f, inner)
        .AppendCallback(Note("last callback"))
        .SetLoops(2)
        .OnStepComplete(Note("outer loop"))
        .OnComplete(Note("outer end"))
        .OnKill(Note("outer kill"));
    // Reaches 0.3 s, past the early callback at 0.1 but before the inner one at 0.45.
    world.StepFrames(3, 0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"early callback"}));
    log.clear();
    outer.Complete();
    const std::vector<std::string> loop = {"inner callback", "callback 0.5", "fade end", "inner end", "move end",
                                           "last callback"};
    // Complete plays the rest of the first loop without repeating the early callback, then the
    // whole second loop with it, and only then the end and kill callbacks.
    std::vector<std::string> expected = loop;
    expected.push_back("outer loop");
    expected.push_back("early callback");
    expected.insert(expected.end(), loop.begin(), loop.end());
    for (const char* s : {"outer loop", "outer end", "outer kill"}) expected.push_back(s);
    EXPECT_EQ(log, expected);
    EXPECT_EQ(X(), 5);
    EXPECT_EQ(fader->alpha, 0);
    EXPECT_FALSE(outer.IsActive());
    EXPECT_FALSE(inner.IsActive());
    // Later frames must add nothing, as the sequence has already ended.
    world.StepFrames(3);
    EXPECT_EQ(log.size(), expected.size());
}

TEST_F(Sequences, InsertedCallbacksFireOnlyWhenCrossedPlayingForwards) {
    int ends = 0;
    Tweens::NewSequence()
        .Append(Tweens::LocalMoveX(box, 10, 1).SetEase(Ease::Linear).OnComplete([&] { ++ends; }))
        .InsertCallback(0.5f, Note("half"))
        .SetLoops(4, LoopType::Yoyo);
    // Four seconds make four loops, of which the second and fourth run backwards. Both the
    // inserted callback and the move's OnComplete stay silent on those, and the box ends where it
    // began.
    world.StepFrames(16, 0.25);
    EXPECT_EQ(log, (std::vector<std::string>{"half", "half"}));  // loops 1 and 3
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(X(), 0);
}

TEST_F(Sequences, RestartLoopsReplayFromTheStartValues) {
    Tweens::NewSequence()
        .Append(Tweens::LocalMoveX(box, 5, 1).SetEase(Ease::Linear))
        .Append(Tweens::LocalMoveX(box, 10, 1).SetEase(Ease::Linear))
        .SetLoops(2);
    // The second loop starts again from the recorded 0. Starting from the 10 left by the first
    // loop would put the box at 7.5.
    world.StepFrames(5, 0.5);  // 2.5 s: half of the first move, second loop
    EXPECT_NEAR(X(), 2.5f, 1e-5);
}

TEST_F(Sequences, TimeScaleOfASequenceIsLocalToIt) {
    // Only the outer scale counts: 0.25 s * 2 is half of the move. With the nested scale of 100
    // the box would already be at 10.
    Tweens::NewSequence().Append(Tweens::LocalMoveX(box, 10, 1).SetEase(Ease::Linear).SetTimeScale(100)).SetTimeScale(2);
    world.Step(0.25);
    EXPECT_NEAR(X(), 5, 1e-5);
}

TEST_F(Sequences, NestedTweensCannotBeControlledAlone) {
    Tween move = Tweens::LocalMoveX(box, 10, 1).SetEase(Ease::Linear);
    Tweens::NewSequence().Append(move);
    // Calls on a nested tween's handle have no effect, so the move is still halfway after 0.5 s.
    move.Complete();
    move.Pause();
    move.Kill();
    EXPECT_TRUE(move.IsActive());
    world.Step(0.5);
    EXPECT_NEAR(X(), 5, 1e-5);
}

TEST_F(Sequences, RefusesStartedTweensNestedOnesAndItself) {
    Tween started = Tweens::Timer(1);
    // One frame makes the timer a started tween, which a sequence refuses.
    world.Step();
    Sequence a = Tweens::NewSequence().SetId("a");
    Sequence b = Tweens::NewSequence().SetId("b");
    // Refusals are logged and do not throw, so the calls after them still run.
    a.Append(a);
    EXPECT_TRUE(Log::Contains("cannot contain itself"));
    a.Append(b);
    a.Append(started);  // already playing on its own
    Sequence c = Tweens::NewSequence();
    c.Append(b);  // already in a
    b.Append(Tweens::Timer(1));  // a nested sequence is fixed
    auto snap = Tweens::Snapshot();
    ASSERT_EQ(snap.size(), 5u);  // started, a with b inside, c, the refused timer
    // The list is started, a, b, c and the refused timer, so index 2 is b, nested one level under
    // a.
    EXPECT_EQ(snap[2].id, "b");
    EXPECT_EQ(snap[2].depth, 1);
    // Being refused does not disturb a tween that plays on its own.
    EXPECT_TRUE(started.IsPlaying());
}

TEST_F(Sequences, ATargetDestroyedMidSequenceIsSkippedWhileTheSequenceGoesOn) {
    auto other = GameObject::Create("other");
    Transform* second = other->GetTransform();
    Tweens::NewSequence()
        .Append(Tweens::LocalMoveX(box, 5, 1)
                    .OnUpdate(Note("first update"))
                    .OnComplete(Note("first end"))
                    .OnKill(Note("first kill")))
        .Append(Tweens::LocalMoveX(second, 5, 1).SetEase(Ease::Linear).OnComplete(Note("second end")))
        .OnComplete(Note("sequence end"));
    world.Step(0.25);
    // Drops the update logged by the first step, so that only what follows the Destroy call is
    // checked.
    log.clear();
    Destroy(go);
    world.Step(0.25);  // the box is freed at the end of this frame, its tween with no callback
    EXPECT_EQ(log, (std::vector<std::string>{"first update"}));
    log.clear();
    // At 1.5 s the second move is halfway. The lost tween keeps its one-second slot, so later
    // entries are not pulled forward, and neither its end nor its kill callback fires.
    world.Step(1);
    EXPECT_TRUE(log.empty());
    EXPECT_NEAR(second->LocalPosition().x, 2.5f, 1e-5);
    world.Step(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"second end", "sequence end"}));
}
