#pragma once
// The ad controller: the one component through which the game uses ads. It
// owns the ad client, keeps the flag every watch-video button reads, runs the
// rewarded-video cycle and pays the reward of the kind asked for, and shows
// an interstitial when a level is left.
//
// Threads: the library calls the handlers on its own thread. They set only
// the two atomic flags, which live in state shared with the handlers so they
// outlive the component, and hand the rest to the game thread through the
// delayed-call scheduler; that work holds the component by Ref and does
// nothing once it is gone. From its creation on, the scheduler and its
// pending calls survive scene loads.
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "game/shop/IConfigUtilityClient.h"
#include "game/shop/RewardVideoType.h"

namespace game {

// The flags the library's thread writes.
struct ADManagerFlags {
    std::atomic<bool> thereIsNoAds{true};
    std::atomic<bool> isADFinishCallBack{false};
};

class ADManager : public eng::Behaviour {
    std::shared_ptr<ADManagerFlags> flags = std::make_shared<ADManagerFlags>();

public:
    using LoadADSucceed = eng::Event<bool>;
    using Action = std::function<void()>;

    std::shared_ptr<IConfigUtilityClient> configclient;
    // The kind asked for; none while no video cycle runs. Set just before showRewardAd.
    RewardVideoType rewardVideoType = RewardVideoType::none;
    // No rewarded video is ready to show.
    std::atomic<bool>& thereIsNoAds = flags->thereIsNoAds;
    // A video was asked for and its end has not been handled yet.
    bool isPlayingAD = false;
    // A rewarded video was loaded; always raised with true, on the game thread.
    LoadADSucceed CallADBtn;
    // The continuations of the interstitial being shown.
    std::vector<Action> InterstDismiss;
    // The library reported that the current video earned its reward.
    std::atomic<bool>& isADFinishCallBack = flags->isADFinishCallBack;
    // An interstitial may be shown when the current level is left.
    bool canShowInter = false;

    // The video cycle for the stored kind; true when the library showed the video.
    bool showRewardAd();
    // Pays the reward of the stored kind.
    void ADFinishCallBack();

    // The HUD opens: interstitials once level 21 is open.
    void SetCanShowInter();
    // The HUD closes: an interstitial for a player who never bought anything.
    void TryShowInterAD();
    // Shows an interstitial; the continuation (may be empty) runs exactly once:
    // on its dismissal, at the latest 2 s after it was shown, or at once when
    // nothing was shown.
    bool ShowInterstitialAd(Action continuation);

    // Forwarded to the client; the game never calls these.
    void LoadAD();
    void showBanner();
    void onOrientationChange();
    void forceUpdateBannerPos();
    void SetBannerVisibility(bool show);
    void ReSetIsPlayingAD();
    eng::Routine showInterstitialAdCo();
    eng::Routine showRewardAdCo();

    void Awake() override;
    void OnDestroy() override;

private:
    void loadInterstitial();
    void loadRewardVideo();
    // The end of the video cycle on the game thread; with `grant`, a reward is paid first.
    void RewardAdClosedOnMainThread(bool grant);
    void RunInterstDismiss();
    void GrantReward(RewardVideoType type);
    void GrantAdd3();
    void ShowAdd3Btn();
};

}  // namespace game
