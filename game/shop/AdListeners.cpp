/*
 * Translates the ad library's Java callbacks into the game's events. Each listener names its Java
 * interface to JavaProxy; a callback then arrives at Invoke as a method name with arguments, and
 * the name selects the event to raise. Raise sends empty arguments, RaiseShow adds the ad's source
 * and identifier, and a name that matches nothing ends in Unknown, which throws.
 */
#include "game/shop/AdListeners.h"

#include "engine/android/JavaInstance.h"
#include "engine/core/Log.h"

namespace game {
namespace {
using eng::android::JavaArgs;
using eng::android::JavaValue;

// An argument the library did not pass reads as an empty string instead of indexing past the end.
std::string Text(const JavaArgs& args, size_t i) { return i < args.size() ? args[i].As<std::string>() : std::string(); }

void Raise(AdEvent& event, IAdListener* sender) {
    if (event.HasListeners()) event.Invoke(sender, AdEventArgs{});
}

void RaiseShow(AdEvent& event, IAdListener* sender, const JavaArgs& args) {
    if (!event.HasListeners()) return;
    // These arguments live on the stack and are passed by reference, so a handler must copy what
    // it wants to keep. Handlers receive the base type AdEventArgs and must cast to
    // AdLoadedEventArgs to read Source and Id.
    AdLoadedEventArgs e;
    e.Source = Text(args, 1);
    e.Id = Text(args, 2);
    event.Invoke(sender, e);
}

// The throw ends the call, so code after it in an Invoke runs only for a known method.
[[noreturn]] void Unknown(const eng::android::JavaProxy& proxy, const std::string& method, const JavaArgs& args) {
    eng::android::ThrowNoSuchMethod(proxy.InterfaceName(), method, args);
}
}  // namespace


BannerAdListener::BannerAdListener() : JavaProxy("com.utility.ad.view.AdViewListener") {}
JavaValue BannerAdListener::Invoke(const std::string& method, const JavaArgs& args) {
    if (method == "onSuccess") {
        eng::Log::Info("banner ad loaded");
        Raise(OnSuccess, this);
    } else if (method == "onFailure") {
        Raise(OnFailure, this);
    } else if (method == "onClick") {
        Raise(OnClick, this);
    } else {
        Unknown(*this, method, args);
    }
    return {};
}

InterstitialAdListener::InterstitialAdListener() : JavaProxy("com.utility.ad.interstitial.InterstitialAdListener") {}
JavaValue InterstitialAdListener::Invoke(const std::string& method, const JavaArgs& args) {
    if (method == "onSuccess") {
        eng::Log::Info("inter ad loaded");
        Raise(OnSuccess, this);
    } else if (method == "onFailure") {
        eng::Log::Info("inter ad failed to load");
        Raise(OnFailure, this);
    } else if (method == "onShow") {
        RaiseShow(OnShow, this, args);
    } else if (method == "onClick") {
        Raise(OnClick, this);
    } else if (method == "onDismiss") {
        Raise(OnDismiss, this);
    } else {
        Unknown(*this, method, args);
    }
    return {};
}

RewardVideoAdListener::RewardVideoAdListener() : JavaProxy("com.utility.ad.rewarded.RewardedAdListener") {}
JavaValue RewardVideoAdListener::Invoke(const std::string& method, const JavaArgs& args) {
    if (method == "onSuccess") {
        eng::Log::Info("reward ad loaded");
        Raise(OnSuccess, this);
    } else if (method == "onFailure") {
        eng::Log::Info("reward ad failed to load");
        Raise(OnFailure, this);
    } else if (method == "onShow") {
        RaiseShow(OnShow, this, args);
    } else if (method == "onFinishWithReward") {
        // Earning the reward and closing the video are separate events, so a dismissal alone does
        // not tell whether the reward was earned.
        Raise(OnFinishWithReward, this);
    } else if (method == "onClick") {
        Raise(OnClick, this);
    } else if (method == "onDismiss") {
        Raise(OnDismiss, this);
    } else {
        Unknown(*this, method, args);
    }
    return {};
}

UniNativeAdListener::UniNativeAdListener() : JavaProxy("com.utility.ad.nativead.UniNativeAdListener") {}
JavaValue UniNativeAdListener::Invoke(const std::string& method, const JavaArgs& args) {
    if (method == "onSuccess") {
        Raise(OnSuccess, this);
    } else if (method == "onClick") {
        Raise(OnClick, this);
    } else if (method == "onShow") {
        Raise(OnShow, this);
    } else if (method == "onMediaDownloaded") {
        Raise(OnMediaDownloaded, this);
    } else if (method == "onFailure") {
        if (OnFailure.HasListeners()) {
            AdErrorEventArgs e;
            // The message is the second argument. The other listeners' failure events carry no
            // error text.
            e.ErrorMsg = Text(args, 1);
            OnFailure.Invoke(this, e);
        }
    } else {
        Unknown(*this, method, args);
    }
    return {};
}

// The $ is Java's binary name for a nested type: OnConfigCenterUpdateListener is declared inside
// ConfigCenter, and a dot in its place would name a different class.
ConfigCenterUpdateListener::ConfigCenterUpdateListener()
    : JavaProxy("com.utility.config.ConfigCenter$OnConfigCenterUpdateListener") {}
JavaValue ConfigCenterUpdateListener::Invoke(const std::string& method, const JavaArgs& args) {
    if (method != "onConfigCenterUpdated") Unknown(*this, method, args);
    eng::Log::Info("config center update successful");
    if (OnConfigCenterUpdated.HasListeners()) OnConfigCenterUpdated.Invoke();
    return {};
}

MediationInitializeListener::MediationInitializeListener() : JavaProxy("com.utility.ad.MediationInitializeListener") {}
JavaValue MediationInitializeListener::Invoke(const std::string& method, const JavaArgs& args) {
    if (method != "onMediationInitialized") Unknown(*this, method, args);
    eng::Log::Info("Mediation Initialized");
    if (OnMediationInitialized.HasListeners()) OnMediationInitialized.Invoke();
    return {};
}

// With no Invoke override, calls to this listener go to JavaProxy's own handling.
AdManagerInitializeListener::AdManagerInitializeListener() : JavaProxy("com.utility.ad.AdManagerInitializeListener") {}

}  // namespace game
