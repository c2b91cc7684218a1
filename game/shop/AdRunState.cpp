/*
 * Ties ConfigUtilityClient's static settings and the AdHandler queue to the lifetime of one app
 * service. Its constructor fills the unit identifiers from the settings, and its destructor
 * restores the defaults and empties the queue. EnsureAdRunState must therefore run before the
 * identifiers are read, or the configured values are not yet in place.
 */
#include "game/shop/AdRunState.h"

#include "engine/core/App.h"
#include "engine/core/Settings.h"
#include "game/shop/AdHandler.h"
#include "game/shop/ConfigUtilityClient.h"

namespace game {
namespace {
using C = ConfigUtilityClient;

// Unit("admobinter.0", ...) looks up the key ads.unit.admobinter.0 and returns the second argument
// when that key is unset.
std::string Unit(const char* name, const char* placeholder) {
    return eng::Settings::Get<std::string>(std::string("ads.unit.") + name, placeholder);
}

void ResetStatics() {
    C::USEBANNER = false;
    C::USEINTER = true;
    C::USENATIVE = false;
    C::USEOPEN = false;
    C::admobbanner.clear();
    C::admobinter.clear();
    C::admobreward = C::fbreward = C::fbbanner = C::fbinter = C::RewardedAdUnitId = C::max_interstitial =
        C::max_inter_exp_A = C::max_reward_exp_A = C::max_reward_exp_S = "";
    C::getLocalConfigFunc = nullptr;
    // Other threads may be appending, so the lock is held while clearing; the dropped actions do
    // not run, which keeps them out of the next app.
    std::lock_guard lock(AdHandler::executeOnMainThreadQueue.mutex);
    AdHandler::executeOnMainThreadQueue.actions.clear();
}

class AdRunState : public eng::AppService {
public:
    AdRunState() {
        C::admobbanner = {Unit("admobbanner.0", "qb-admob-banner-0"), Unit("admobbanner.1", "qb-admob-banner-1")};
        C::admobinter = {Unit("admobinter.0", "qb-admob-inter-0"), Unit("admobinter.1", "qb-admob-inter-1")};
        C::admobreward = Unit("admobreward", "qb-admob-reward");
        C::fbreward = Unit("fbreward", "qb-fb-reward");
        C::fbbanner = Unit("fbbanner", "qb-fb-banner");
        C::fbinter = Unit("fbinter", "qb-fb-inter");
        C::RewardedAdUnitId = Unit("RewardedAdUnitId", "qb-max-reward");
        C::max_interstitial = Unit("max_interstitial", "qb-max-inter");
        C::max_inter_exp_A = Unit("max_inter_exp_A", "qb-max-inter-a");
        C::max_reward_exp_A = Unit("max_reward_exp_A", "qb-max-reward-a");
        C::max_reward_exp_S = Unit("max_reward_exp_S", "qb-max-reward-s");
    }
    ~AdRunState() override { ResetStatics(); }
};
}  // namespace

void EnsureAdRunState() { eng::App::Current().Service<AdRunState>(); }

}  // namespace game
