// The web request utility on the loopback game server: its own time-out, an
// HTTP error, one callback, and the request released on every path.
#include <memory>
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/test/World.h"
#include "game/services/WebUtil.h"

namespace {

using game::Tools::WebUtil;

struct Host : eng::Behaviour {};

class WebRequests : public ::testing::Test {
protected:
    eng::test::World world;
    eng::Ref<Host> host = eng::GameObject::Create("Host")->AddComponent<Host>();
    std::vector<bool> answers;

    void SetUp() override {
        world.Server().Route("GET", "/slow", {200, "{\"ok\":true}", 3.0});
        world.Server().Route("GET", "/fast", {200, "{}", 0});
    }
    std::shared_ptr<eng::HttpRequest> Get(const std::string& path) {
        return eng::HttpRequest::Get(world.Server().BaseUrl() + path);
    }
    std::function<void(bool)> Record() {
        return [this](bool ok) { answers.push_back(ok); };
    }
};

TEST_F(WebRequests, ItsOwnTimeOutDecides) {
    for (float timeOut : {2.f, 5.f}) {
        answers.clear();
        auto handle = host->StartRoutine(WebUtil::DoServerRequest(Get("/slow"), Record(), timeOut));
        ASSERT_TRUE(world.RunUntil([&] { return !handle.IsRunning(); }, 8));
        EXPECT_EQ(answers, (std::vector<bool>{timeOut > 3.f})) << timeOut;
    }
}

TEST_F(WebRequests, AnHttpErrorFailsAndSuccessAnswersOnce) {
    auto missing = host->StartRoutine(WebUtil::DoServerRequest(Get("/missing"), Record(), 5));
    ASSERT_TRUE(world.RunUntil([&] { return !missing.IsRunning(); }, 3));
    EXPECT_EQ(answers, (std::vector<bool>{false}));

    // The one-shot form takes a request already sent, with 4 s to finish.
    answers.clear();
    auto sent = Get("/fast");
    sent->Send();
    auto fast = host->StartRoutine(WebUtil::DoServerRequest(sent, Record()));
    ASSERT_TRUE(world.RunUntil([&] { return !fast.IsRunning(); }, 3));
    world.StepFrames(5);
    EXPECT_EQ(answers, (std::vector<bool>{true}));

    answers.clear();
    auto slowSent = Get("/slow");
    slowSent->Send();
    auto slow = host->StartRoutine(WebUtil::DoServerRequest(slowSent, Record()));
    ASSERT_TRUE(world.RunUntil([&] { return !slow.IsRunning(); }, 6));
    EXPECT_EQ(answers, (std::vector<bool>{true}));  // 3 s is within 4 s
}

TEST_F(WebRequests, TheRequestIsReleasedEvenWhenTheCallbackThrows) {
    std::weak_ptr<eng::HttpRequest> watch;
    {
        auto request = Get("/fast");
        watch = request;
        int calls = 0;
        auto handle = host->StartRoutine(WebUtil::DoServerRequest(
            std::move(request),
            [&calls](bool) {
                ++calls;
                throw std::runtime_error("callback failed");
            },
            5));
        ASSERT_TRUE(world.RunUntil([&] { return !handle.IsRunning(); }, 3));
        EXPECT_EQ(calls, 1);
    }
    EXPECT_TRUE(watch.expired());

    // A request given up on its time-out is aborted and released too.
    auto slow = Get("/slow");
    watch = slow;
    auto handle = host->StartRoutine(WebUtil::DoServerRequest(std::move(slow), Record(), 1));
    ASSERT_TRUE(world.RunUntil([&] { return !handle.IsRunning(); }, 3));
    EXPECT_EQ(answers, (std::vector<bool>{false}));
    EXPECT_TRUE(watch.expired());
}

}  // namespace
