// The listener proxies: each library method raises its event once on the
// calling thread with its arguments and log line; subscribers come and go
// from other threads while events fire.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/android/Bridge.h"
#include "engine/android/JavaInstance.h"
#include "engine/core/MainThread.h"
#include "game/shop/AdListeners.h"
#include "tests/game/shop/AdTestSupport.h"

namespace game {
namespace {
using eng::android::JavaArgs;
using eng::android::JavaObject;
using eng::android::JavaProxy;

// One raised event as its subscriber saw it. The source, id and error texts stay empty unless the
// arguments are of the type that carries them, and mainThread starts at true, the value the tests
// reject.
struct Seen {
    std::string event;
    IAdListener* sender = nullptr;
    std::string source, id, error;
    bool mainThread = true;
};

// Subscribes a recorder that appends to seen under the given name. The handler holds seen by
// reference, so the vector must outlive every later raise of that event.
void Watch(AdEvent& e, const char* name, std::vector<Seen>& seen) {
    e.Add([name, &seen](IAdListener* sender, const AdEventArgs& args) {
        // The thread is asked for inside the handler, so the answer is about the thread that
        // raises the event, not the one that subscribed.
        Seen s{name, sender, "", "", "", eng::MainThread::IsMainThread()};
        // A pointer cast gives null for other argument types, so a plain event leaves these texts
        // empty and the comparison with "" in the test still holds.
        if (auto* l = dynamic_cast<const AdLoadedEventArgs*>(&args)) {
            s.source = l->Source;
            s.id = l->Id;
        }
        if (auto* f = dynamic_cast<const AdErrorEventArgs*>(&args)) s.error = f->ErrorMsg;
        seen.push_back(s);
    });
}

TEST(AdListeners, EachMethodRaisesItsEventOnTheCallingThread) {
    eng::test::World world;
    JavaObject ad(std::make_shared<eng::android::JavaInstance>("com.utility.ad.Ad"));
    // One library call and what it must cause. Rows are filled by position, so the "no fill" row
    // has to spell out an empty source and id to reach error.
    struct Case {
        const char* method;
        JavaArgs args;
        const char* event;
        const char* log;  // "" for none
        const char* source = "";
        const char* id = "";
        const char* error = "";
    };
    auto banner = std::make_shared<BannerAdListener>();
    auto inter = std::make_shared<InterstitialAdListener>();
    auto reward = std::make_shared<RewardVideoAdListener>();
    auto native = std::make_shared<UniNativeAdListener>();
    // The shared pointer keeps the listener alive, while self and the event pointers point into
    // that same object. Copying a row therefore leaves them valid.
    struct Listener {
        std::shared_ptr<JavaProxy> proxy;
        IAdListener* self;
        std::vector<std::pair<const char*, AdEvent*>> events;
        std::vector<Case> cases;
    };
    // Each row names several events, not just the expected one, so a method that raises the wrong
    // watched event is caught by its name and one that raises two is caught by the count.
    std::vector<Listener> listeners = {
        {banner, banner.get(), {{"OnSuccess", &banner->OnSuccess}, {"OnFailure", &banner->OnFailure}, {"OnClick", &banner->OnClick}},
         {{"onSuccess", {ad}, "OnSuccess", "banner ad loaded"}, {"onFailure", {ad}, "OnFailure", ""}, {"onClick", {ad}, "OnClick", ""}}},
        {inter, inter.get(),
         {{"OnSuccess", &inter->OnSuccess}, {"OnFailure", &inter->OnFailure}, {"OnShow", &inter->OnShow},
          {"OnClick", &inter->OnClick}, {"OnDismiss", &inter->OnDismiss}},
         {{"onSuccess", {ad}, "OnSuccess", "inter ad loaded"},
          {"onFailure", {ad}, "OnFailure", "inter ad failed to load"},
          {"onShow", {ad, "max", "u1"}, "OnShow", "", "max", "u1"},
          {"onClick", {ad}, "OnClick", ""},
          {"onDismiss", {ad}, "OnDismiss", ""}}},
        {reward, reward.get(),
         {{"OnSuccess", &reward->OnSuccess}, {"OnFailure", &reward->OnFailure}, {"OnShow", &reward->OnShow},
          {"OnFinishWithReward", &reward->OnFinishWithReward}, {"OnClick", &reward->OnClick}, {"OnDismiss", &reward->OnDismiss}},
         {{"onSuccess", {ad}, "OnSuccess", "reward ad loaded"},
          {"onFailure", {ad}, "OnFailure", "reward ad failed to load"},
          {"onShow", {ad, "google", "u2"}, "OnShow", "", "google", "u2"},
          {"onFinishWithReward", {ad}, "OnFinishWithReward", ""},
          {"onClick", {ad}, "OnClick", ""},
          {"onDismiss", {ad}, "OnDismiss", ""}}},
        {native, native.get(),
         {{"OnSuccess", &native->OnSuccess}, {"OnFailure", &native->OnFailure}, {"OnClick", &native->OnClick},
          {"OnShow", &native->OnShow}, {"OnMediaDownloaded", &native->OnMediaDownloaded}},
         {{"onSuccess", {ad}, "OnSuccess", ""},
          {"onFailure", {ad, "no fill"}, "OnFailure", "", "", "", "no fill"},
          {"onClick", {ad}, "OnClick", ""},
          {"onShow", {ad}, "OnShow", ""},
          {"onMediaDownloaded", {ad}, "OnMediaDownloaded", ""}}},
    };
    for (auto& l : listeners) {
        std::vector<Seen> seen;
        // Subscribing happens once per listener, before its cases. Done inside the case loop, the
        // handlers would pile up and the second case would record its event twice.
        for (auto& [name, event] : l.events) Watch(*event, name, seen);
        for (const Case& c : l.cases) {
            SCOPED_TRACE(l.proxy->InterfaceName() + "." + c.method);
            // Both records are emptied before each call, so the counts below belong to this case
            // alone.
            seen.clear();
            eng::Log::ClearCaptured();
            // The join comes before any check, so seen needs no lock and the captured references
            // stay valid while the thread runs.
            std::thread([&] { eng::android::InvokeProxy(l.proxy, c.method, c.args); }).join();
            // This must be an ASSERT, because seen[0] is read next and an empty vector has no such
            // element.
            ASSERT_EQ(seen.size(), 1u);
            EXPECT_EQ(seen[0].event, c.event);
            EXPECT_EQ(seen[0].sender, l.self);
            EXPECT_FALSE(seen[0].mainThread);
            EXPECT_EQ(seen[0].source, c.source);
            EXPECT_EQ(seen[0].id, c.id);
            EXPECT_EQ(seen[0].error, c.error);
            // An empty log text skips the check; it does not prove that the call logged nothing.
            if (*c.log) {
                EXPECT_EQ(testing::CountLog(world, c.log), 1u);
            }
        }
    }
    // The banner listener has no "onShow", though the interstitial one takes it. The call stays on
    // the test thread, since an exception cannot be caught here from another one.
    EXPECT_THROW(eng::android::InvokeProxy(banner, "onShow", {ad}), eng::android::JavaException);
}

TEST(AdListeners, StartUpListenersLogAndRaise) {
    eng::test::World world;
    auto config = std::make_shared<ConfigCenterUpdateListener>();
    auto mediation = std::make_shared<MediationInitializeListener>();
    // Plain integers are enough, because the join below orders the worker's writes before the
    // reads.
    int updated = 0, ready = 0;
    config->OnConfigCenterUpdated.Add([&] { ++updated; });
    mediation->OnMediationInitialized.Add([&] { ++ready; });
    std::thread([&] {
        eng::android::InvokeProxy(config, "onConfigCenterUpdated", {});
        eng::android::InvokeProxy(mediation, "onMediationInitialized", {});
    }).join();
    EXPECT_EQ(updated, 1);
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(testing::CountLog(world, "config center update successful"), 1u);
    EXPECT_EQ(testing::CountLog(world, "Mediation Initialized"), 1u);
    // The dollar sign is Java's binary name form for a nested interface; a dot there would name a
    // different class.
    EXPECT_EQ(config->InterfaceName(), "com.utility.config.ConfigCenter$OnConfigCenterUpdateListener");
    EXPECT_EQ(AdManagerInitializeListener().InterfaceName(), "com.utility.ad.AdManagerInitializeListener");
}

// Without a subscriber "onShow" reads no arguments: a call lacking them still passes.
TEST(AdListeners, ShowWithoutSubscriberBuildsNothing) {
    eng::test::World world;
    auto inter = std::make_shared<InterstitialAdListener>();
    JavaObject ad(std::make_shared<eng::android::JavaInstance>("com.utility.ad.Ad"));
    EXPECT_FALSE(inter->OnShow.HasListeners());
    EXPECT_NO_THROW(eng::android::InvokeProxy(inter, "onShow", {ad}));
    int shown = 0;
    // Add returns the id that Remove needs. The call after the removal passes all three arguments,
    // so only the missing subscriber can keep the count at 0.
    auto id = inter->OnShow.Add([&](IAdListener*, const AdEventArgs&) { ++shown; });
    inter->OnShow.Remove(id);
    eng::android::InvokeProxy(inter, "onShow", {ad, "s", "i"});
    EXPECT_EQ(shown, 0);
}

TEST(AdListeners, SubscribersChangingOnAnotherThreadWhileEventsFireLoseNothing) {
    eng::test::World world;
    auto reward = std::make_shared<RewardVideoAdListener>();
    JavaObject ad(std::make_shared<eng::android::JavaInstance>("com.utility.ad.Ad"));
    std::atomic<int> counted{0};
    // This subscriber is added before either thread starts and never removed, so each of the 2000
    // raises must reach it whatever the other thread is changing.
    reward->OnFinishWithReward.Add([&](IAdListener*, const AdEventArgs&) { ++counted; });
    constexpr int kFires = 2000;
    std::atomic<bool> done{false};
    std::thread churn([&] {
        // Each turn adds and removes an empty handler, so the subscriber list changes again and
        // again while the other thread walks it.
        while (!done) {
            auto id = reward->OnFinishWithReward.Add([](IAdListener*, const AdEventArgs&) {});
            reward->OnFinishWithReward.Remove(id);
        }
    });
    std::thread fire([&] {
        for (int i = 0; i < kFires; ++i) eng::android::InvokeProxy(reward, "onFinishWithReward", {ad});
    });
    // The order matters: done is set only after the firing thread has finished, so the list can
    // change during the whole run. Joining churn before setting done would never return.
    fire.join();
    done = true;
    churn.join();
    EXPECT_EQ(counted.load(), kFires);
}

}  // namespace
}  // namespace game
