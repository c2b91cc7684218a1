#pragma once
// The listener proxies: C++ objects implementing the ad library's Java
// listener interfaces. The library calls them on its own thread; each method
// logs where given and raises its event, only when someone subscribed (no
// arguments are built otherwise).
#include <memory>

#include "engine/android/JavaValue.h"
#include "game/shop/AdTypes.h"

namespace game {

class BannerAdListener : public eng::android::JavaProxy, public IBannerAdListener {
public:
    BannerAdListener();
    eng::android::JavaValue Invoke(const std::string& method, const eng::android::JavaArgs& args) override;
};

class InterstitialAdListener : public eng::android::JavaProxy, public IInterstitialAdListener {
public:
    InterstitialAdListener();
    eng::android::JavaValue Invoke(const std::string& method, const eng::android::JavaArgs& args) override;
};

class RewardVideoAdListener : public eng::android::JavaProxy, public IRewardVideoAdListener {
public:
    RewardVideoAdListener();
    eng::android::JavaValue Invoke(const std::string& method, const eng::android::JavaArgs& args) override;
};

class UniNativeAdListener : public eng::android::JavaProxy, public IUniNativeAdListener {
public:
    UniNativeAdListener();
    eng::android::JavaValue Invoke(const std::string& method, const eng::android::JavaArgs& args) override;
};

class ConfigCenterUpdateListener : public eng::android::JavaProxy {
public:
    ConfigCenterUpdateListener();
    eng::android::JavaValue Invoke(const std::string& method, const eng::android::JavaArgs& args) override;
    eng::Event<> OnConfigCenterUpdated;
};

class MediationInitializeListener : public eng::android::JavaProxy {
public:
    MediationInitializeListener();
    eng::android::JavaValue Invoke(const std::string& method, const eng::android::JavaArgs& args) override;
    eng::Event<> OnMediationInitialized;
};

// The library's start-up listener; it declares no events and the client never makes one.
class AdManagerInitializeListener : public eng::android::JavaProxy {
public:
    AdManagerInitializeListener();
};

}  // namespace game
