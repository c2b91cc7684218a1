/*
 * Checks delivery of a message by object name and method name. Handlers are bound to a name in
 * each behaviour's static Declare and log what they get to a shared list. SetUp builds two objects
 * of the same name, the first with a silent behaviour between two receivers. A send on the test's
 * own thread arrives at once; one from another thread waits for the next Step.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Time.h"
#include "engine/invoke/SendMessage.h"
#include "engine/test/World.h"

using namespace eng;

namespace {
std::vector<std::string> received;

struct Checker : Behaviour {
    void OnConfigLoad(const std::string& json) {
        // The frame number at the end shows when the message was delivered.
        received.push_back(GetGameObject()->Name() + ":load:" + json + "@" + std::to_string(Time::FrameCount()));
    }
    // Message binds a handler that takes the payload, Call one without arguments; both answer to
    // the same name.
    static void Declare(Methods<Checker> m) { m.Message("OnConfigLoad", &Checker::OnConfigLoad); }
};

// Takes the message without its argument.
struct Listener : Behaviour {
    void OnConfigLoad() { received.push_back(GetGameObject()->Name() + ":plain"); }
    static void Declare(Methods<Listener> m) { m.Call("OnConfigLoad", &Listener::OnConfigLoad); }
};

struct Bystander : Behaviour {};

bool Warned(const test::World& w, const std::string& part) {
    for (auto& l : w.Logs())
        if (l.level == LogLevel::Warning && l.text.find(part) != std::string::npos) return true;
    return false;
}
}  // namespace

class SendMessageTest : public ::testing::Test {
protected:
    void SetUp() override {
        received.clear();
        auto go = GameObject::Create("UpdateChecker");
        go->AddComponent<Checker>();
        // Declares no handlers and sits between the two receivers: delivery has to pass over it
        // without a warning.
        go->AddComponent<Bystander>();
        go->AddComponent<Listener>();
        // A later object of the same name is not the one Find returns.
        GameObject::Create("UpdateChecker")->AddComponent<Checker>();
    }
    test::World world;
};

TEST_F(SendMessageTest, ReachesEveryBehaviourOfTheFirstObjectOfThatName) {
    world.Step();
    SendMessage("UpdateChecker", "OnConfigLoad", "{\"type\":0}");
    // Handlers run in the order the components were added. The second object's Checker would add
    // another load entry if it were reached.
    EXPECT_EQ(received, (std::vector<std::string>{"UpdateChecker:load:{\"type\":0}@1", "UpdateChecker:plain"}));
    EXPECT_FALSE(Warned(world, "SendMessage"));
}

TEST_F(SendMessageTest, UnknownObjectOrMethodIsAWarning) {
    SendMessage("NoSuchObject", "OnConfigLoad", "x");
    EXPECT_TRUE(Warned(world, "no object named 'NoSuchObject'"));
    // The object exists here, but none of its behaviours binds this name, which gives a different
    // warning from an unknown object.
    SendMessage("UpdateChecker", "OnConfigFailure", "offline");
    EXPECT_TRUE(Warned(world, "SendMessage OnConfigFailure has no receiver"));
    EXPECT_TRUE(received.empty());
}

TEST_F(SendMessageTest, ASendFromAnotherThreadLandsThroughTheInboxNextFrame) {
    world.Step();
    std::thread([] { SendMessage("UpdateChecker", "OnConfigLoad", "late"); }).join();
    // The sending thread has been joined, so an empty list means the delivery is deferred, not
    // merely slow.
    EXPECT_TRUE(received.empty());
    world.Step();
    // Stops the test before received[0] could read an empty vector.
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0], "UpdateChecker:load:late@2");
}
