#pragma once
// What the ad client and its listeners share: banner enums, event arguments
// and the listener interfaces through which the ad library's events reach
// the game. Events may be raised on the library's own thread; subscribe
// plain functions only (see IConfigUtilityClient.h).
#include <string>

#include "engine/core/Event.h"

namespace game {

enum class BannerSize { Banner_Smart = 1, Banner_Height_50 = 2, Banner_Height_90 = 3, Banner_320_50 = 4, Banner_768_90 = 5, Banner_Adaptive = 6 };
enum class BannerPosition { Top = 1, Bottom = 2 };

struct AdEventArgs {
    virtual ~AdEventArgs() = default;
};
struct AdLoadedEventArgs : AdEventArgs {
    std::string Source;  // the ad source that served the ad
    std::string Id;      // the identifier the library passes with it
};
struct AdErrorEventArgs : AdEventArgs {
    std::string ErrorMsg;
};

class IAdListener;
// sender, arguments (an empty AdEventArgs unless the event says otherwise).
using AdEvent = eng::Event<IAdListener*, const AdEventArgs&>;

class IAdListener {
public:
    virtual ~IAdListener() = default;
};

class IBannerAdListener : public IAdListener {
public:
    AdEvent OnSuccess, OnFailure, OnClick;
};

class IInterstitialAdListener : public IAdListener {
public:
    AdEvent OnSuccess, OnFailure, OnShow, OnClick, OnDismiss;
};

class IRewardVideoAdListener : public IAdListener {
public:
    AdEvent OnSuccess, OnFailure, OnShow, OnFinishWithReward, OnClick, OnDismiss;
};

class IUniNativeAdListener : public IAdListener {
public:
    AdEvent OnSuccess, OnFailure, OnClick, OnShow, OnMediaDownloaded;
};

}  // namespace game
