// The Android client's ad operations in their three shapes: posted (loads),
// blocking (is-loaded and show queries; the game thread waits on `_mre`) and
// routine (one answer, checked at once and then every frame).
#include "engine/core/Log.h"
#include "game/shop/ConfigUtilityClient.h"

namespace game {
namespace {
using eng::android::JavaClass;
using eng::android::JavaObject;

void InitialError() { eng::Log::Info("initial error"); }

// Passed between the UI thread, which writes it, and the game thread, which reads it, hence the
// atomics. It is held by shared_ptr so that a late write still has a place to go. Only QueryCo
// uses `finished`; Blocking waits on the event instead.
struct Answer {
    std::atomic<bool> value{false};
    std::atomic<bool> finished{false};
};

// Posted and forgotten: a failing library call is logged on the UI thread.
void PostCall(const char* what, std::function<void()> call) {
    // `what` is captured as a bare pointer and read later on the UI thread, so callers must pass a
    // string literal or something that lives as long.
    ConfigUtilityClient::PostToUiThread([what, call = std::move(call)] {
        try {
            call();
        } catch (const std::exception& e) {
            eng::Log::Error(std::string(what) + ": " + e.what());
        }
    });
}

// Called inside the posted lambdas, so the class object is made on the UI thread, right where it
// is used.
JavaClass AdManager() { return JavaClass(ConfigUtilityClient::kAdManagerClass); }
}  // namespace

// Runs the query on the UI thread and holds the calling thread until it has answered. All blocking
// queries share one event, so two of them must not overlap. A query that throws counts as false.
bool ConfigUtilityClient::Blocking(Query query) {
    // Must come before the post. Otherwise a signal left from the previous query would end the
    // wait at once, or a reset after the post could wipe out this query's own signal.
    _mre.Reset();
    auto answer = std::make_shared<Answer>();
    // Keeps the client, and with it the event, alive until the lambda has signalled.
    auto self = shared_from_this();
    bool posted = PostToUiThread([self, answer, query = std::move(query)] {
        try {
            answer->value = query();
        } catch (const std::exception& e) {
            eng::Log::Error(std::string("Ad query failed: ") + e.what());
        }
        // Outside the try block, so that a failed query releases the waiting thread too.
        self->_mre.Set();
    });
    // The lambda will never run, so nobody would set the event and the wait would not end.
    if (!posted) {
        _mre.Set();
        return false;
    }
    _mre.Wait();
    return answer->value;
}

// The polling counterpart of Blocking. The arguments are taken by value, so they live in the
// coroutine's frame across the waits. `present` says whether there is an ad to ask, and
// `initialError` whether its absence is logged.
eng::Routine ConfigUtilityClient::QueryCo(bool present, bool initialError, Query query, Callback callback) {
    auto answer = std::make_shared<Answer>();
    // Without an ad the answer is finished as false from the start, so the callback gets it
    // without waiting a frame.
    if (!present) {
        if (initialError) InitialError();
        answer->finished = true;
    } else {
        bool posted = PostToUiThread([answer, query = std::move(query)] {
            try {
                answer->value = query();
            } catch (const std::exception& e) {
                eng::Log::Error(std::string("Ad query failed: ") + e.what());
            }
            // Set after the value, so a reader that sees `finished` also sees the result. Being
            // outside the try block, it ends the polling after a failure as well.
            answer->finished = true;
        });
        if (!posted) answer->finished = true;
    }
    // Without a callback nobody needs the answer, but the query has already been posted. A show
    // call therefore still takes effect.
    if (!callback) co_return;
    while (!answer->finished) co_await eng::NextFrame{};
    // Runs in the routine and not in the UI thread's lambda, so the callback need not deal with
    // that thread.
    callback(answer->value);
}

// ---- interstitials --------------------------------------------------------

void ConfigUtilityClient::LoadInterstitial() {
    // Works on a local copy of the handle, so the null test and the posted call use the same
    // object even if interad is replaced in between.
    JavaObject ad = interad.Load();
    if (!ad) return;
    auto listener = std::dynamic_pointer_cast<InterstitialAdListener>(interadListener);
    PostCall("LoadInterstitial", [ad, listener] { ad.Call("load", listener); });
}

bool ConfigUtilityClient::IsInterstitialLoaded(int) {
    JavaObject ad = interad.Load();
    if (!ad) {
        InitialError();
        return false;
    }
    return Blocking([ad] { return ad.Call<bool>("isLoaded"); });
}

eng::Routine ConfigUtilityClient::IsInterstitialLoadedCo(int, Callback callback) {
    JavaObject ad = interad.Load();
    // The lambda is built even for a null handle but never runs then, because QueryCo posts
    // nothing when `present` is false.
    return QueryCo(static_cast<bool>(ad), true, [ad] { return ad.Call<bool>("isLoaded"); }, std::move(callback));
}

bool ConfigUtilityClient::ShowInterstitial(int placeid) {
    // The handle is only tested here. The show itself goes through the ad manager class, with the
    // placement number as an argument.
    if (!interad) {
        InitialError();
        return false;
    }
    return Blocking([placeid] { return AdManager().CallStatic<bool>("showInterAd", "inter", static_cast<int32_t>(placeid)); });
}

eng::Routine ConfigUtilityClient::ShowInterstitialCo(int placeid, Callback callback) {
    // Presence is tested now, when the routine is made, and not again when the posted show runs.
    return QueryCo(
        static_cast<bool>(interad), true,
        [placeid] { return AdManager().CallStatic<bool>("showInterAd", "inter", static_cast<int32_t>(placeid)); },
        std::move(callback));
}

// ---- banners --------------------------------------------------------------

void ConfigUtilityClient::ShowBanner(int, BannerPosition position) {
    JavaObject banner = adview.Load();
    if (!banner) return;
    // The position is set before the load starts. Both calls go directly to the banner from the
    // calling thread and are not posted.
    banner.Call("setPosition", static_cast<int32_t>(position));
    banner.Call("load", std::dynamic_pointer_cast<BannerAdListener>(bannerListener));
}

void ConfigUtilityClient::SetBannerVisibility(bool show) {
    if (JavaObject banner = adview.Load()) banner.Call("setVisibility", show);
}

void ConfigUtilityClient::SetBannerVisibility(bool show, bool autopause) {
    if (JavaObject banner = adview.Load()) banner.Call("setVisibility", show, autopause);
}

void ConfigUtilityClient::ForceUpdateBannerPosition(BannerPosition position) {
    if (JavaObject banner = adview.Load()) banner.Call("setPosition", static_cast<int32_t>(position));
}

bool ConfigUtilityClient::IsBannerLoaded() {
    JavaObject banner = adview.Load();
    // A missing banner is answered quietly, without the log entry that interstitials and app-open
    // ads make.
    if (!banner) return false;
    return Blocking([banner] { return banner.Call<bool>("isLoaded"); });
}

namespace {
// Answers false one frame later, whereas QueryCo answers for a missing ad without any wait.
eng::Routine FalseNextFrame(IConfigUtilityClient::Callback callback) {
    co_await eng::NextFrame{};
    if (callback) callback(false);
}
}  // namespace

eng::Routine ConfigUtilityClient::IsBannerLoadedCo(Callback callback) {
    JavaObject banner = adview.Load();
    if (!banner) return FalseNextFrame(std::move(callback));
    // The banner has been checked above, so `present` is simply true and the log flag has no
    // effect.
    return QueryCo(true, false, [banner] { return banner.Call<bool>("isLoaded"); }, std::move(callback));
}

int ConfigUtilityClient::getCurrentSuggestBannerAdHeight() {
    JavaObject banner = adview.Load();
    // Height 0 stands for having no banner.
    return banner ? banner.Call<int32_t>("getSuggestHeight") : 0;
}

// ---- rewarded videos ------------------------------------------------------

namespace {
// Never waits; the co_return is what makes this function a coroutine, so it can return a Routine
// like its siblings.
eng::Routine FalseAtOnce(IConfigUtilityClient::Callback callback) {
    if (callback) callback(false);
    co_return;
}
}  // namespace

void ConfigUtilityClient::LoadRewardVideo() {
    // Rewarded videos have no ad object here whose handle could be tested, as their calls are
    // static ones on the ad manager. This flag takes the handle's place in each of the rewarded
    // operations.
    if (!adCreatingFinished) return;
    auto listener = std::dynamic_pointer_cast<RewardVideoAdListener>(rewardListener);
    PostCall("LoadRewardVideo", [listener] { AdManager().CallStatic("loadRewardAd", listener); });
}

bool ConfigUtilityClient::IsRewardLoaded() {
    if (!adCreatingFinished) return false;
    return Blocking([] { return AdManager().CallStatic<bool>("isRewardAdLoaded"); });
}

eng::Routine ConfigUtilityClient::IsRewardLoadedCo(Callback callback) {
    if (!adCreatingFinished) return FalseAtOnce(std::move(callback));
    return QueryCo(true, false, [] { return AdManager().CallStatic<bool>("isRewardAdLoaded"); }, std::move(callback));
}

bool ConfigUtilityClient::ShowRewardAd() {
    if (!adCreatingFinished) return false;
    return Blocking([] { return AdManager().CallStatic<bool>("showReward"); });
}

eng::Routine ConfigUtilityClient::ShowRewardAdCo(Callback callback) {
    if (!adCreatingFinished) return FalseAtOnce(std::move(callback));
    return QueryCo(true, false, [] { return AdManager().CallStatic<bool>("showReward"); }, std::move(callback));
}

// ---- app-open ads ---------------------------------------------------------

void ConfigUtilityClient::LoadOpenAd() {
    JavaObject ad = openad.Load();
    if (!ad) return;
    // App-open ads report through the interstitial listener type.
    auto listener = std::dynamic_pointer_cast<InterstitialAdListener>(openadListener);
    PostCall("LoadOpenAd", [ad, listener] { ad.Call("load", listener); });
}

bool ConfigUtilityClient::IsOpenAdLoaded(int) {
    JavaObject ad = openad.Load();
    if (!ad) {
        InitialError();
        return false;
    }
    return Blocking([ad] { return ad.Call<bool>("isLoaded"); });
}

eng::Routine ConfigUtilityClient::IsOpenAdLoadedCo(int, Callback callback) {
    // Follows the interstitial pattern: a null handle is logged and answered with false.
    JavaObject ad = openad.Load();
    return QueryCo(static_cast<bool>(ad), true, [ad] { return ad.Call<bool>("isLoaded"); }, std::move(callback));
}

bool ConfigUtilityClient::ShowOpenAd(int placeid) {
    if (!openad) {
        InitialError();
        return false;
    }
    return Blocking([placeid] { return AdManager().CallStatic<bool>("showOpenAd", "open", static_cast<int32_t>(placeid)); });
}

eng::Routine ConfigUtilityClient::ShowOpenAdCo(int placeid, Callback callback) {
    // As with interstitials, openad only serves as the presence test, and the ad manager does the
    // showing.
    return QueryCo(
        static_cast<bool>(openad), true,
        [placeid] { return AdManager().CallStatic<bool>("showOpenAd", "open", static_cast<int32_t>(placeid)); },
        std::move(callback));
}

// ---- native ads -----------------------------------------------------------

void ConfigUtilityClient::LoadNativeAd() {
    // Called directly, unlike the reload below, which is posted to the UI thread.
    if (JavaObject ad = nativead.Load()) ad.Call("load", std::dynamic_pointer_cast<UniNativeAdListener>(nativeListener));
}

bool ConfigUtilityClient::IsNativeAdLoaded() {
    JavaObject ad = nativead.Load();
    // Asks on the calling thread without the shared event; a missing ad object short-circuits to
    // false.
    return ad && ad.Call<bool>("isLoaded");
}

JavaObject ConfigUtilityClient::GetValidNativeAd() {
    JavaObject ad = nativead.Load();
    // Gives an empty object when there is no native ad, so callers must test the result before
    // using it.
    return ad ? ad.Call<JavaObject>("getFirstValidAd") : JavaObject();
}

void ConfigUtilityClient::ReloadNativeAd(JavaObject ad) {
    if (!ad) return;
    // The lambda holds its own copy of the handle, so the caller may drop its one before the
    // posted reload runs.
    PostCall("ReloadNativeAd", [ad] { ad.Call("reload"); });
}

}  // namespace game
