/*
 * Runs the watch button of a video offer and tells whether a video can be shown; a null ad manager
 * counts as no video.
 */
#include "game/shop/VideoOffer.h"

#include "game/core/Ctrl.h"
#include "game/services/AnalyticsManager.h"
#include "game/shop/ADManager.h"
#include "game/ui/NoAdsPanel.h"

namespace game::VideoOffer {

bool HasVideo() {
    ADManager* ads = Ctrl::GetInstance()->adManager.Get();
    return ads && !ads->thereIsNoAds;
}

bool Watch(RewardVideoType kind, const char* label) {
    // Logged before the check, so clicks that find no video count too.
    if (label) AnalyticsManager::GetInstance()->SendRewardVideoBtnClick(label);
    if (!HasVideo()) {
        NoAdsPanel* notice = NoAdsPanel::GetInstance();
        notice->tipsType = TipsType::NoAdv;
        notice->NOADS_PANEL_ACTIVE(true);
        return false;
    }
    ADManager* ads = Ctrl::GetInstance()->adManager.Get();
    ads->rewardVideoType = kind;
    ads->showRewardAd();
    return true;
}

}  // namespace game::VideoOffer
