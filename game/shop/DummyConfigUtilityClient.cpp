/*
 * Supplies the few members of the ad-free client that need a body. initialize creates the
 * listeners and runs the completion before it returns, so callers must be ready for it by then,
 * and the routines all share FalseNextFrame.
 */
#include "game/shop/DummyConfigUtilityClient.h"

namespace game {
namespace {
// The callback is taken by value because it must live in the coroutine frame across the wait. An
// empty callback is allowed.
eng::Routine FalseNextFrame(IConfigUtilityClient::Callback callback) {
    co_await eng::NextFrame{};
    if (callback) callback(false);
}
}  // namespace

void DummyConfigUtilityClient::initialize(eng::Behaviour* host, Action completion) {
    hostRef = host;
    interadListener = std::make_shared<DummyInterstitialAdListener>();
    rewardListener = std::make_shared<DummyRewardVideoAdListener>();
    bannerListener = std::make_shared<DummyBannerAdListener>();
    if (completion) completion();
}

eng::Routine DummyConfigUtilityClient::IsBannerLoadedCo(Callback c) { return FalseNextFrame(std::move(c)); }
eng::Routine DummyConfigUtilityClient::IsInterstitialLoadedCo(int, Callback c) { return FalseNextFrame(std::move(c)); }
eng::Routine DummyConfigUtilityClient::ShowInterstitialCo(int, Callback c) { return FalseNextFrame(std::move(c)); }
eng::Routine DummyConfigUtilityClient::IsRewardLoadedCo(Callback c) { return FalseNextFrame(std::move(c)); }
eng::Routine DummyConfigUtilityClient::ShowRewardAdCo(Callback c) { return FalseNextFrame(std::move(c)); }
eng::Routine DummyConfigUtilityClient::IsOpenAdLoadedCo(int, Callback c) { return FalseNextFrame(std::move(c)); }
eng::Routine DummyConfigUtilityClient::ShowOpenAdCo(int, Callback c) { return FalseNextFrame(std::move(c)); }

}  // namespace game
