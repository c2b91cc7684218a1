// Gift codes from the launch link, at the scene's start and on every resume,
// and the popup queue the panel's close releases.
#include "tests/game/events/GiftCodeWorld.h"

#include "engine/android/JavaClass.h"

namespace {

using namespace gifttest;

bool LinkDataLeft() {
    namespace android = eng::android;
    auto activity = android::JavaClass(android::PlayerClass).GetStatic<android::JavaObject>("currentActivity");
    return !activity.Call<android::JavaObject>("getIntent").Call<android::JavaObject>("getData").IsNull();
}

struct LinkCase {
    const char* name;
    const char* query;
    bool sends;     // the panel opens waiting and sends the code once
    bool clears;    // the link's data is cleared after reading
};

class GiftCodeLinks : public GiftCodeWorld, public ::testing::WithParamInterface<std::tuple<LinkCase, bool>> {};

TEST_P(GiftCodeLinks, AtStartAndOnResume) {
    const auto& [c, onResume] = GetParam();
    Answer(R"({"result":1,"coins":0})", 30);
    world.Sdk().SetIntentUri(std::string("qb://open?") + c.query);
    if (onResume) {
        world.Pause();
        world.Resume();
    } else {
        Manager()->GameFlowStart();
    }
    // The queue was empty: the step runs at once and the panel opens 0.1 s later.
    world.RunFor(0.08);
    EXPECT_EQ(game::EventQueue::EventCount(), 0);
    EXPECT_EQ(GiftCodePanel::giftCodeState, c.sends ? GiftCodeState::Wait : GiftCodeState::GiftCode);
    world.RunFor(0.5);
    EXPECT_EQ(GiftRequests().size(), c.sends ? 1u : 0u);
    if (c.sends) {
        EXPECT_TRUE(Panel()->isActiving);
        EXPECT_EQ(GiftRequests()[0].query[1], (std::pair<std::string, std::string>{"gift_code", "123456"}));
    }
    EXPECT_EQ(LinkDataLeft(), !c.clears);

    // The next resume reads the data again only when it was left, and rejects it again quietly.
    world.Pause();
    world.Resume();
    world.RunFor(0.5);
    EXPECT_EQ(GiftRequests().size(), c.sends ? 1u : 0u);
    EXPECT_EQ(LinkDataLeft(), !c.clears);
    EXPECT_FALSE(Logged("Launch link not read"));
    Manager()->CancelGiftCodeRequest();
}

INSTANTIATE_TEST_SUITE_P(
    Table, GiftCodeLinks,
    ::testing::Combine(::testing::Values(LinkCase{"CodeFirst", "gift_code=123456&x=y", true, true},
                                         LinkCase{"CodeSecond", "x=y&gift_code=123456", true, true},
                                         LinkCase{"KeyAlone", "gift_code", false, false},
                                         LinkCase{"RepeatedKey", "gift_code=1&gift_code=2", false, false},
                                         LinkCase{"NotDigits", "gift_code=12345a", false, true},
                                         LinkCase{"SevenDigits", "gift_code=1234567", false, true},
                                         LinkCase{"Empty", "gift_code=", false, true},
                                         LinkCase{"KeyInjection", "gift_code=1234%2656", false, false}),
                       ::testing::Bool()),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "OnResume" : "AtStart");
    });

TEST_F(GiftCodeWorld, ALinkStepReleasesTheQueueOnceWhenThePanelCloses) {
    Answer(R"({"result":2,"coins":0})", 1);
    int giftShown = 0;
    world.Sdk().SetIntentUri("qb://open?gift_code=123456");
    Manager()->GameFlowStart();
    game::EventQueue::AddLast([&] { ++giftShown; });  // the mysterious gift, queued after the link's step
    world.RunFor(0.5);
    ASSERT_EQ(GiftCodePanel::giftCodeState, GiftCodeState::Wait);
    TapOk();  // CANCEL: the player's first close releases the queue
    EXPECT_EQ(giftShown, 1);

    // The answer's view and its retry into the entry view release nothing more.
    world.RunFor(1.5);
    ASSERT_EQ(GiftCodePanel::giftCodeState, GiftCodeState::Repeat);
    TapOk();
    world.RunFor(1);
    ASSERT_TRUE(Panel()->isActiving);
    game::EventQueue::AddLast([&] { ++giftShown; });
    TapClose();
    Panel()->CloseBtnClick();  // a close of a closed panel does nothing
    EXPECT_EQ(giftShown, 1);
    EXPECT_EQ(game::EventQueue::EventCount(), 1);
}

TEST_F(GiftCodeWorld, TheSettingsEntryReleasesTheQueueAtTheCloseButton) {
    int next = 0;
    OpenEntry();
    game::EventQueue::AddLast([&] { ++next; });
    TapClose();
    EXPECT_EQ(next, 1);
}

TEST_F(GiftCodeWorld, AResumeLinkWaitsBehindARunningQueue) {
    Answer(R"({"result":1,"coins":0})", 30);
    game::EventQueue::AddLast([] {});
    world.Sdk().SetIntentUri("qb://open?gift_code=123456");
    world.Pause();
    world.Resume();
    world.RunFor(0.5);
    EXPECT_EQ(game::EventQueue::EventCount(), 2);
    EXPECT_TRUE(GiftRequests().empty());
    game::EventQueue::Dequeue();
    game::EventQueue::Dequeue();
    world.RunFor(0.5);
    EXPECT_EQ(GiftRequests().size(), 1u);
    Manager()->CancelGiftCodeRequest();
}

}  // namespace
