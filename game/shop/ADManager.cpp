/*
 * Sits between the game and the ad client: it loads and shows interstitials, rewarded videos and
 * banners, and turns the client's events into game actions. Listener events that touch the
 * component are passed to the game thread through HandOver. A rewarded video needs rewardVideoType
 * set before showRewardAd; the earned flag and the dismissal then lead to the payment, and closing
 * gives input back. Interstitials keep a list of continuations, which run on dismissal, after a
 * short wait, or at once when nothing was shown.
 */
#include "game/shop/ADManager.h"

#include "engine/app/Screen.h"
#include "engine/core/Log.h"
#include "game/core/Ctrl.h"
#include "game/core/DelayManager.h"
#include "game/core/data/Date.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/FBEvent.h"
#include "game/shop/AdClientChoice.h"

namespace game {
namespace {
// Hands work to the game thread for the next frame; it runs only while the component lives.
void HandOver(eng::Ref<ADManager> self, std::function<void(ADManager&)> work) {
    // The component is looked up when the work runs, not when it is queued, so work for a
    // destroyed component is dropped.
    DelayManager::DelayCallBack(0.f, [self, work = std::move(work)] {
        if (auto* m = self.Get()) work(*m);
    });
}
}  // namespace

void ADManager::Awake() {
    configclient = MakeConfigUtilityClient();
    eng::Ref<ADManager> self(this);
    // Loading starts from the client's own callback, so nothing is requested before the client
    // reports back.
    configclient->initialize(this, [self] {
        if (auto* m = self.Get()) {
            m->loadInterstitial();
            m->loadRewardVideo();
        }
    });
    thereIsNoAds = true;
    DelayManager::DontDestroy();
}

void ADManager::OnDestroy() {
    if (configclient) configclient->CleanUp();
}

void ADManager::loadInterstitial() {
    eng::Ref<ADManager> self(this);
    if (auto& l = configclient->interadListener)
        l->OnDismiss.Add([self](IAdListener*, const AdEventArgs&) { HandOver(self, [](ADManager& m) { m.RunInterstDismiss(); }); });
    configclient->LoadInterstitial();
}

void ADManager::loadRewardVideo() {
    eng::Ref<ADManager> self(this);
    // The listeners share ownership of the flags, so an ad event can set them without touching the
    // component, even after it is gone.
    std::shared_ptr<ADManagerFlags> f = flags;
    // Listeners are added before the load is requested, so that its answer finds them in place.
    if (auto& l = configclient->rewardListener) {
        // RewardAdOnFinishWithRewarded: only the flag.
        l->OnFinishWithReward.Add([f](IAdListener*, const AdEventArgs&) { f->isADFinishCallBack = true; });
        // RewardAdOnClosed: the end of the cycle, next frame.
        l->OnDismiss.Add([self](IAdListener*, const AdEventArgs&) {
            HandOver(self, [](ADManager& m) { m.RewardAdClosedOnMainThread(true); });
        });
        // RewardAdOnClick.
        l->OnClick.Add([self](IAdListener*, const AdEventArgs&) {
            HandOver(self, [](ADManager& m) {
                AnalyticsManager::GetInstance()->SendRewardVideoClick(RewardVideoTypeName(m.rewardVideoType));
                FBEvent::LogAdClickEvent("rewarded");
            });
        });
        // A rewarded video loaded.
        l->OnSuccess.Add([self, f](IAdListener*, const AdEventArgs&) {
            f->thereIsNoAds = false;
            HandOver(self, [](ADManager& m) { m.CallADBtn.Invoke(true); });
        });
    }
    configclient->LoadRewardVideo();
}

// Takes input control away and marks an ad as playing before asking the client;
// RewardAdClosedOnMainThread undoes both.
bool ADManager::showRewardAd() {
    canShowInter = false;
    auto* player = PlayerInfo::GetInstance();
    player->RewardVideoShowTimes(player->RewardVideoShowTimes() + 1);
    Ctrl::GetInstance()->Control(false);
    isPlayingAD = true;
    const std::string name = RewardVideoTypeName(rewardVideoType);
    AnalyticsManager::GetInstance()->SendRewardVideoPlay(name);
    FBEvent::LogAdImpressionEvent("rewarded");
    AnalyticsManager::GetInstance()->RewardVideoPlayExperiment();
    bool shown = configclient && configclient->ShowRewardAd();
    eng::Log::Info("reward video " + name + (shown ? " shown" : " not shown"));
    // No dismissal follows an ad that was not shown, so the cycle is closed here, without a
    // reward; otherwise input would stay off.
    if (!shown) RewardAdClosedOnMainThread(false);
    return shown;
}

void ADManager::RewardAdClosedOnMainThread(bool grant) {
    // Pays only when the ad was dismissed and the reward flag was set. It must come before the
    // reset below, because the payment reads rewardVideoType.
    if (grant && isADFinishCallBack) ADFinishCallBack();
    isPlayingAD = false;
    rewardVideoType = RewardVideoType::none;
    thereIsNoAds = !(configclient && configclient->IsRewardLoaded());
    ShowAdd3Btn();
    Ctrl::GetInstance()->Control(true);
}

void ADManager::ADFinishCallBack() {
    // Cleared before paying, so a later close does not pay the same reward again.
    isADFinishCallBack = false;
    GrantReward(rewardVideoType);
    AnalyticsManager::GetInstance()->SendRewardVideoComplete(RewardVideoTypeName(rewardVideoType));
    // Reset only after the grant and the analytics event, which both need the type.
    rewardVideoType = RewardVideoType::none;
    thereIsNoAds = !(configclient && configclient->IsRewardLoaded());
    ShowAdd3Btn();
}

void ADManager::SetCanShowInter() {
    auto& marks = LevelDate::GetInstance()->levelStarMark;
    // The count is tested first so that entry 20 exists. With 21 entries, a last mark of 0 allows
    // interstitials and -1 does not.
    canShowInter = marks.Count() > 20 && marks[20] >= 0;
}

void ADManager::TryShowInterAD() {
    if (canShowInter && !Date::GetInstance()->IsFirstPurChase() && !PlayerInfo::GetInstance()->IsHaveBuySth())
        ShowInterstitialAd(nullptr);
}

// The continuation runs whether or not an ad appears; when none does, it has already run by the
// time false is returned.
bool ADManager::ShowInterstitialAd(Action continuation) {
    if (continuation) InterstDismiss.push_back(std::move(continuation));
    bool shown = configclient && configclient->ShowInterstitial(0);
    if (shown) {
        AnalyticsManager::GetInstance()->SendInterPlay();
        eng::Ref<ADManager> self(this);
        // A fallback for a dismissal that does not arrive: returning true ends the polling, and
        // once more than 2 seconds have passed the waiting continuations run. If the dismissal
        // came first, the list is empty and nothing runs twice.
        DelayManager::UpdateCallBack([self](float elapsed, bool done) {
            if (done) return true;
            auto* m = self.Get();
            if (!m || m->InterstDismiss.empty()) return true;
            if (elapsed <= 2.f) return false;
            m->RunInterstDismiss();
            return true;
        });
    } else {
        RunInterstDismiss();
    }
    return shown;
}

void ADManager::RunInterstDismiss() {
    // The list is emptied before any action runs, so an action that shows another interstitial
    // adds to a fresh list and does not disturb this loop.
    auto pending = std::move(InterstDismiss);
    InterstDismiss.clear();
    for (auto& action : pending)
        if (action) action();
}

// Only requests a load; loadRewardVideo would also add its listeners a second time.
void ADManager::LoadAD() { configclient->LoadRewardVideo(); }

void ADManager::showBanner() {
    configclient->ShowBanner(0, BannerPosition::Bottom);
    onOrientationChange();
}

void ADManager::onOrientationChange() {
    configclient->UpdateOrientation(eng::Screen::Orientation() == eng::ScreenOrientation::LandscapeLeft ? 2 : 1);
}

void ADManager::forceUpdateBannerPos() { configclient->ForceUpdateBannerPosition(BannerPosition::Bottom); }

void ADManager::SetBannerVisibility(bool show) { configclient->SetBannerVisibility(show); }

void ADManager::ReSetIsPlayingAD() {
    isPlayingAD = false;
    rewardVideoType = RewardVideoType::none;
}

eng::Routine ADManager::showInterstitialAdCo() {
    // Shared with the callback, so a call that comes after this routine's frame is gone still
    // writes to valid memory.
    auto answer = std::make_shared<bool>(false);
    co_await StartRoutine(configclient->ShowInterstitialCo(0, [answer](bool shown) { *answer = shown; }));
}

eng::Routine ADManager::showRewardAdCo() {
    auto answer = std::make_shared<bool>(false);
    co_await StartRoutine(configclient->ShowRewardAdCo([answer](bool shown) { *answer = shown; }));
}

}  // namespace game
