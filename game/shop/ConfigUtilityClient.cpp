/*
 * Brings up the ad library in stages and shuts it down again. initialize hands over a JSON ad
 * configuration; then the remote-configuration listener or the WaitInitialAdManager routine,
 * whichever is first, gets initialAdManager to post CreateAdObjects to the UI thread. The atomic
 * flags adCreatingFinished and maxFinished report back to the routine, which calls Complete once
 * both are set or time runs out. LocalConfig has to run before CreateAdObjects, because it may
 * turn USEINTER off. The client must be owned by a shared_ptr, since several methods call
 * shared_from_this.
 */
#include "game/shop/ConfigUtilityClient.h"

#include "engine/android/JavaInstance.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "game/core/data/PlayerInfo.h"
#include "game/shop/AdRunState.h"

namespace game {
namespace {
using eng::android::JavaClass;
using eng::android::JavaObject;

std::string Quote(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            static const char* hex = "0123456789abcdef";
            out += "\\u00";
            out += hex[(c >> 4) & 0xf];
            out += hex[c & 0xf];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// The network name goes in unescaped, so it must be a plain literal; the id may hold any
// characters.
std::string Unit(const char* network, const std::string& id) {
    return std::string("{\"type\":\"") + network + "\",\"id\":" + Quote(id) + "}";
}

// Leaves the group's object open on purpose: the caller appends further keys such as _orient, or
// none, and then the closing brace.
std::string Group(const std::string& units) { return "{\"type\":\"priority\",\"ad\":[" + units + "]"; }
}  // namespace

ConfigUtilityClient::ConfigUtilityClient() { EnsureAdRunState(); }
ConfigUtilityClient::~ConfigUtilityClient() = default;

JavaObject ConfigUtilityClient::CurrentActivity() {
    return JavaClass(eng::android::PlayerClass).GetStatic<JavaObject>("currentActivity");
}

// True means that the step was handed over, not that it has finished. The catch covers a failed
// hand-over, so a step that can throw needs its own try block.
bool ConfigUtilityClient::PostToUiThread(std::function<void()> step) {
    try {
        CurrentActivity().Call("runOnUiThread", eng::android::Runnable(std::move(step)));
        return true;
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("runOnUiThread failed: ") + e.what());
        return false;
    }
}

// A missing PlayerInfo counts as an empty group and gets the default units. With
// getLocalConfigFunc set, the group is not read and USEINTER stays as it was.
std::string ConfigUtilityClient::LocalConfig() {
    std::string config;
    if (getLocalConfigFunc) {
        config = getLocalConfigFunc();
    } else {
        std::string group;
        if (auto* info = PlayerInfo::GetInstance()) group = info->Exp_inter21Group_new();
        if (group.empty()) {
            // The first of the three closing braces ends the group that Group left open, the
            // second ends "ad" and the third the whole document. The rewarded list names the max
            // unit before the google one.
            config = "{\"ad\":{\"inter\":" + Group(Unit("max", max_interstitial)) + ",\"_orient\":true}," +
                     "\"_rewarded\":" + Group(Unit("max", RewardedAdUnitId) + "," + Unit("google", admobreward)) + "}}}";
        } else if (group == "A") {
            config = "{\"ad\":{\"inter\":" + Group(Unit("max", max_inter_exp_A)) + ",\"_orient\":true}," +
                     "\"_rewarded\":" + Group(Unit("max", max_reward_exp_A)) + "}}}";
        } else {
            // A group that is neither empty nor "A" gets no "inter" section, so the switch goes
            // off too and CreateAdObjects does not ask for an interstitial that the configuration
            // lacks.
            USEINTER = false;
            config = "{\"ad\":{\"_rewarded\":" + Group(Unit("max", max_reward_exp_S)) + "}}}";
        }
    }
    eng::Log::Info(config);
    return config;
}

void ConfigUtilityClient::initialize(eng::Behaviour* host, Action completion) {
    hostRef = host;
    initializeCallback = std::move(completion);
    isInitialed = true;
    JavaObject activity = CurrentActivity();

    JavaObject config = JavaClass("com.utility.ConfigUtility").CallStatic<JavaObject>("getInstance");
    admanager.emplace(kAdManagerClass);
    admanager->CallStatic("setAdjustEnabled", true);
    std::string local = LocalConfig();
    config.Call("initialize", activity, eng::Settings::Get<std::string>("ads.domain", "https://ads.quillbrook.example"),
                local, nullptr);

    interadListener = std::make_shared<InterstitialAdListener>();
    bannerListener = std::make_shared<BannerAdListener>();
    rewardListener = std::make_shared<RewardVideoAdListener>();
    openadListener = std::make_shared<InterstitialAdListener>();
    nativeListener = std::make_shared<UniNativeAdListener>();

    configListener = std::make_shared<ConfigCenterUpdateListener>();
    // The client owns this listener, so a strong pointer in the handler would form a cycle and
    // keep the client alive for good. An update that arrives after the client is gone is just
    // logged.
    std::weak_ptr<ConfigUtilityClient> weak = weak_from_this();
    configListener->OnConfigCenterUpdated.Add([weak] {
        eng::Log::Info("call initial Admanager in callback");
        if (auto self = weak.lock()) self->initialAdManager(CurrentActivity());
    });
    config.Call<JavaObject>("getConfigCenter").Call("setOnConfigCenterUpdateListener", configListener);
    // When an update is due, the routine gives it 3 seconds before going on with the local
    // configuration; otherwise the ad manager is requested on the first frame with a positive time
    // step.
    bool due = config.Call<bool>("checkConfigUD", activity);

    if (auto* h = hostRef.Get()) {
        h->StartRoutine(WaitInitialAdManager(shared_from_this(), due ? 3.0f : 0.0f));
    } else {
        // Without a host no routine can wait, so the completion runs at once, possibly before the
        // ad objects exist.
        initialAdManager(activity);
        Complete();
    }
}

// The completed flag lets the completion run once, however many paths end up here.
void ConfigUtilityClient::Complete() {
    if (completed) return;
    completed = true;
    // Released once run: a completion that holds the client keeps no cycle.
    Action completion = std::move(initializeCallback);
    initializeCallback = nullptr;
    if (completion) completion();
}

// Being a parameter, self is kept in the coroutine frame, so the client outlives the wait. With a
// wait of 3 the ad manager is requested after 3 seconds at the latest and the wait is given up
// after 6; with 0 the limit is 3.
eng::Routine ConfigUtilityClient::WaitInitialAdManager(std::shared_ptr<ConfigUtilityClient> self, float wait) {
    const float finalLimit = wait + 3.0f;
    float elapsed = 0;
    bool requested = false;
    if (self->adCreatingFinished && self->maxFinished) {
        self->Complete();
        co_return;
    }
    while (true) {
        co_await eng::NextFrame{};
        elapsed += eng::Time::DeltaTime();
        // If the configuration listener has already made the request, this call returns at the
        // adCreating check and does no harm.
        if (!requested && elapsed > wait) {
            requested = true;
            eng::Log::Info("timeout for wait config update");
            self->initialAdManager(CurrentActivity());
        }
        if (elapsed > finalLimit) {
            eng::Log::Info("final timeout for wait initialAdManager");
            // Both flags are forced, so that code reading them later sees start-up as over even
            // though the library never reported back.
            self->adCreatingFinished = true;
            self->maxFinished = true;
            self->Complete();
            co_return;
        }
        if (self->adCreatingFinished && self->maxFinished) {
            self->Complete();
            co_return;
        }
    }
}

void ConfigUtilityClient::initialAdManager(JavaObject activity) {
    eng::Log::Info("Enter initialAdManager");
    // The listener and the routine may call this from different threads. The exchange tests and
    // sets in one step, so one caller goes on and the rest leave.
    if (adCreating.exchange(true)) return;
    JavaClass am(kAdManagerClass);
    am.CallStatic("setFirebaseEnabled", JavaObject::New("com.utility.firebase.report.FirebaseReporter"));
    am.CallStatic("setPreferedBannerSize", static_cast<int32_t>(preferedBannerSize));
    auto mediation = std::make_shared<MediationInitializeListener>();
    std::weak_ptr<ConfigUtilityClient> weak = weak_from_this();
    mediation->OnMediationInitialized.Add([weak] {
        eng::Log::Info("max finished");
        if (auto self = weak.lock()) self->maxFinished = true;
    });
    mediationListener = mediation;
    // The strong pointer keeps the client alive until the UI thread has run the step. If posting
    // fails, CreateAdObjects will not run to set its flag, so it is set here.
    auto self = shared_from_this();
    if (!PostToUiThread([self, activity, mediation] { self->CreateAdObjects(activity, mediation); }))
        adCreatingFinished = true;
}

void ConfigUtilityClient::CreateAdObjects(JavaObject activity, std::shared_ptr<MediationInitializeListener> mediation) {
    // Names the call in progress, so that the log can tell which one threw. A failure skips the
    // remaining calls, and objects stored before it stay usable by their holders.
    const char* step = "AdStatisticData.applyData";
    try {
        JavaClass am(kAdManagerClass);
        JavaClass("com.adstatics.AdStatisticData").CallStatic("applyData", true);
        step = "AdManager.setMediationInitListener";
        // Registered before onCreate, so that the listener is in place when the manager starts.
        am.CallStatic("setMediationInitListener", mediation);
        step = "AdManager.onCreate";
        am.CallStatic("onCreate", activity);
        if (USEINTER) {
            step = "AdManager.getInterstitialAd";
            interad.Store(am.CallStatic<JavaObject>("getInterstitialAd", "inter"));
        }
        if (USEBANNER) {
            step = "new AdViewClient";
            adview.Store(JavaObject::New("com.utility.bridge.plugin.AdViewClient", "banner", activity, int32_t{2}));
        }
        if (USENATIVE) {
            step = "AdManager.getUniNativeAd";
            nativead.Store(am.CallStatic<JavaObject>("getUniNativeAd", "native"));
        }
        if (USEOPEN) {
            step = "AdManager.getOpenAd";
            openad.Store(am.CallStatic<JavaObject>("getOpenAd", "open"));
        }
        // Together with onCreate above, these calls follow the order of Android's activity life
        // cycle; CleanUp makes the matching onPause, onStop and onDestroy calls.
        step = "AdManager.onStart";
        am.CallStatic("onStart", activity);
        step = "AdManager.onResume";
        am.CallStatic("onResume", activity);
    } catch (const std::exception& e) {
        eng::Log::Error(e.what());
        eng::Log::Error(std::string("  at ") + step);
    }
    // Set after a failure as well, since the waiting routine needs an end to the attempt, not a
    // success.
    adCreatingFinished = true;
}

void ConfigUtilityClient::UpdateOrientation(int target) {
    auto self = shared_from_this();
    PostToUiThread([self, target] {
        try {
            JavaClass(kAdManagerClass).CallStatic("onOritationChange", static_cast<int32_t>(target));
            // The holder is empty when USEBANNER was off or creation failed. The position is the
            // same 2 that the banner was created with.
            if (auto banner = self->adview.Load()) banner.Call("setPosition", int32_t{2});
        } catch (const std::exception& e) {
            eng::Log::Error(std::string("UpdateOrientation: ") + e.what());
        }
    });
}

int ConfigUtilityClient::getSuggestBannerAdHeight() {
    return JavaClass(kAdManagerClass).CallStatic<int32_t>("getSuggestBannerAdHeight");
}

void ConfigUtilityClient::SetPreferedBannerSize(BannerSize size) {
    // The size is stored even when the error is logged. initialAdManager reads it once, so a value
    // set after that is not passed on from here.
    preferedBannerSize = size;
    if (isInitialed) eng::Log::Error("SetPreferedBannerSize should called before ConfigUtilityClient.initialize()");
}

void ConfigUtilityClient::CleanUp() {
    if (auto banner = adview.Load()) banner.Call("destroy");
    // The event starts out set, so it has to be reset before posting; otherwise Wait would return
    // at once. Resetting after the post could wipe out the step's own signal and block for ever.
    _mre.Reset();
    auto self = shared_from_this();
    bool posted = PostToUiThread([self] {
        try {
            JavaClass am(kAdManagerClass);
            JavaObject activity = CurrentActivity();
            am.CallStatic("onPause", activity);
            am.CallStatic("onStop", activity);
            am.CallStatic("onDestroy", activity);
        } catch (const std::exception& e) {
            eng::Log::Error(std::string("CleanUp: ") + e.what());
        }
        // Placed after the catch, so that a failing life-cycle call still releases the waiting
        // thread.
        self->_mre.Set();
    });
    if (!posted) {
        // No step will signal the event, so it goes back to its set state and the wait is skipped.
        _mre.Set();
        return;
    }
    _mre.Wait();
}

}  // namespace game
