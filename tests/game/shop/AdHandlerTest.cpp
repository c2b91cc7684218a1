// The main-thread queue: order, a throwing action, and draining by another
// AdHandler once one is removed.
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "game/shop/AdHandler.h"
#include "engine/test/World.h"

namespace game {
namespace {

AdHandler* MakeHandler(const char* name) { return eng::GameObject::Create(name)->AddComponent<AdHandler>().Get(); }

TEST(AdHandler, QueuedActionsRunInOrderNextFrameAndAThrowingOneDefersTheRest) {
    eng::test::World world;
    MakeHandler("handler");
    world.Step();
    std::vector<std::pair<std::string, int>> ran;
    auto note = [&](const char* what) {
        return [&ran, what] {
            EXPECT_TRUE(eng::MainThread::IsMainThread());
            ran.emplace_back(what, eng::Time::FrameCount());
        };
    };
    int frame = eng::Time::FrameCount();
    std::thread([&] {
        AdHandler::ExecuteOnMainThread(note("a"));
        AdHandler::ExecuteOnMainThread(note("b"));
    }).join();
    world.Step();
    EXPECT_EQ(ran, (std::vector<std::pair<std::string, int>>{{"a", frame + 1}, {"b", frame + 1}}));

    ran.clear();
    AdHandler::ExecuteOnMainThread(note("c"));
    AdHandler::ExecuteOnMainThread([] { throw std::runtime_error("boom"); });
    AdHandler::ExecuteOnMainThread(note("d"));
    world.Step();
    EXPECT_EQ(ran, (std::vector<std::pair<std::string, int>>{{"c", frame + 2}}));
    world.Step();
    EXPECT_EQ(ran, (std::vector<std::pair<std::string, int>>{{"c", frame + 2}, {"d", frame + 3}}));
}

TEST(AdHandler, AnotherHandlerDrainsTheSharedQueueOnceOneIsRemoved) {
    eng::test::World world;
    auto* first = MakeHandler("first");
    world.Step();
    first->RemoveFromParent();
    world.Step();
    int ran = 0;
    AdHandler::ExecuteOnMainThread([&] { ++ran; });
    world.StepFrames(2);
    EXPECT_EQ(ran, 0);  // no handler left
    MakeHandler("second");
    world.StepFrames(2);
    EXPECT_EQ(ran, 1);
}

TEST(AdHandler, EachWorldStartsWithAnEmptyQueue) {
    {
        eng::test::World world;
        MakeHandler("handler");
        AdHandler::ExecuteOnMainThread([] { ADD_FAILURE() << "ran in the next world"; });
    }
    eng::test::World world;
    MakeHandler("handler");
    world.StepFrames(2);
}

}  // namespace
}  // namespace game
