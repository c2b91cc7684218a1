/*
 * Drives the DelayManager scheduler frame by frame in a test world and compares the frame numbers
 * in which its calls fire. A call waits in a slot; a pass first checks whether the time counted so
 * far exceeds the delay and only then adds the current frame's time, and nearly every expected
 * number below follows from that order. A finished call leaves its slot idle for reuse, so the
 * handles returned by DelayCallBack must tell their own call from a later one in the same slot.
 * Calls made on other threads wait until a pass on the main thread takes them in.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/test/World.h"
#include "game/core/DelayManager.h"
#include "game/shop/ADManager.h"

using game::DelayManager;

namespace {

// Runs a function in its Update, before or after the scheduler's pass
// depending on which of the two was created first.
struct Probe : eng::Behaviour {
    std::function<void()> onUpdate;
    void Update() override {
        // A probe without a function does nothing, so it can be created first and given its
        // function later.
        if (onUpdate) onUpdate();
    }
};

eng::Ref<Probe> MakeProbe() { return eng::GameObject::Create("probe")->AddComponent<Probe>(); }

}  // namespace

// Frame numbers in the tests count from 1, the first step of the fixture's own world.
class DelayManagerTest : public ::testing::Test {
protected:
    eng::test::World world;
    std::vector<int> fired;  // frame of each firing

    // The callback writes into the fixture's list, so several recorded calls in one test share one
    // sequence of frames.
    DelayManager::Action Record() {
        return [this] { fired.push_back(eng::Time::FrameCount()); };
    }
};

// loop is the number of firings, with 0 meaning without end; dt is the length of a frame in
// seconds, and expected lists the frames of the firings.
struct FiringCase {
    const char* name;
    float delay;
    unsigned loop;
    double dt;
    int frames;
    std::vector<int> expected;
};

class DelayFiring : public DelayManagerTest, public ::testing::WithParamInterface<FiringCase> {};

// Set up between frames, before the first one.
TEST_P(DelayFiring, FiresOnceTheTimeOfEarlierPassesExceedsTheDelay) {
    const FiringCase& c = GetParam();
    // Set up before frame 1, so the pass of frame 1 already adds its time to the call.
    DelayManager::DelayCallBack(c.delay, Record(), c.loop);
    world.StepFrames(c.frames, c.dt);
    EXPECT_EQ(fired, c.expected);
}

// With a delay of 0.5 and frames of 0.2, passes 1 to 3 add up to 0.6, so pass 4 is the first to
// find more than 0.5. A sum equal to the delay does not fire: 0.4 is reached after pass 2 but
// exceeded only after pass 3. A repeating call starts again from zero in the pass that fires it
// and counts that frame, so it fires in 4, 7 and 10.
INSTANTIATE_TEST_SUITE_P(
    Table, DelayFiring,
    ::testing::Values(FiringCase{"Zero", 0.f, 1, 0.2, 5, {2}},
                      FiringCase{"HalfSecondInFifthsFiresInPassFour", 0.5f, 1, 0.2, 6, {4}},
                      FiringCase{"ReachingTheDelayIsNotEnough", 0.4f, 1, 0.2, 6, {4}},
                      FiringCase{"QuarterFrames", 1.f, 1, 0.25, 8, {6}},
                      FiringCase{"LoopThreeFiresInThreePasses", 0.f, 3, 0.2, 7, {2, 3, 4}},
                      FiringCase{"ForeverWithZeroDelayFiresEveryPass", 0.f, 0, 0.2, 6, {2, 3, 4, 5, 6}},
                      FiringCase{"ForeverCountsFromThePassOfTheLastFiring", 0.5f, 0, 0.2, 10, {4, 7, 10}}),
    [](const auto& info) { return std::string(info.param.name); });

// Says on which side of the scheduler's pass the call is set up within a frame.
struct OrderCase {
    const char* name;
    bool probeFirst;  // the probe updates before the scheduler's pass
    int expectedFrame;
};

class DelayZeroInFrame : public DelayManagerTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(DelayZeroInFrame, FiresInTheSecondPassAfterSetUp) {
    const OrderCase& c = GetParam();
    eng::Ref<Probe> probe;
    if (c.probeFirst) probe = MakeProbe();
    // Creates the scheduler at this point. Objects update in order of creation, so its place
    // between the two MakeProbe lines decides who runs first in a frame.
    DelayManager::Instance();
    if (!c.probeFirst) probe = MakeProbe();
    probe->onUpdate = [&] {
        // Limited to frame 1, since the probe updates in every frame and would otherwise add a
        // call each time.
        if (eng::Time::FrameCount() == 1) DelayManager::DelayCallBack(0.f, Record());
    };
    world.StepFrames(5);
    EXPECT_EQ(fired, std::vector<int>{c.expectedFrame});
}

// Set up before the pass, the call is counted in frame 1 and fires in frame 2. Set up after it,
// the first count comes in frame 2 and the firing in frame 3.
INSTANTIATE_TEST_SUITE_P(Table, DelayZeroInFrame,
                         ::testing::Values(OrderCase{"SetBeforeThePassFiresNextFrame", true, 2},
                                           OrderCase{"SetAfterThePassFiresTheFrameAfter", false, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// The three firings fall in frames 2, 3 and 4, so after four steps the slot is idle. The next call
// takes it again, and the number of slots stays at 1.
TEST_F(DelayManagerTest, AFinishedLoopLeavesItsSlotIdleForTheNextSetUp) {
    auto first = DelayManager::DelayCallBack(0.f, Record(), 3);
    world.StepFrames(4);
    EXPECT_FALSE(first.IsRun());
    auto next = DelayManager::DelayCallBack(0.f, Record());
    EXPECT_EQ(next.Index(), first.Index());
    EXPECT_EQ(DelayManager::Instance()->SlotCount(), 1u);
}

TEST_F(DelayManagerTest, PauseFreezesTimersUnlessTheCallIgnoresPauses) {
    std::vector<int> ignoring;
    // The paused call holds its 0.4 s through frames 3 to 7. Frame 8 brings it to 0.6 and frame 9
    // fires it. The other call reaches 0.6 in frame 3 and fires in frame 4, in the middle of the
    // pause.
    DelayManager::DelayCallBack(0.5f, Record());
    DelayManager::DelayCallBack(0.5f, [&] { ignoring.push_back(eng::Time::FrameCount()); }, true);
    world.StepFrames(2, 0.2);  // both have counted 0.4 s
    DelayManager::PasueAll();
    world.StepFrames(5, 0.2);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(ignoring, std::vector<int>{4});
    DelayManager::UnPasueAll();
    world.StepFrames(3, 0.2);
    EXPECT_EQ(fired, std::vector<int>{9});  // counts on from 0.4 s
}

TEST_F(DelayManagerTest, AHandlePausesOnlyItsOwnCall) {
    std::vector<int> other;
    auto paused = DelayManager::DelayCallBack(0.f, Record());
    DelayManager::DelayCallBack(0.f, [&] { other.push_back(eng::Time::FrameCount()); });
    // Paused before the first frame, so no time is counted in frames 1 to 3. After the release,
    // frame 4 counts and frame 5 fires.
    paused.Pause();
    world.StepFrames(3);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(other, std::vector<int>{2});
    paused.UnPause();
    world.StepFrames(2);
    EXPECT_EQ(fired, std::vector<int>{5});
}

// The dependence is looked at only when the call is due. Until then the call still reports that it
// runs, although its object is gone; the due pass then frees the slot without calling the
// function.
TEST_F(DelayManagerTest, ACallWhoseDependenceIsDestroyedNeverRunsAndGoesIdleWhenDue) {
    auto panel = eng::GameObject::Create("panel");
    auto call = DelayManager::DelayCallBack(0.5f, Record(), panel);
    eng::Destroy(panel);
    world.StepFrames(3, 0.2);
    EXPECT_TRUE(call.IsRun());
    world.Step(0.2);  // the due pass
    EXPECT_FALSE(call.IsRun());
    world.StepFrames(3, 0.2);
    EXPECT_TRUE(fired.empty());
}

TEST_F(DelayManagerTest, OverloadsTellLoopFromIgnorePause) {
    auto card = eng::GameObject::Create("card");
    int twice = 0, ignoring = 0;
    DelayManager::DelayCallBack(0.f, [&] { ++twice; }, 2, true, card);
    // A lone true has to mean that pauses are ignored. If it were taken as a loop count of 1, the
    // call would stand still under PasueAll and the count would stay 0.
    DelayManager::DelayCallBack(0.f, [&] { ++ignoring; }, true);
    DelayManager::PasueAll();
    world.StepFrames(5);
    EXPECT_EQ(twice, 2);
    EXPECT_EQ(ignoring, 1);
}

TEST_F(DelayManagerTest, UpdateCallBackReturningTrueAtOnceIsCalledTwiceInOnePass) {
    struct Call {
        int frame;
        float elapsed;
        bool done;
    };
    std::vector<Call> calls;
    // Returning true reports completion, and the function is then called once more in the same
    // pass with done set and the same elapsed time, which gives it one place for its final step.
    // Frame 1 only counts, so the first call comes in frame 2 with 0.2 s.
    DelayManager::UpdateCallBack([&](float elapsed, bool done) {
        calls.push_back({eng::Time::FrameCount(), elapsed, done});
        return true;
    });
    world.StepFrames(4, 0.2);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].frame, 2);
    EXPECT_EQ(calls[1].frame, 2);
    EXPECT_FLOAT_EQ(calls[0].elapsed, 0.2f);
    EXPECT_FLOAT_EQ(calls[1].elapsed, 0.2f);
    EXPECT_FALSE(calls[0].done);
    EXPECT_TRUE(calls[1].done);
}

TEST_F(DelayManagerTest, UpdateCallBackSumsFrameTimeUntilItReportsCompletion) {
    std::vector<float> seen;
    auto driver = DelayManager::UpdateCallBack([&](float elapsed, bool done) {
        // The closing call repeats the last elapsed time, so it is left out to keep 0.5 from
        // appearing twice.
        if (!done) seen.push_back(elapsed);
        return elapsed >= 0.5f;
    });
    world.StepFrames(6, 0.25);
    // The function sees 0.25 in frame 2 and 0.5 in frame 3. There its own test with >= ends the
    // driver, unlike a plain delay, which has to be exceeded.
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.5f}));
    EXPECT_FALSE(driver.IsRun());
}

TEST_F(DelayManagerTest, CallsScheduledInsideThePassRunFromStableSlots) {
    std::vector<int> frames;
    std::vector<DelayManager::DelayFun> handles;
    DelayManager::DelayCallBack(0.f, [&] {
        // Adding this many slots from inside a running call makes the scheduler's storage grow
        // during the pass. The running function and the slots after it have to stay valid through
        // that.
        for (int i = 0; i < 100; ++i)
            handles.push_back(DelayManager::DelayCallBack(0.f, [&] { frames.push_back(eng::Time::FrameCount()); }));
    });
    world.StepFrames(2);  // the first call fires in pass 2 and adds 100 slots after its own
    EXPECT_TRUE(frames.empty());
    for (auto& h : handles) EXPECT_TRUE(h.IsRun());
    world.StepFrames(2);
    // The new slots lie behind the one being run, so pass 2 still reaches them and counts its
    // frame, and they fire in pass 3.
    EXPECT_EQ(frames, std::vector<int>(100, 3));
    for (auto& h : handles) EXPECT_FALSE(h.IsRun());
}

TEST_F(DelayManagerTest, ACallAppendedDuringThePassAlreadyCountsThatFrame) {
    DelayManager::DelayCallBack(0.f, [&] { DelayManager::DelayCallBack(0.3f, Record()); });
    world.StepFrames(6, 0.2);
    // Set up in pass 2 and counted there: 0.2, 0.4 > 0.3 in pass 4.
    EXPECT_EQ(fired, std::vector<int>{4});
}

// A handle belongs to one call and not to its slot. Once the slot is reused, Stop, Pause and SetUp
// on the old handle must do nothing, and IsRun must not report the new call as its own.
TEST_F(DelayManagerTest, AStaleHandleDoesNotTouchTheCallThatReusedItsSlot) {
    auto old = DelayManager::DelayCallBack(0.f, [] {});
    world.StepFrames(2);
    auto reused = DelayManager::DelayCallBack(0.5f, Record());
    ASSERT_EQ(reused.Index(), old.Index());
    old.Stop();
    old.Pause();
    old.SetUp(0.f, [] { FAIL() << "a stale handle set up a call"; }, 1, false, {});
    EXPECT_FALSE(old.IsRun());
    EXPECT_TRUE(reused.IsRun());
    // Set up after frame 2, the new call counts 0.6 s over frames 3 to 5 and fires in frame 6. An
    // effective Stop or Pause from the old handle would leave the list empty.
    world.StepFrames(4, 0.2);
    EXPECT_EQ(fired, std::vector<int>{6});
}

// While no other call has taken the slot, the ended handle may start it again. Frame 3 counts, and
// the two firings follow in frames 4 and 5.
TEST_F(DelayManagerTest, SetUpOnAnEndedHandleArmsItsSlotAgain) {
    auto call = DelayManager::DelayCallBack(0.f, [] {});
    world.StepFrames(2);
    ASSERT_FALSE(call.IsRun());
    call.SetUp(0.f, Record(), 2, false, {});
    EXPECT_TRUE(call.IsRun());
    world.StepFrames(3);
    EXPECT_EQ(fired, (std::vector<int>{4, 5}));
}

TEST_F(DelayManagerTest, ACallThatStopsItselfAndSchedulesAgainKeepsTheNewCall) {
    // Declared before the call so that the function can refer to it; the handle is assigned before
    // the first pass runs the function.
    DelayManager::DelayFun self;
    self = DelayManager::DelayCallBack(0.f, [&] {
        self.Stop();
        // Once this function returns, the scheduler must not finish the slot on behalf of the old
        // call, as it now holds a new one. Pass 2 is already past the slot, so the count starts in
        // frame 3 and the firing comes in frame 4, a frame later than for an appended slot.
        DelayManager::DelayCallBack(0.f, Record());  // takes the slot just freed
    });
    world.StepFrames(6);
    EXPECT_EQ(fired, std::vector<int>{4});
}

TEST_F(DelayManagerTest, AThrowingCallIsLoggedAndCountedWithoutStoppingTheOthers) {
    int throws = 0;
    DelayManager::DelayCallBack(0.f, [&] {
        ++throws;
        throw std::runtime_error("broken panel");
    });
    DelayManager::DelayCallBack(0.f, Record());
    world.StepFrames(4);
    // The throwing call counts as fired, so it is not tried again in later frames, and the call
    // behind it still fires in the same pass.
    EXPECT_EQ(throws, 1);
    EXPECT_EQ(fired, std::vector<int>{2});
    EXPECT_TRUE(eng::Log::Contains("broken panel"));
}

TEST_F(DelayManagerTest, ACallFromAnotherThreadFiresOnTheMainThreadFromTheNextFrame) {
    // Makes the scheduler on the main thread first, so the other thread only hands over a call.
    DelayManager::Instance();
    const auto mainThread = std::this_thread::get_id();
    std::thread::id ranOn;
    std::thread sender([&] {
        DelayManager::DelayCallBack(0.f, [&] {
            ranOn = std::this_thread::get_id();
            fired.push_back(eng::Time::FrameCount());
        });
    });
    // Joined before the first step, so the call is certain to be waiting when pass 1 begins.
    sender.join();
    world.StepFrames(4);
    EXPECT_EQ(fired, std::vector<int>{2});  // taken in by pass 1, as if set up before it
    EXPECT_EQ(ranOn, mainThread);
}

TEST_F(DelayManagerTest, CallsFromAnotherThreadDuringPassesAllFireOnce) {
    // The main thread steps while the sender is still adding calls, so calls arrive before, during
    // and between passes. None may be lost or run twice.
    DelayManager::Instance();
    std::atomic<bool> done{false};
    std::vector<int> count(2000, 0);
    std::thread sender([&] {
        // The index is captured by value, so each call raises its own counter. The counters need
        // no lock, because the functions run on the main thread.
        for (int i = 0; i < 2000; ++i) DelayManager::DelayCallBack(0.f, [&count, i] { ++count[i]; });
        done = true;
    });
    while (!done) world.Step();
    sender.join();
    // The last calls may have come after the final pass of the loop, so further frames are needed
    // to take them in, count them and fire them.
    world.StepFrames(3);
    EXPECT_EQ(count, std::vector<int>(2000, 1));
}

TEST_F(DelayManagerTest, AThreadsCallStoppedBeforeItIsTakenInNeverFires) {
    DelayManager::Instance();
    DelayManager::DelayFun handle;
    std::thread sender([&] { handle = DelayManager::DelayCallBack(0.f, Record()); });
    sender.join();
    EXPECT_TRUE(handle.IsRun());
    // A call that has not been taken in has no slot yet, shown by -1, but it already counts as
    // running and can be stopped through its handle.
    EXPECT_EQ(handle.Index(), -1);
    handle.Stop();
    world.StepFrames(3);
    EXPECT_TRUE(fired.empty());
    EXPECT_FALSE(handle.IsRun());
}

// Without a call to Instance beforehand, the request from the other thread is still kept and a
// scheduler comes into being for it; it fires in frame 2, just as if the scheduler had existed.
TEST_F(DelayManagerTest, AThreadsCallWithNoSchedulerYetMakesOne) {
    std::thread sender([&] { DelayManager::DelayCallBack(0.f, Record()); });
    sender.join();
    world.StepFrames(4);
    EXPECT_EQ(fired, std::vector<int>{2});
}

// Off the main thread, Stop only writes a log line and leaves the call as it was, so it still
// fires in frame 2.
TEST_F(DelayManagerTest, HandleOperationsOffTheMainThreadAreRefused) {
    auto call = DelayManager::DelayCallBack(0.f, Record());
    std::thread other([&] { call.Stop(); });
    other.join();
    EXPECT_TRUE(eng::Log::Contains("DelayFun::Stop runs on the main thread only"));
    world.StepFrames(2);
    EXPECT_EQ(fired, std::vector<int>{2});
}

struct ReloadCase {
    const char* name;
    bool withAdManager;
    bool fires;
};

class DelayAcrossReload : public DelayManagerTest, public ::testing::WithParamInterface<ReloadCase> {};

// A call set up in the main scene outlives a reload of that scene only if the scene holds an
// ADManager. Without one, the pending call is lost with the old scene.
TEST_P(DelayAcrossReload, PendingCallsSurviveAMainSceneReloadOnceTheAdControllerExists) {
    const bool withAds = GetParam().withAdManager;
    eng::SceneManager::Register("mainScene", [withAds] {
        eng::GameObject::Create("Ctrl");
        if (withAds) eng::GameObject::Create("ADManager")->AddComponent<game::ADManager>();
    });
    eng::SceneManager::LoadScene("mainScene");
    // Steps once so the first load is complete before the call is set up.
    world.Step();
    DelayManager::DelayCallBack(1.f, Record());
    world.Step();
    eng::SceneManager::LoadScene("mainScene");
    // Two seconds are well past the 1 s delay, so an empty list means the call was dropped and is
    // not merely late.
    world.RunFor(2);
    EXPECT_EQ(fired.size(), GetParam().fires ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, DelayAcrossReload,
                         ::testing::Values(ReloadCase{"AfterTheAdController", true, true},
                                           ReloadCase{"WithoutIt", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// DestroySelf takes the waiting call with it, and frames 1 to 3 stay silent. The next
// DelayCallBack gets a new scheduler without further set-up: it counts in frame 4 and fires in
// frame 5.
TEST_F(DelayManagerTest, DestroySelfDropsPendingCallsAndANewSchedulerTakesLaterOnes) {
    DelayManager::DelayCallBack(0.f, Record());
    DelayManager::DestroySelf();
    world.StepFrames(3);
    EXPECT_TRUE(fired.empty());
    DelayManager::DelayCallBack(0.f, Record());
    world.StepFrames(3);
    EXPECT_EQ(fired, std::vector<int>{5});
}
