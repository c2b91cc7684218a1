#pragma once
// The stand-alone app-open ad over the library's OpenAdsBridge. Nothing in
// the game makes one; a build that turns app-open ads on can.
#include <functional>
#include <memory>

#include "engine/android/JavaValue.h"
#include "engine/routine/Routine.h"
#include "game/shop/AdListeners.h"

namespace game {

class GoogleOpenAds {
public:
    using Callback = std::function<void(bool)>;

    // Game thread: the bridge object for the current activity and the configured unit.
    GoogleOpenAds();

    std::shared_ptr<InterstitialAdListener> listener;
    eng::android::JavaObject googleOpenAds;

    void fetchAd();
    // Routines to run on a host; each answers its callback once with the library's answer.
    eng::Routine showAdIfAvailable(Callback callback);
    eng::Routine isAdAvailable(Callback callback);
};

// The bridge's version record.
struct Version {
    static constexpr const char* Build = "2.0";
    static constexpr const char* IosVersion = "3.4.8";
};

}  // namespace game
