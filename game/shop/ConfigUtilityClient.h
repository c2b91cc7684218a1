#pragma once
// The Android ad client: starts the ad-mediation library with a local ad
// configuration chosen by experiment group, waits within fixed limits for
// the remote configuration and the mediation, creates the ad objects the
// switches allow and carries each ad operation to the library.
//
// Threads: the game thread makes every call; loads, shows and is-loaded
// queries run on the Android UI thread (queries block the game thread until
// it answers); the library calls the listeners on its own thread, where only
// the bridge, atomics, the log and locked inboxes are touched.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/android/JavaClass.h"
#include "engine/android/ManualResetEvent.h"
#include "game/shop/AdListeners.h"
#include "game/shop/IConfigUtilityClient.h"

namespace game {

// A Java object handle written on one thread and read on another.
class AtomicJavaObject {
public:
    eng::android::JavaObject Load() const {
        std::lock_guard lock(mutex);
        return object;
    }
    void Store(eng::android::JavaObject o) {
        std::lock_guard lock(mutex);
        object = std::move(o);
    }
    explicit operator bool() const { return static_cast<bool>(Load()); }

private:
    mutable std::mutex mutex;
    eng::android::JavaObject object;
};

class ConfigUtilityClient : public IConfigUtilityClient, public std::enable_shared_from_this<ConfigUtilityClient> {
public:
    // Which ad objects start-up creates (this run).
    static inline std::atomic<bool> USEBANNER{false};
    static inline std::atomic<bool> USEINTER{true};
    static inline std::atomic<bool> USENATIVE{false};
    static inline std::atomic<bool> USEOPEN{false};
    // Ad unit identifiers; the local configuration reads admobreward,
    // RewardedAdUnitId, max_interstitial and the experiment ones.
    static inline std::vector<std::string> admobbanner, admobinter;
    static inline std::string admobreward, fbreward, fbbanner, fbinter, RewardedAdUnitId, max_interstitial,
        max_inter_exp_A, max_reward_exp_A, max_reward_exp_S;
    // When set, replaces the built-in choice of the local configuration.
    static inline std::function<std::string()> getLocalConfigFunc;

    static constexpr const char* kAdManagerClass = "com.utility.ad.AdManager";

    ConfigUtilityClient();
    ~ConfigUtilityClient() override;

    std::atomic<bool> adCreating{false};
    std::atomic<bool> adCreatingFinished{false};
    std::atomic<bool> maxFinished{false};
    Action initializeCallback;
    std::optional<eng::android::JavaClass> admanager;
    AtomicJavaObject adview, interad, nativead, openad;
    bool isInitialed = false;
    BannerSize preferedBannerSize = BannerSize::Banner_Adaptive;
    eng::ManualResetEvent _mre{true};

    void initialize(eng::Behaviour* host, Action completion) override;
    void UpdateOrientation(int target) override;
    int getSuggestBannerAdHeight() override;
    void SetPreferedBannerSize(BannerSize size) override;
    void CleanUp() override;

    void ShowBanner(int placeid, BannerPosition position) override;
    void SetBannerVisibility(bool show) override;
    void SetBannerVisibility(bool show, bool autopause) override;
    void ForceUpdateBannerPosition(BannerPosition position) override;
    bool IsBannerLoaded() override;
    eng::Routine IsBannerLoadedCo(Callback callback) override;
    int getCurrentSuggestBannerAdHeight() override;
    void LoadInterstitial() override;
    bool IsInterstitialLoaded(int placeid) override;
    eng::Routine IsInterstitialLoadedCo(int placeid, Callback callback) override;
    bool ShowInterstitial(int placeid) override;
    eng::Routine ShowInterstitialCo(int placeid, Callback callback) override;
    void LoadRewardVideo() override;
    bool IsRewardLoaded() override;
    eng::Routine IsRewardLoadedCo(Callback callback) override;
    bool ShowRewardAd() override;
    eng::Routine ShowRewardAdCo(Callback callback) override;
    void LoadOpenAd() override;
    bool IsOpenAdLoaded(int placeid) override;
    eng::Routine IsOpenAdLoadedCo(int placeid, Callback callback) override;
    bool ShowOpenAd(int placeid) override;
    eng::Routine ShowOpenAdCo(int placeid, Callback callback) override;
    void LoadNativeAd() override;
    bool IsNativeAdLoaded() override;
    eng::android::JavaObject GetValidNativeAd() override;
    void ReloadNativeAd(eng::android::JavaObject ad) override;

    // The local configuration for this run (logged before it is returned).
    static std::string LocalConfig();
    // Requests the ad manager once (game thread or the library's thread).
    void initialAdManager(eng::android::JavaObject activity);

    // The current activity, taken from the engine's player class (any thread).
    static eng::android::JavaObject CurrentActivity();
    // Runs the step on the Android UI thread; false when it could not be posted.
    static bool PostToUiThread(std::function<void()> step);

private:
    using Query = std::function<bool()>;
    // Blocks the game thread until the step ran on the UI thread; false when it threw.
    bool Blocking(Query query);
    // Routine shape: answer false unless `present`; with `initialError` the
    // missing object is logged as "initial error".
    static eng::Routine QueryCo(bool present, bool initialError, Query query, Callback callback);
    void CreateAdObjects(eng::android::JavaObject activity, std::shared_ptr<MediationInitializeListener> mediation);
    static eng::Routine WaitInitialAdManager(std::shared_ptr<ConfigUtilityClient> self, float wait);
    void Complete();

    std::shared_ptr<ConfigCenterUpdateListener> configListener;
    std::shared_ptr<MediationInitializeListener> mediationListener;
    bool completed = false;
};

}  // namespace game
