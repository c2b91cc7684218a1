#include "game/events/LevelGiftPanel.h"

#include "engine/text/Format.h"
#include "game/animation/ObjAnimCtrl.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/services/ANAManager.h"
#include "game/ui/EventQueue.h"

namespace game {

void LevelGiftPanel::LevelGift_PANEL_ACTIVE(bool b) {
    if (!b) {
        isActivating = false;
        if (HidePopup()) releasePending = true;
        if (uiParticle) uiParticle->Stop();
        return;
    }
    if (isActiving) return;
    isActivating = true;
    OpenPopup();
    const int n = LevelDate::GetInstance()->OpenLevelCount();
    // Granted and recorded now: a quit before the collect keeps the gift, and the milestone is never paid twice.
    PlayerInfo* player = PlayerInfo::GetInstance();
    player->AddMoney(Coins);
    player->FreePlayCount(player->FreePlayCount() + 2);
    player->WildCardCount(player->WildCardCount() + 1);
    player->RevokeCount(player->RevokeCount() + 5);
    player->AddThousandLevel(n - 1);
    collecting = false;
    if (collectBtn) collectBtn->interactable = true;
    LocalizationManager* loc = LocalizationManager::GetInstance();
    if (context) context->text = eng::text::Format(loc->GetValue("千关说明1"), n - 1, "\n", loc->GetValue("千关说明2"));
    if (collectText) collectText->text = loc->GetValue("COLLECT");
    if (titleText) titleText->text = loc->GetValue("恭喜");
}

void LevelGiftPanel::OnCollectBtnClick() {
    if (collecting || !isActiving) return;
    collecting = true;
    if (collectBtn) collectBtn->interactable = false;
    for (const auto& prop : props)
        if (prop) ObjAnimCtrl::GetInstance()->LevelGiftAnim(prop->GetTransform());
    // The gift was credited when the popup showed; this only counts the hub up to the balance.
    ANAManager::GetInstance()->PlayNativeHitsTaskAudio(4);
    PlayerInfo::GetInstance()->ChangeMoneyInUITweening(Coins);
    Invoke("HideAfterCollect", 1.f);
}

void LevelGiftPanel::OnOutAnimComplete() {
    if (!releasePending) return;
    releasePending = false;
    EventQueue::Dequeue();
}

}  // namespace game
