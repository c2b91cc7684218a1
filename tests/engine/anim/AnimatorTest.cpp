/*
 * Steps an Animator by fixed 0.1 s frames and checks which state it is in and which events it
 * sent. The controller is JSON text parsed in SetUp, and the animator shares a game object with
 * Mirror, whose declared methods receive the events by name. Mirror writes down every call with
 * the frame number, so both order and timing can be compared. Time moves only when a test steps
 * the world, and the time scale applies to it. The last tests cover faulty controllers and a
 * handler that swaps the controller during an advance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/test/World.h"

using namespace eng;

namespace {

// Events at the start, the middle and the end of "fall", with each argument kind.
const char* kController = R"({
  "name": "Mirror",
  "defaultState": "idle",
  "parameters": [{"name": "isPlay", "type": "bool", "default": false}, {"name": "go", "type": "trigger"}],
  "states": [
    {"name": "idle", "duration": 0,
     "transitions": [{"to": "dust", "bool": "isPlay", "value": true}, {"to": "fall", "trigger": "go"}]},
    {"name": "dust", "duration": 0.5, "loop": true,
     "transitions": [{"to": "idle", "bool": "isPlay", "value": false}]},
    {"name": "fall", "duration": 0.5,
     "events": [{"time": 0.5, "method": "FallAni"},
                {"time": 0, "method": "ChangeCardBg", "int": 3},
                {"time": 0.25, "method": "Scale", "float": 1.5},
                {"time": 0.5, "method": "Say", "string": "done"}]},
    {"name": "spin", "duration": 0.2, "loop": true, "events": [{"time": 0.1, "method": "FallAni"}]}
  ]
})";

// Receives the animation events. Each handler notes its name, its argument and the current frame,
// as in "Scale(1.5)@3".
struct Mirror : Behaviour {
    std::vector<std::string> heard;
    void Note(const std::string& what) { heard.push_back(what + "@" + std::to_string(Time::FrameCount())); }
    void ChangeCardBg(int i) { Note("ChangeCardBg(" + std::to_string(i) + ")"); }
    // std::to_string(1.5f) gives "1.500000", and the first three characters leave "1.5".
    void Scale(float f) { Note("Scale(" + std::to_string(f).substr(0, 3) + ")"); }
    void Say(const std::string& s) { Note("Say(" + s + ")"); }
    void FallAni() { Note("FallAni"); }
    // Makes the methods reachable under the names the controller uses. Event, Message and Call are
    // three ways to register, and the animator's events must arrive through all of them.
    static void Declare(Methods<Mirror> m) {
        m.Event("ChangeCardBg", &Mirror::ChangeCardBg);
        m.Event("Scale", &Mirror::Scale);
        m.Message("Say", &Mirror::Say);
        m.Call("FallAni", &Mirror::FallAni);
    }
};

}  // namespace

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto go = GameObject::Create("mirror");
        mirror = go->AddComponent<Mirror>();
        animator = go->AddComponent<Animator>();
        animator->SetController(AnimatorController::Parse(kController));
    }
    // Declared before the references, so it is built first and destroyed last.
    test::World world;
    Ref<Mirror> mirror;
    Ref<Animator> animator;
};

TEST_F(AnimatorTest, EventsFireAtTheirTimesWithTheirArguments) {
    animator->Play("fall");
    // Play comes before the first step, so the event at 0 fires in frame 1. The one at 0.25 lies
    // between 0.2 and 0.3 and fires in frame 3. Both events at 0.5 fire in frame 5 in their listed
    // order, although the controller lists FallAni before the earlier ones. The two extra frames
    // show that a state without a loop does not fire again.
    world.StepFrames(7, 0.1);  // frames 1..7: 0.1 .. 0.5, then held at the end
    EXPECT_EQ(mirror->heard, (std::vector<std::string>{"ChangeCardBg(3)@1", "Scale(1.5)@3", "FallAni@5", "Say(done)@5"}));
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 1.f);
}

TEST_F(AnimatorTest, PlayRestartsAStateAndTimeScaleZeroFreezesIt) {
    animator->Play("fall");
    world.StepFrames(3, 0.1);
    mirror->heard.clear();
    animator->Play("fall");  // from the start again: the start event fires anew
    // With the scale at 0 not even the event at time 0 fires, since the state has to advance
    // first. Frames are still counted: 3 + 5 have passed, so the event comes in frame 9.
    Time::SetTimeScale(0);
    world.StepFrames(5, 0.1);
    EXPECT_TRUE(mirror->heard.empty());
    EXPECT_FLOAT_EQ(animator->StateTime(), 0.f);
    Time::SetTimeScale(1);
    world.Step(0.1);
    EXPECT_EQ(mirror->heard, (std::vector<std::string>{"ChangeCardBg(3)@9"}));
    // From the middle: only what lies after it.
    mirror->heard.clear();
    // The start is given as a share of the duration: 0.6 * 0.5 s = 0.3 s. Scale at 0.25 is already
    // behind, and the end at 0.5 is reached two steps later, in frame 11.
    animator->Play("fall", -1, 0.6f);
    world.StepFrames(3, 0.1);
    EXPECT_EQ(mirror->heard, (std::vector<std::string>{"FallAni@11", "Say(done)@11"}));
}

TEST_F(AnimatorTest, BoolAndTriggerTransitionsAndLoops) {
    world.Step(0.1);
    EXPECT_EQ(animator->CurrentState(), "idle");
    animator->SetBool("isPlay", true);
    world.Step(0.1);  // taken in this frame's advance, which starts the new state
    EXPECT_EQ(animator->CurrentState(), "dust");
    EXPECT_TRUE(animator->GetBool("isPlay"));
    animator->SetBool("isPlay", false);
    world.Step(0.1);
    EXPECT_EQ(animator->CurrentState(), "idle");
    animator->SetTrigger("go");
    world.Step(0.1);
    EXPECT_EQ(animator->CurrentState(), "fall");
    EXPECT_FALSE(animator->GetBool("go"));  // used up

    // A looping state starts over: its event fires once per loop.
    animator->Play("spin");
    // Drops whatever the step into "fall" has sent, so that only the events of "spin" are counted.
    mirror->heard.clear();
    world.StepFrames(10, 0.1);  // 1 s: five loops of 0.2 s
    EXPECT_EQ(mirror->heard.size(), 5u);
    // The controller declares neither "level" nor "speed", yet both values can be set and read
    // back.
    animator->SetInteger("level", 7);
    animator->SetFloat("speed", 0.5f);
    EXPECT_EQ(animator->GetInteger("level"), 7);
    EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 0.5f);
}

TEST_F(AnimatorTest, ControllerProblemsAreReportedAndUnknownStatesWarn) {
    EXPECT_THROW(AnimatorController::Parse("{\"states\": [{\"name\": 1}]}"), FormatError);
    EXPECT_THROW(AnimatorController::Parse("not json"), FormatError);
    // Parse accepts this text because it is well formed. The names that lead nowhere are found
    // only by Validate, so a controller can load and still be unusable.
    auto broken = AnimatorController::Parse(R"({"name": "b", "defaultState": "gone",
        "parameters": [{"name": "n", "type": "int"}],
        "states": [{"name": "a", "duration": 1,
                    "events": [{"time": 2, "method": "Late"}, {"time": 0, "method": "Nobody"}],
                    "transitions": [{"to": "x", "bool": "n"}]}]})");
    // The predicate says which event methods exist. Here only "Late" does, so "Nobody" is reported
    // as unregistered, and "Late" only for its time of 2 in a state that lasts 1.
    auto problems = broken->Validate([](const std::string& m) { return m == "Late"; });
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "animator controller 'b': default state 'gone' does not exist",
                            "animator controller 'b' state 'a': transition to missing state 'x'",
                            "animator controller 'b' state 'a': transition on 'n', which is not a bool",
                            "animator controller 'b' state 'a': event method 'Nobody' is not registered",
                            "animator controller 'b' state 'a': event 'Late' lies after the state's end",
                        }));
    EXPECT_TRUE(AnimatorController::Parse(kController)->Validate().empty());

    // An unknown state name is logged as a warning and does not throw.
    animator->Play("nowhere");
    bool warned = false;
    for (auto& l : world.Logs()) warned |= l.text.find("state 'nowhere' not found") != std::string::npos;
    EXPECT_TRUE(warned);
}

TEST_F(AnimatorTest, AHandlerMayPlayAnotherStateOrReplaceTheController) {
    struct Swapper : Behaviour {
        Ref<Animator> animator;
        int calls = 0;
        void FallAni() {
            ++calls;
            // Replaces the states while the animator is still working through the old ones. The
            // new controller names no default state, and its only state becomes the current one.
            animator->SetController(AnimatorController::Parse(R"({"states": [{"name": "other", "duration": 1}]})"));
        }
        static void Declare(Methods<Swapper> m) { m.Call("FallAni", &Swapper::FallAni); }
    };
    auto swapper = mirror->GetGameObject()->AddComponent<Swapper>();
    swapper->animator = animator;
    // 0.9 * 0.5 s = 0.45 s, so a single step of 0.1 reaches the events at 0.5.
    animator->Play("fall", -1, 0.9f);
    world.Step(0.1);  // FallAni at 0.5 replaces the controller; the rest of the advance is dropped
    EXPECT_EQ(swapper->calls, 1);
    EXPECT_EQ(animator->CurrentState(), "other");
    // A further step must not bring FallAni again, since the new state has no events.
    world.Step(0.1);
    EXPECT_EQ(swapper->calls, 1);
}
