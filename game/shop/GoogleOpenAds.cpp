/*
 * Carries app-open ad calls from the game to Android's UI thread. The two queries are routines
 * that post their call, then check a shared answer once a frame, so the callback runs inside the
 * routine and not on the UI thread.
 */
#include "game/shop/GoogleOpenAds.h"

#include <atomic>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "game/shop/ConfigUtilityClient.h"

namespace game {
namespace {
using eng::android::JavaObject;

struct Answer {
    std::atomic<bool> value{false};
    std::atomic<bool> finished{false};
};

eng::Routine PostedQuery(JavaObject bridge, std::function<bool(const JavaObject&)> query, GoogleOpenAds::Callback callback) {
    // Owned by both the routine and the posted lambda, so it outlives whichever ends first.
    auto answer = std::make_shared<Answer>();
    bool posted = ConfigUtilityClient::PostToUiThread([answer, bridge, query = std::move(query)] {
        try {
            answer->value = query(bridge);
        } catch (const std::exception& e) {
            eng::Log::Error(std::string("OpenAdsBridge: ") + e.what());
        }
        // Set after value, and also after a caught exception, so the routine stops waiting and
        // reads either the real answer or the initial false.
        answer->finished = true;
    });
    if (!posted) answer->finished = true;
    if (!callback) co_return;
    while (!answer->finished) co_await eng::NextFrame{};
    callback(answer->value);
}
}  // namespace

GoogleOpenAds::GoogleOpenAds() : listener(std::make_shared<InterstitialAdListener>()) {
    googleOpenAds = JavaObject::New("com.utility.ad.google.OpenAdsBridge", ConfigUtilityClient::CurrentActivity(),
                                    eng::Settings::Get<std::string>("ads.unit.open", "qb-google-open"), listener);
}

void GoogleOpenAds::fetchAd() {
    JavaObject bridge = googleOpenAds;
    // Captures a copy of the bridge, not this, so the posted call does not depend on this object's
    // lifetime.
    ConfigUtilityClient::PostToUiThread([bridge] {
        try {
            bridge.Call("fetchAd");
        } catch (const std::exception& e) {
            eng::Log::Error(std::string("OpenAdsBridge: ") + e.what());
        }
    });
}

eng::Routine GoogleOpenAds::showAdIfAvailable(Callback callback) {
    // The activity is looked up when the posted query runs, not when the routine is made.
    return PostedQuery(
        googleOpenAds,
        [](const JavaObject& b) { return b.Call<bool>("showAdIfAvailable", ConfigUtilityClient::CurrentActivity()); },
        std::move(callback));
}

eng::Routine GoogleOpenAds::isAdAvailable(Callback callback) {
    return PostedQuery(googleOpenAds, [](const JavaObject& b) { return b.Call<bool>("isAdAvailable"); }, std::move(callback));
}

}  // namespace game
