/*
 * Lets callers use the ad client interface without a separate path for runs that have no ads.
 * Apart from initialize and the routines, the members are inline constants or empty bodies, so
 * they touch no shared state and may be called in any order, even before initialize.
 */
#pragma once
// The ad client without ads: every query answers that nothing is loaded or
// shown, its listeners never fire, and its routines answer false one frame
// after they start. Everything runs on the main thread.
#include <string>
#include <vector>

#include "game/shop/IConfigUtilityClient.h"

namespace game {

// These listeners add nothing to their interfaces; they exist so that code subscribing to a
// listener finds an object there instead of null.
class DummyBannerAdListener : public IBannerAdListener {};
class DummyInterstitialAdListener : public IInterstitialAdListener {};
class DummyRewardVideoAdListener : public IRewardVideoAdListener {};
class DummyUniNativeAdListener : public IUniNativeAdListener {};

class DummyConfigUtilityClient : public IConfigUtilityClient {
public:
    static inline const std::vector<std::string> BannerADID{"dummyid"};
    static inline const std::vector<std::string> InterADID{"dummyid"};

    void initialize(eng::Behaviour* host, Action completion) override;
    void UpdateOrientation(int) override {}
    // Not zero although no banner appears, so a layout that reserves banner space still gets a
    // height. getCurrentSuggestBannerAdHeight gives the same number.
    int getSuggestBannerAdHeight() override { return 150; }
    void ShowBanner(int, BannerPosition) override {}
    void SetBannerVisibility(bool) override {}
    void SetBannerVisibility(bool, bool) override {}
    void SetPreferedBannerSize(BannerSize) override {}
    void ForceUpdateBannerPosition(BannerPosition) override {}
    bool IsBannerLoaded() override { return false; }
    eng::Routine IsBannerLoadedCo(Callback callback) override;
    int getCurrentSuggestBannerAdHeight() override { return 150; }
    void LoadInterstitial() override {}
    bool IsInterstitialLoaded(int) override { return false; }
    eng::Routine IsInterstitialLoadedCo(int, Callback callback) override;
    // False tells the caller that no ad was opened, so it must not wait for a closing event.
    bool ShowInterstitial(int) override { return false; }
    eng::Routine ShowInterstitialCo(int, Callback callback) override;
    void LoadRewardVideo() override {}
    bool IsRewardLoaded() override { return false; }
    eng::Routine IsRewardLoadedCo(Callback callback) override;
    bool ShowRewardAd() override { return false; }
    eng::Routine ShowRewardAdCo(Callback callback) override;
    void LoadOpenAd() override {}
    bool IsOpenAdLoaded(int) override { return false; }
    eng::Routine IsOpenAdLoadedCo(int, Callback callback) override;
    bool ShowOpenAd(int) override { return false; }
    eng::Routine ShowOpenAdCo(int, Callback callback) override;
    void LoadNativeAd() override {}
    bool IsNativeAdLoaded() override { return false; }
    // An empty handle, which tests as false; callers have to check it before use.
    eng::android::JavaObject GetValidNativeAd() override { return {}; }
    void ReloadNativeAd(eng::android::JavaObject) override {}
    // Nothing was started, so this returns at once instead of waiting for another thread.
    void CleanUp() override {}
};

}  // namespace game
