// The ad library's stand-in: answers of both modes, callbacks on the
// library's thread at their scripted game time, and the game work they post
// landing in the next frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

#include "engine/android/JavaClass.h"
#include "engine/android/ManualResetEvent.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "engine/sdk/AdMediation.h"
#include "engine/test/World.h"

namespace eng {
namespace {
using android::JavaClass;
using sdk::AdKind;

// What the game's listener proxies do: note the call, hand the work to the main thread.
class Listener : public android::JavaProxy {
public:
    using JavaProxy::JavaProxy;
    // One callback as it arrived, taken down on whichever thread the library used.
    struct Call {
        std::string method;
        // The ad tests expect false here, because callbacks arrive off the main thread and must
        // not touch game state directly.
        bool mainThread;
        double gameTime;  // the library thread's game time when called
        size_t args;
    };
    // The same callback seen from the game's side: the frame and time at which its posted work ran
    // on the main thread. Comparing it with the matching Call shows the one-frame gap between the
    // two.
    struct Landed {
        std::string method;
        int frame;
        double time;
    };
    // Runs on the calling thread, in three steps: record the call, run the test's hook, then post
    // the game work. The lock covers just the recording, so a hook may itself call Calls() or
    // Methods() without deadlocking on this non-recursive mutex.
    android::JavaValue Invoke(const std::string& method, const android::JavaArgs& args) override {
        {
            std::lock_guard lock(mutex);
            calls.push_back({method, MainThread::IsMainThread(), android::UiThread::GameTime(), args.size()});
        }
        if (onCall) onCall(method);
        // The lambda copies the method name, since the reference may be gone by the time the main
        // thread runs it. It keeps a bare this, so the listener must outlive the posted work.
        MainThread::Post([this, method] { landed.push_back({method, Time::FrameCount(), Time::TimeAsDouble()}); });
        return {};
    }
    // Returns a copy made under the lock, so a test can index it while the library thread goes on
    // adding calls. A copy does not grow: fetch it again after stepping the world.
    std::vector<Call> Calls() {
        std::lock_guard lock(mutex);
        return calls;
    }
    // Works on the snapshot from Calls(), so it needs no lock of its own.
    std::vector<std::string> Methods() {
        std::vector<std::string> out;
        for (auto& c : Calls()) out.push_back(c.method);
        return out;
    }
    // Optional hook, run on the callback's thread. No lock guards it, so set it before the load
    // that may trigger a callback.
    std::function<void(const std::string&)> onCall;
    std::vector<Landed> landed;  // main thread only

private:
    // Guards calls, which the library thread writes and the test reads. It does not cover landed,
    // which stays on the main thread.
    std::mutex mutex;
    std::vector<Call> calls;
};

// Settings are read from the world's config, so this has to be passed to the World constructor. A
// World built without it is the no-ads mode of the first test.
test::WorldConfig ScriptedAds() {
    test::WorldConfig c;
    c.settings["ads.mode"] = "scripted";
    return c;
}

const char* kRewardListener = "com.utility.ad.rewarded.RewardedAdListener";

// The client's creation step: the library serves ads from "onCreate" on.
void StartLibrary() {
    // Waits for the UI thread, so the library is started by the time this returns and a load made
    // next is served, not refused.
    android::UiThread::RunAndWait([] {
        auto activity = JavaClass(android::PlayerClass).GetStatic<android::JavaObject>("currentActivity");
        JavaClass("com.utility.ad.AdManager").CallStatic("onCreate", activity);
    });
}

// Returns before the load has run. The lambda holds its own shared_ptr, which keeps the listener
// alive until the UI thread gets to it; the answer comes as the world is stepped.
void LoadReward(std::shared_ptr<android::JavaProxy> listener) {
    android::UiThread::Post([listener] { JavaClass("com.utility.ad.AdManager").CallStatic("loadRewardAd", listener); });
}

// The answer is known at once because RunAndWait blocks until the lambda has run, which is also
// why shown can be captured by reference. The callbacks of the show itself still need later
// frames.
bool BlockingShowReward() {
    bool shown = false;
    android::UiThread::RunAndWait([&] { shown = JavaClass("com.utility.ad.AdManager").CallStatic<bool>("showReward"); });
    return shown;
}

// The load is posted after frame 1, fails in frame 2, and the listener's game work lands in frame
// 3.
TEST(AdMediation, WithoutAdsLoadsFailAndNothingShows) {
    test::World world;
    auto listener = std::make_shared<Listener>(kRewardListener);
    world.Step(0.1);
    android::UiThread::Post([listener] { JavaClass("com.utility.ad.AdManager").CallStatic("loadRewardAd", listener); });
    world.Step(0.1);
    EXPECT_EQ(listener->Methods(), std::vector<std::string>{"onFailure"});
    EXPECT_FALSE(JavaClass("com.utility.ad.AdManager").CallStatic<bool>("isRewardAdLoaded"));
    EXPECT_FALSE(BlockingShowReward());
    world.StepFrames(3, 0.1);
    // The refused show raised no callback: after three more frames the load's failure is still the
    // single entry.
    EXPECT_EQ(listener->Methods(), std::vector<std::string>{"onFailure"});
    ASSERT_EQ(listener->landed.size(), 1u);
    EXPECT_EQ(listener->landed[0].frame, 3);
}

TEST(AdMediation, AScriptedRewardVideoCallsBackOnTheLibraryThreadAndItsWorkLandsNextFrame) {
    test::World world(ScriptedAds());
    auto& ads = world.Sdk().Ads();
    // The delays count in game time from the request. A load posted at 0.1 answers at 0.1 + 0.5 =
    // 0.6, and a video shown at 0.7 ends at 0.7 + 2.0 = 2.7. Without a reload after the show, no
    // extra "onSuccess" gets into the lists compared below.
    ads.SetKind(AdKind::Reward, {.loadDelay = 0.5, .loadFails = false, .showSeconds = 2.0, .watched = true, .reloadAfterShow = false});
    auto listener = std::make_shared<Listener>(kRewardListener);
    StartLibrary();

    // Work a callback posts to the UI worker has run, stamped with the callback's
    // frame, before the next frame's step 3.
    std::atomic<bool> uiWorkRan{false};
    // Starts at -1, which no game time equals, so a stamp that was not written fails the check
    // against 0.6.
    std::atomic<double> uiWorkStamp{-1};
    listener->onCall = [&](const std::string& m) {
        if (m != "onSuccess") return;
        android::UiThread::Post([&] {
            // The 20 ms of real time make the work slow enough that a frame which did not wait for
            // the UI worker would reach its step 3 first and record false.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            // Written before uiWorkRan, so whoever sees the flag set also finds the stamp in
            // place.
            uiWorkStamp = android::UiThread::GameTime();
            uiWorkRan = true;
        });
    };
    std::vector<std::pair<int, bool>> seenAtStep3;
    // Notes in each frame whether the UI work had already run when the Services step came. The
    // last entry, read after frame 7, is the one that matters: the callback came in frame 6.
    App::Current().AddHook(FrameStep::Services, -500, [&] { seenAtStep3.emplace_back(Time::FrameCount(), uiWorkRan.load()); });

    world.Step(0.1);  // frame 1, time 0.1: the load is posted in it
    android::UiThread::Post([listener] { JavaClass("com.utility.ad.AdManager").CallStatic("loadRewardAd", listener); });
    world.StepFrames(5, 0.1);  // frame 6 reaches 0.6
    auto calls = listener->Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].method, "onSuccess");
    EXPECT_FALSE(calls[0].mainThread);
    EXPECT_NEAR(calls[0].gameTime, 0.6, 1e-6);
    // The callback was raised during frame 6, and what it posted waits for the next frame, so
    // nothing has landed yet.
    EXPECT_TRUE(listener->landed.empty());
    world.Step(0.1);
    ASSERT_EQ(listener->landed.size(), 1u);
    EXPECT_EQ(listener->landed[0].frame, 7);
    EXPECT_TRUE(seenAtStep3.back().second);
    EXPECT_NEAR(uiWorkStamp.load(), 0.6, 1e-6);
    EXPECT_TRUE(JavaClass("com.utility.ad.AdManager").CallStatic<bool>("isRewardAdLoaded"));

    // Shown in frame 7 (time 0.7): "onShow" in frame 8, the reward and the
    // dismissal at 2.7 s, in that order, each landing one frame later.
    EXPECT_TRUE(BlockingShowReward());
    EXPECT_FALSE(BlockingShowReward());  // used up
    // Runs from 0.7 to 2.9, past the end of the video at 2.7 and the frame at 2.8 in which the
    // last two callbacks land.
    world.RunFor(2.2, 0.1);
    EXPECT_EQ(listener->Methods(), (std::vector<std::string>{"onSuccess", "onShow", "onFinishWithReward", "onDismiss"}));
    calls = listener->Calls();
    EXPECT_EQ(calls[1].args, 3u);  // (ad, source, id)
    EXPECT_NEAR(calls[1].gameTime, 0.8, 1e-6);
    EXPECT_NEAR(calls[2].gameTime, 2.7, 1e-6);
    EXPECT_NEAR(calls[3].gameTime, 2.7, 1e-6);
    ASSERT_EQ(listener->landed.size(), 4u);
    EXPECT_EQ(listener->landed[1].frame, 9);
    // The reward comes at 2.7, which is frame 27 at 0.1 s a frame, so its work lands in frame 28.
    EXPECT_EQ(listener->landed[2].frame, 28);
    EXPECT_NEAR(listener->landed[3].time, 2.8, 1e-6);

    // A video scripted as skipped gives no reward.
    ads.QueueWatched(false);
    // The first ad was used up, so a second load is needed before the next show.
    android::UiThread::Post([listener] { JavaClass("com.utility.ad.AdManager").CallStatic("loadRewardAd", listener); });
    world.RunFor(0.6, 0.1);
    EXPECT_TRUE(BlockingShowReward());
    world.RunFor(2.2, 0.1);
    auto methods = listener->Methods();
    // The first four entries belong to the first round. What follows is the skipped video, which
    // is dismissed without "onFinishWithReward".
    EXPECT_EQ(std::vector<std::string>(methods.begin() + 4, methods.end()),
              (std::vector<std::string>{"onSuccess", "onShow", "onDismiss"}));
}

TEST(AdMediation, ACallbackRaisedFromAForeignThreadIsHandled) {
    test::World world(ScriptedAds());
    StartLibrary();
    auto listener = std::make_shared<Listener>("com.utility.ad.interstitial.InterstitialAdListener");
    auto inter = JavaClass("com.utility.ad.AdManager").CallStatic<android::JavaObject>("getInterstitialAd", "inter");
    // Loading hands over the listener, which is what gives Raise someone to call for this kind.
    inter.Call("load", listener);
    // The join ends the thread before the next statement, so world can be captured by reference
    // and Raise has returned before the frame is stepped.
    std::thread([&] { EXPECT_TRUE(world.Sdk().Ads().Raise(AdKind::Interstitial, "onClick")); }).join();
    // One frame lets the main thread run the work that the callback posted.
    world.Step();
    ASSERT_FALSE(listener->landed.empty());
    EXPECT_EQ(listener->landed[0].method, "onClick");
    EXPECT_FALSE(listener->Calls()[0].mainThread);
    EXPECT_FALSE(world.Sdk().Ads().Raise(AdKind::Banner, "onClick"));  // no banner listener yet
}

// Interstitials, banners, native and app-open ads load and show like the rewarded video.
TEST(AdMediation, EveryKindOfAdLoadsAndShowsAsScripted) {
    test::World world(ScriptedAds());
    auto adManager = JavaClass("com.utility.ad.AdManager");
    auto activity = JavaClass(android::PlayerClass).GetStatic<android::JavaObject>("currentActivity");
    auto inter = std::make_shared<Listener>("com.utility.ad.interstitial.InterstitialAdListener");
    auto banner = std::make_shared<Listener>("com.utility.ad.view.AdViewListener");
    auto native = std::make_shared<Listener>("com.utility.ad.nativead.UniNativeAdListener");
    // App-open ads report through the same interface as interstitials, so a separate listener
    // object is what tells the two apart.
    auto open = std::make_shared<Listener>("com.utility.ad.interstitial.InterstitialAdListener");
    StartLibrary();

    adManager.CallStatic<android::JavaObject>("getInterstitialAd", "inter").Call("load", inter);
    auto view = android::JavaObject::New("com.utility.bridge.plugin.AdViewClient", "banner", activity, 2);
    view.Call("load", banner);
    auto nativeAd = adManager.CallStatic<android::JavaObject>("getUniNativeAd", "native");
    nativeAd.Call("load", native);
    // Asked before any frame has run, so no native ad is loaded yet and the answer is a null
    // object.
    EXPECT_TRUE(nativeAd.Call<android::JavaObject>("getFirstValidAd").IsNull());
    auto openAds = android::JavaObject::New("com.utility.ad.google.OpenAdsBridge", activity, "unit", open);
    openAds.Call("fetchAd");
    // The default load delay is 1 s, so loads asked for at time 0 have answered by the end of this
    // run.
    world.RunFor(1.0, 0.1);
    // Each listener must hold exactly one "onSuccess"; a callback sent to the wrong kind would
    // leave one list short and another too long.
    for (auto* l : {inter.get(), banner.get(), native.get(), open.get()})
        EXPECT_EQ(l->Methods(), std::vector<std::string>{"onSuccess"}) << l->InterfaceName();
    EXPECT_TRUE(view.Call<bool>("isLoaded"));
    EXPECT_FALSE(nativeAd.Call<android::JavaObject>("getFirstValidAd").IsNull());
    EXPECT_TRUE(openAds.Call<bool>("isAdAvailable"));

    EXPECT_TRUE(adManager.CallStatic<bool>("showInterAd", "inter", 1));
    EXPECT_FALSE(adManager.CallStatic<bool>("showInterAd", "inter", 1));  // shown once per load
    // The app-open ad has its own loaded state: it can be shown although the interstitial was
    // shown just before.
    EXPECT_TRUE(openAds.Call<bool>("showAdIfAvailable", activity));
    // Closed after 2 s; the next ad is loaded a second later.
    world.RunFor(3.2, 0.1);
    // Shown at 1.0, dismissed at 3.0 and loaded again at 4.0, inside the run that ends at 4.2. The
    // last "onSuccess" is the automatic reload; these kinds give no reward callback.
    EXPECT_EQ(inter->Methods(), (std::vector<std::string>{"onSuccess", "onShow", "onDismiss", "onSuccess"}));
    EXPECT_EQ(open->Methods(), (std::vector<std::string>{"onSuccess", "onShow", "onDismiss", "onSuccess"}));
    // The reloaded ad can be shown without another call to load.
    EXPECT_TRUE(adManager.CallStatic<bool>("showInterAd", "inter", 1));
}

// The defaults serve a player who set the scripted mode by hand: a load
// answers after 1 s, a video is watched in 2 s, and the next one follows.
// Before "onCreate" (and after "onDestroy") loads fail and nothing is ready.
TEST(AdMediation, DefaultScriptServesOnlyAStartedLibrary) {
    test::World world(ScriptedAds());
    auto listener = std::make_shared<Listener>(kRewardListener);
    auto adManager = JavaClass("com.utility.ad.AdManager");
    // The library has not been started, so this load is refused in the next frame and does not
    // wait out the usual 1 s.
    LoadReward(listener);
    world.Step(0.1);
    EXPECT_EQ(listener->Methods(), std::vector<std::string>{"onFailure"});
    EXPECT_FALSE(world.Sdk().Ads().Raise(AdKind::Interstitial, "onSuccess"));
    // The ad object can be obtained before the start; it just reports that nothing is loaded.
    auto inter = adManager.CallStatic<android::JavaObject>("getInterstitialAd", "inter");
    EXPECT_FALSE(inter.Call<bool>("isLoaded"));

    StartLibrary();
    LoadReward(listener);
    // Runs eleven frames, from 0.1 to 1.2. The load asked for at 0.1 answers at 1.1. As 1.05 is
    // not a multiple of the step, rounding cannot change the number of frames.
    world.RunFor(1.05, 0.1);
    EXPECT_EQ(listener->Methods(), (std::vector<std::string>{"onFailure", "onSuccess"}));
    EXPECT_NEAR(listener->Calls()[1].gameTime, 1.1, 1e-6);
    EXPECT_TRUE(adManager.CallStatic<bool>("isRewardAdLoaded"));
    EXPECT_TRUE(BlockingShowReward());  // at 1.2 s
    // Runs from 1.2 to 4.3: the video ends at 3.2 and the next ad is loaded at 4.2.
    world.RunFor(3.05, 0.1);
    EXPECT_EQ(listener->Methods(),
              (std::vector<std::string>{"onFailure", "onSuccess", "onShow", "onFinishWithReward", "onDismiss", "onSuccess"}));
    auto calls = listener->Calls();
    // Entry 4 is the dismissal and entry 5 the reload, one default load delay of 1 s later.
    EXPECT_NEAR(calls[4].gameTime, 3.2, 1e-6);
    EXPECT_NEAR(calls[5].gameTime, 4.2, 1e-6);
    auto logs = world.Logs();
    EXPECT_TRUE(std::any_of(logs.begin(), logs.end(), [](const LogLine& l) { return l.text == "Ad stand-in: show reward: watched"; }));

    android::UiThread::RunAndWait([] {
        auto activity = JavaClass(android::PlayerClass).GetStatic<android::JavaObject>("currentActivity");
        JavaClass("com.utility.ad.AdManager").CallStatic("onDestroy", activity);
    });
    // The ad reloaded at 4.2 was ready until now; "onDestroy" discards it, so the show below is
    // refused as well.
    EXPECT_FALSE(adManager.CallStatic<bool>("isRewardAdLoaded"));
    EXPECT_FALSE(BlockingShowReward());
}

TEST(AdMediation, StartUpListenersFollowTheScriptAndCleanUpAtQuitReturns) {
    test::World world(ScriptedAds());
    // Takes a copy, so the edits below have no effect until SetScript hands it back. Starting from
    // the current script keeps the other values.
    auto script = world.Sdk().Ads().Script();
    script.configUpdateDue = true;
    script.configUpdateDelay = 1.0;
    script.mediationDelay = 0.5;
    world.Sdk().Ads().SetScript(script);
    auto config = std::make_shared<Listener>("com.utility.config.ConfigCenter$OnConfigCenterUpdateListener");
    auto mediation = std::make_shared<Listener>("com.utility.ad.MediationInitializeListener");

    world.Step(0.1);
    auto utility = JavaClass("com.utility.ConfigUtility").CallStatic<android::JavaObject>("getInstance");
    auto activity = JavaClass(android::PlayerClass).GetStatic<android::JavaObject>("currentActivity");
    utility.Call("initialize", activity, "example.org", "{\"ad\":{}}", nullptr);
    utility.Call<android::JavaObject>("getConfigCenter").Call("setOnConfigCenterUpdateListener", config);
    // True because configUpdateDue was set in the script above.
    EXPECT_TRUE(utility.Call<bool>("checkConfigUD", activity));
    android::UiThread::RunAndWait([&] {
        // The listener is set before "onCreate", in the same piece of UI work, so it is in place
        // when the mediation delay starts.
        JavaClass("com.utility.ad.AdManager").CallStatic("setMediationInitListener", mediation);
        JavaClass("com.utility.ad.AdManager").CallStatic("onCreate", activity);
    });
    // Both delays start at 0.1: mediation answers at 0.1 + 0.5 = 0.6 and the config update at 0.1
    // + 1.0 = 1.1, before the run ends at 1.2.
    world.RunFor(1.1, 0.1);
    EXPECT_EQ(mediation->Methods(), std::vector<std::string>{"onMediationInitialized"});
    EXPECT_NEAR(mediation->Calls()[0].gameTime, 0.6, 1e-6);
    EXPECT_EQ(config->Methods(), std::vector<std::string>{"onConfigCenterUpdated"});
    EXPECT_NEAR(config->Calls()[0].gameTime, 1.1, 1e-6);
    EXPECT_EQ(world.Sdk().Ads().LocalConfig(), "{\"ad\":{}}");

    // The ad client's CleanUp, run as its component is destroyed at quit:
    // post the lifecycle calls to the UI thread and block until they ran.
    struct AdClient : Behaviour {
        // Blocks the main thread until the UI thread has run the posted calls, so the UI thread
        // must still be serving work while components are destroyed; otherwise Quit would hang
        // here.
        void OnDestroy() override {
            ManualResetEvent done;
            done.Reset();
            // done lives on this stack frame. Capturing it by reference works because Wait does
            // not return before Set.
            android::UiThread::Post([&done] {
                auto activity = JavaClass(android::PlayerClass).GetStatic<android::JavaObject>("currentActivity");
                for (const char* step : {"onPause", "onStop", "onDestroy"})
                    JavaClass("com.utility.ad.AdManager").CallStatic(step, activity);
                done.Set();
            });
            done.Wait();
        }
    };
    GameObject::Create("ADManager")->AddComponent<AdClient>();
    world.Step();
    // Taken before Quit and read after it, so the service must live as long as the world, not just
    // until the quit.
    auto& ads = world.Sdk().Ads();
    world.Quit();
    // The order covers the whole life: "initialize" came from ConfigUtility, "onCreate" from the
    // start above, and the last three from the component's OnDestroy.
    EXPECT_EQ(ads.Lifecycle(), (std::vector<std::string>{"initialize", "onCreate", "onPause", "onStop", "onDestroy"}));
}

TEST(AdMediation, ScriptedFillsAndShowOutcomes) {
    struct Case {
        const char* name;
        sdk::AdKindScript kind;
        // Two rounds show whether the first one leaves anything behind, such as a spent fill.
        std::vector<bool> shows;  // what each of two load-then-show rounds answers
        // The callbacks of both rounds in one list, in the order they arrived.
        std::vector<std::string> methods;
    };
    // Fields left out keep their defaults; the first case does not set watched and still gets its
    // reward. With one fill, round one loads and shows, while round two's load ends in "onFailure"
    // and its show answers false. A negative showSeconds means no dismissal, yet the next round
    // still loads and shows.
    const Case cases[] = {
        {"one fill", {.loadDelay = 0.1, .showSeconds = 0.2, .fillCount = 1, .reloadAfterShow = false}, {true, false},
         {"onSuccess", "onShow", "onFinishWithReward", "onDismiss", "onFailure"}},
        {"not shown", {.loadDelay = 0.1, .showFails = true, .reloadAfterShow = false}, {false, false}, {"onSuccess", "onSuccess"}},
        {"reward after dismissal", {.loadDelay = 0.1, .showSeconds = 0.2, .rewardAfterDismiss = true, .reloadAfterShow = false}, {true, true},
         {"onSuccess", "onShow", "onDismiss", "onFinishWithReward", "onSuccess", "onShow", "onDismiss", "onFinishWithReward"}},
        {"never closed", {.loadDelay = 0.1, .showSeconds = -1, .reloadAfterShow = false}, {true, true}, {"onSuccess", "onShow", "onSuccess", "onShow"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, so fills used and ads loaded in one case do not carry over to
        // the next.
        test::World world(ScriptedAds());
        world.Sdk().Ads().SetKind(AdKind::Reward, c.kind);
        auto listener = std::make_shared<Listener>(kRewardListener);
        StartLibrary();
        std::vector<bool> shows;
        for (int round = 0; round < 2; ++round) {
            android::UiThread::Post([listener] { JavaClass("com.utility.ad.AdManager").CallStatic("loadRewardAd", listener); });
            // Longer than the 0.1 s load delay, so the load has answered before the show. The 0.5
            // s after the show likewise outlasts the 0.2 s video and its closing callbacks.
            world.RunFor(0.3, 0.1);
            shows.push_back(BlockingShowReward());
            world.RunFor(0.5, 0.1);
        }
        EXPECT_EQ(shows, c.shows);
        EXPECT_EQ(listener->Methods(), c.methods);
    }
}

TEST(AdMediation, OnDestroyEndsThatStartsCallbacks) {
    test::World world(ScriptedAds());
    auto listener = std::make_shared<Listener>(kRewardListener);
    StartLibrary();
    auto activity = JavaClass(android::PlayerClass).GetStatic<android::JavaObject>("currentActivity");
    android::UiThread::Post([listener] { JavaClass("com.utility.ad.AdManager").CallStatic("loadRewardAd", listener); });
    // One frame in, the load is still waiting: the default answer is due after 1 s.
    world.Step(0.1);
    android::UiThread::RunAndWait([&] { JavaClass("com.utility.ad.AdManager").CallStatic("onDestroy", activity); });
    // Runs well past the time the load would have answered, so an empty list means that the
    // pending callback was dropped and not merely late.
    world.RunFor(2.0, 0.1);
    EXPECT_TRUE(listener->Methods().empty());
    // Raise no longer reaches the listener given before "onDestroy".
    EXPECT_FALSE(world.Sdk().Ads().Raise(AdKind::Reward, "onSuccess"));
}

}  // namespace
}  // namespace eng
