// The update checker answers its object through the inbox one second after init.
#include <gtest/gtest.h>

#include "engine/android/JavaClass.h"
#include "engine/core/Time.h"
#include "engine/sdk/UpdateChecker.h"
#include "engine/test/World.h"

namespace eng {
namespace {

// Receives the checker's messages and notes the kind, the text and the frame of each, so a test
// can check the timing as well as the content.
class UpdateCheckerProbe : public Behaviour {
public:
    static void Declare(Methods<UpdateCheckerProbe> m) {
        // The message is found by this string, so it must match the name the checker sends,
        // whatever the method is called.
        m.Message("OnConfigLoad", &UpdateCheckerProbe::OnConfigLoad);
        m.Message("OnConfigFailure", &UpdateCheckerProbe::OnConfigFailure);
    }
    void OnConfigLoad(const std::string& json) { got.push_back({"load", json, Time::FrameCount()}); }
    void OnConfigFailure(const std::string& error) { got.push_back({"failure", error, Time::FrameCount()}); }
    struct Got {
        std::string what, text;
        int frame;
    };
    std::vector<Got> got;
};

android::JavaObject Checker() {
    return android::JavaClass("org.quillbrook.updatechecker.BridgeUpdateChecker").CallStatic<android::JavaObject>("getInstance");
}

TEST(UpdateChecker, TheAnswerReachesItsObjectOneSecondAfterInit) {
    test::World world;
    // The checker addresses its answer to an object of this name, so a different one would leave
    // the probe without messages.
    auto probe = GameObject::Create("UpdateChecker")->AddComponent<UpdateCheckerProbe>();
    // This is frame 1, at 0.1 s. Init follows it, so one second later is 1.1 s, which frame 11
    // reaches.
    world.Step(0.1);
    auto checker = Checker();
    checker.Call("init", checker, true);
    checker.Call("setLanguage", "fr");
    world.RunFor(1.0, 0.1);  // frame 11 reaches 1.1 s: the library answers in its step 3
    EXPECT_TRUE(probe->got.empty());
    world.Step(0.1);  // and the message is handled in the inbox of the next frame
    ASSERT_EQ(probe->got.size(), 1u);
    EXPECT_EQ(probe->got[0].what, "load");
    EXPECT_EQ(probe->got[0].frame, 12);
    // Searching backwards from position 0 can match at the start alone, which makes this a test
    // for a prefix.
    EXPECT_EQ(probe->got[0].text.rfind("{\"update_type\":0,", 0), 0u) << probe->got[0].text;
    EXPECT_EQ(checker.Call<int32_t>("getUpdateType"), 0);
    // Calls are listed in order with their arguments. The getUpdateType query just above leaves no
    // entry.
    EXPECT_EQ(world.Sdk().UpdateChecker().Calls(), (std::vector<std::string>{"init", "setLanguage fr"}));

    // Changing a copy of the current script and setting it back keeps the fields that are not
    // touched here.
    auto script = world.Sdk().UpdateChecker().Script();
    script.fails = true;
    script.failure = "timeout";
    world.Sdk().UpdateChecker().SetScript(script);
    checker.Call("loadConfig");
    // Eleven frames: ten for the second of waiting and one for the inbox to hand the message over.
    world.RunFor(1.1, 0.1);
    ASSERT_EQ(probe->got.size(), 2u);
    EXPECT_EQ(probe->got[1].what, "failure");
    EXPECT_EQ(probe->got[1].text, "timeout");
}

TEST(UpdateChecker, AMissingObjectOrHandlerIsAWarning) {
    test::World world;
    // No game object is created in this world, so the answer has nobody to go to and ends as a
    // warning in the log.
    auto checker = Checker();
    checker.Call("init", checker, true);
    world.RunFor(1.2, 0.1);
    EXPECT_TRUE(Log::Contains("SendMessage OnConfigLoad: no object named 'UpdateChecker'"));
}

}  // namespace
}  // namespace eng
