#pragma once
// The ad client base: the listener fields the game subscribes to, the host
// whose routines the client runs, and the ad operations in slot order. The
// `...Co` operations return a routine that the caller starts on the host; it
// answers its callback at most once.
#include <functional>
#include <memory>

#include "engine/android/JavaValue.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/shop/AdTypes.h"

namespace game {

class IConfigUtilityClient {
public:
    using Callback = std::function<void(bool)>;
    using Action = std::function<void()>;

    virtual ~IConfigUtilityClient() = default;

    std::shared_ptr<IBannerAdListener> bannerListener;
    std::shared_ptr<IInterstitialAdListener> interadListener;
    std::shared_ptr<IRewardVideoAdListener> rewardListener;
    std::shared_ptr<IUniNativeAdListener> nativeListener;
    std::shared_ptr<IInterstitialAdListener> openadListener;
    eng::Ref<eng::Behaviour> hostRef;  // weak: does not keep the host alive

    virtual void initialize(eng::Behaviour* host, Action completion) = 0;
    virtual void UpdateOrientation(int target) = 0;
    virtual int getSuggestBannerAdHeight() = 0;
    virtual void ShowBanner(int placeid, BannerPosition position) = 0;
    virtual void SetBannerVisibility(bool show) = 0;
    virtual void SetBannerVisibility(bool show, bool autopause) = 0;
    virtual void SetPreferedBannerSize(BannerSize size) = 0;
    virtual void ForceUpdateBannerPosition(BannerPosition position) = 0;
    virtual bool IsBannerLoaded() = 0;
    virtual eng::Routine IsBannerLoadedCo(Callback callback) = 0;
    virtual int getCurrentSuggestBannerAdHeight() = 0;
    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialLoaded(int placeid) = 0;
    virtual eng::Routine IsInterstitialLoadedCo(int placeid, Callback callback) = 0;
    virtual bool ShowInterstitial(int placeid) = 0;
    virtual eng::Routine ShowInterstitialCo(int placeid, Callback callback) = 0;
    virtual void LoadRewardVideo() = 0;
    virtual bool IsRewardLoaded() = 0;
    virtual eng::Routine IsRewardLoadedCo(Callback callback) = 0;
    virtual bool ShowRewardAd() = 0;
    virtual eng::Routine ShowRewardAdCo(Callback callback) = 0;
    virtual void LoadOpenAd() = 0;
    virtual bool IsOpenAdLoaded(int placeid) = 0;
    virtual eng::Routine IsOpenAdLoadedCo(int placeid, Callback callback) = 0;
    virtual bool ShowOpenAd(int placeid) = 0;
    virtual eng::Routine ShowOpenAdCo(int placeid, Callback callback) = 0;
    virtual void LoadNativeAd() = 0;
    virtual bool IsNativeAdLoaded() = 0;
    virtual eng::android::JavaObject GetValidNativeAd() = 0;
    virtual void ReloadNativeAd(eng::android::JavaObject ad) = 0;
    virtual void CleanUp() = 0;

    // After `delay` seconds on the host; with the host gone, at once when
    // directCallIfFailed, else never.
    void TryInvoke(Action action, float delay, bool directCallIfFailed);
    // Runs the routine to its end on the host after `delay` seconds; nothing with the host gone.
    void CallStartRoutine(eng::Routine routine, float delay);
};

}  // namespace game
