/*
 * Runs the free-gift popup from showing to payout. Opening it draws a gift, undoes what an earlier
 * flight did to the picture and zeroes the loss counter. The watch button asks VideoOffer for the
 * video, and the grant pays the type drawn at opening. Payment raises the player's count first and
 * animates afterwards; closing decides whether the level is replayed.
 */
#include "game/shop/GiftPanel.h"

#include "engine/math/Random.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "game/core/data/DataFile.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/data/TaskDate.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/map/Level.h"
#include "game/services/AnalyticsManager.h"
#include "game/shop/ShopSprites.h"
#include "game/shop/VideoOffer.h"
#include "game/ui/EntrancePanel.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MyUIManager.h"

namespace game {

void GiftPanel::ShowGiftPanel() {
    TaskDate* task = TaskDate::GetInstance();
    // Recorded and saved at showing, so the level stays in the list even when the player closes
    // without watching.
    task->GiftLevelIndexList.Add(LevelManager::getinstance()->currentLevel);
    DataFile::Save("GiftLevelIndexList", task->GiftLevelIndexList);
    GIFT_PANEL_ACTIVE(true);
}

void GiftPanel::GIFT_PANEL_ACTIVE(bool b) {
    if (!b) {
        ClosePopup();
        return;
    }
    OpenPopup();
    SwitchGift();
    if (watchBtn) watchBtn->GetGameObject()->SetActive(true);
    isSendGift = false;
    LevelManager::getinstance()->sameLevelLoseTime = 0;
    if (giftImage) {
        // A flight still running would overwrite the resets below, so it is stopped first. A
        // finished one leaves the picture moved, at half scale and transparent.
        eng::Tweens::KillTarget(giftImage->GetTransform());
        giftImage->GetTransform()->SetLocalPosition({0, -99, 0});
        giftImage->GetTransform()->SetLocalScale({1, 1, 1});
        giftImage->color.a = 1;
    }
    if (giftCount) giftCount->color.a = 1;
    isGettingGift = false;
}

void GiftPanel::SwitchGift() {
    // Drawn before the null check because GetGift pays by giftType, with or without a picture.
    giftType = eng::Random::Range(0, 2);
    if (!giftImage) return;
    giftImage->sprite = ShopSprite(giftType == 1 ? "+5道具" : "视频页-奖励icon-new");
    giftImage->SetNativeSize();
}

void GiftPanel::WatchBtnClick() {
    if (isGettingGift && VideoOffer::HasVideo()) {
        AnalyticsManager::GetInstance()->SendRewardVideoBtnClick("free_gift");
        return;
    }
    VideoOffer::Watch(RewardVideoType::free_gift, "free_gift");
}

void GiftPanel::GetGiftAfterAD() {
    eng::Log::Info("GiftPanel::GetGiftAfterAD");
    GetGift(giftType);
    Invoke("CloseBtnClick", 1.8f);
}

void GiftPanel::GetGift(int type) {
    isGettingGift = true;
    PlayerInfo* player = PlayerInfo::GetInstance();
    if (type == 1) player->Add5Count(player->Add5Count() + 1);
    else if (type == 0) player->WildCardCount(player->WildCardCount() + 1);
    if (watchBtn) watchBtn->GetGameObject()->SetActive(false);
    if (giftImage) {
        eng::Transform* picture = giftImage->GetTransform();
        // Without the map's coin icon the target stays the picture's own position, so it only
        // scales and fades.
        eng::Vector3 target = picture->Position();
        if (auto hub = MyUIManager::GetInstance()->mainPanel)
            if (hub->moneyImage) target = hub->moneyImage->GetTransform()->Position();
        // Grows from 0 to 0.5 s, flies and shrinks together until 1.5 s, then fades until 1.7 s,
        // just before GetGiftAfterAD's close at 1.8 s.
        eng::Sequence seq = eng::Tweens::NewSequence();
        seq.Append(eng::Tweens::Scale(picture, 1.2f, 0.5f));
        seq.Append(eng::Tweens::Move(picture, target, 1.f));
        seq.Join(eng::Tweens::Scale(picture, 0.5f, 1.f));
        seq.Insert(1.5f, eng::Tweens::Fade(giftImage.Get(), 0, 0.2f).SetEase(eng::Ease::InCubic));
    }
    if (giftCount) eng::Tweens::Fade(giftCount.Get(), 0, 0.5f);
}

void GiftPanel::CloseBtnClick() {
    GIFT_PANEL_ACTIVE(false);
    LevelManager* levels = LevelManager::getinstance();
    if (levels->endLevelOperation != EndLevelOperation::Retry) return;
    // Challenge mode takes precedence over the current level object; with neither, the entrance
    // panel opens for the level.
    if (MyGameManager::GetInstance()->isChallenge) MyGameManager::GetInstance()->ChallengeLevelBtnClick();
    else if (Level* level = levels->GetCurrentLevelObj()) level->LoadLevel();
    else EntrancePanel::OpenForLevel(levels->currentLevel);
}

}  // namespace game
