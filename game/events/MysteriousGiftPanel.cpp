/*
 * Runs one gift from the pick to the payout. Picking a box starts a short sequence that ends in
 * GetGift, which reveals the opening group and has GiftCountJudge fix the reward in propGiftType,
 * propCount and moneyCount. CollectBtnBGroupClick only requests the video; CollectBtnClick pays
 * out those stored fields once isWatchAD is set, plays the flights and hides the panel.
 * OutAnimComplete then destroys the object.
 */
#include "game/events/MysteriousGiftPanel.h"

#include "engine/math/Num.h"
#include "engine/math/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "game/animation/ObjAnimCtrl.h"
#include "game/core/Ctrl.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/data/TaskDate.h"
#include "game/events/DayManager.h"
#include "game/events/GiftSprites.h"
#include "game/play/board/Model.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/rules/StreakBonus.h"
#include "game/services/AnalyticsManager.h"
#include "game/shop/ADManager.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MyUIManager.h"
#include "game/ui/NoAdsPanel.h"

namespace game {

namespace {

// A missing ad manager counts as no video, which is what lets CollectBtnBGroupClick use the
// manager without another null check.
bool NoVideo() {
    auto ads = Ctrl::GetInstance()->adManager;
    return !ads || ads->thereIsNoAds;
}

// A fair coin: 0 or 1.
int Coin() { return eng::Random::Range(0, 2); }

void SetShown(const eng::Ref<eng::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

void MysteriousGiftPanel::MYSTERIOUSGIFT_PANEL_ACTIVE(bool b) {
    if (b) {
        OpenPopup();
        // The loops are endless, so they share one id by which ChooseGift can stop all three at
        // once.
        for (const auto& gift : gifts)
            if (gift)
                eng::Tweens::Scale(gift->GetTransform(), 0.8f, 0.75f)
                    .SetEase(eng::Ease::Linear)
                    .SetLoops(-1, eng::LoopType::Yoyo)
                    .SetId("MysteriousGiftPulse");
        isWatchAD = false;
        isCollecting = false;
        return;
    }
    ClosePopup();
}

void MysteriousGiftPanel::ChooseGift(int index) {
    if (content) content->GetGameObject()->SetActive(false);
    if (index < 0 || index > 2) return;
    // The pulse has to end first, or it would keep writing the same scale that the sequence below
    // animates.
    eng::Tweens::Kill("MysteriousGiftPulse");
    for (int i = 0; i < 3; ++i) {
        eng::Image* gift = gifts[static_cast<size_t>(i)].Get();
        if (!gift) continue;
        if (i != index) {
            // The box fades with its lid and whatever else it carries.
            for (const auto& g : gift->GetGameObject()->GetComponentsInChildren<eng::Graphic>())
                eng::Tweens::Fade(g.Get(), 0, 0.5f);
            continue;
        }
        eng::Ref<MysteriousGiftPanel> self(this);
        eng::Ref<eng::Image> box(gift);
        // The box shrinks to 0.7 in half a second, then moves to its parent's origin while growing
        // back to 1, as Join runs alongside the last Append. GetGift therefore follows one second
        // after the pick.
        eng::Sequence seq = eng::Tweens::NewSequence();
        seq.Append(eng::Tweens::Scale(gift->GetTransform(), 0.7f, 0.5f));
        seq.Append(eng::Tweens::LocalMove(gift->GetTransform(), {0, 0, 0}, 0.5f));
        seq.Join(eng::Tweens::Scale(gift->GetTransform(), 1, 0.5f));
        seq.OnComplete([self, box] {
            if (self) self->GetGift(box.Get());
        });
    }
    // The opening group takes on the picked box's art now, before GetGift reveals it. Sprite names
    // count from 1, so index 2 uses box and lid 3.
    if (Model* model = Model::GetInstance(); model && model->atlasUI2) {
        if (giftImages[0]) giftImages[0]->sprite = model->atlasUI2->GetSprite(GiftSprites::BoxName(index + 1));
        if (giftImages[1]) giftImages[1]->sprite = model->atlasUI2->GetSprite(GiftSprites::LidName(index + 1));
    }
}

void MysteriousGiftPanel::GetGift(eng::Image* box) {
    if (box) box->GetGameObject()->SetActive(false);
    SetShown(preGift, true);
    ObjAnimCtrl::GetInstance()->MysteriousGiftAnim(giftImages, lighting, bgLight.Get(),
                                                   moneyImage ? moneyImage->GetTransform() : nullptr,
                                                   propImage ? propImage->GetTransform() : nullptr, moneyText.Get(),
                                                   propText.Get());
    SetShown(ps, true);
    // Runs in the same call as the reveal, so the texts and the booster icon are already set when
    // GetGift returns.
    GiftCountJudge();
}

void MysteriousGiftPanel::GiftCountJudge() {
    LevelManager* levels = LevelManager::getinstance();
    const int open = levels->GetLatestLevel(2);
    // The ticket price for the latest level comes from the live StreakBonus when there is one,
    // otherwise from its static counterpart.
    const float p = levels->streakBonus ? levels->streakBonus->TicketPriceJudge(open)
                                        : StreakBonus::TicketPriceJudgeTemp(open);
    const float c = static_cast<float>(PlayerInfo::GetInstance()->Money());
    // Holding exactly the ticket price does not count as short.
    const bool short_ = p > c;
    // 1. The kind: a player short of coins always gets free plays.
    propGiftType = short_ ? 1 : Coin();
    // 2. The count, doubled for a player short of coins.
    const int high = Coin();
    // Undo gives 3 or 4 and free plays 2 or 3; a short player's free plays become 4 or 6.
    propCount = propGiftType == 0 ? (high ? 4 : 3) : (high ? 3 : 2);
    if (short_) propCount *= 2;
    // 3. to 6. The coins, each product truncated in float32.
    moneyCount = eng::num::TruncToInt(p * (Coin() == 0 ? 1.5f : 2.5f));
    // The second coin is tossed only when the day count divides by 3, which includes 0. With a
    // price of 1000 and the low factor, 1500 coins become 2250.
    if (eng::num::Mod(TaskDate::GetInstance()->CollectDayCount(), 3) == 0 && Coin() == 1)
        moneyCount = eng::num::TruncToInt(static_cast<float>(moneyCount) * 1.5f);
    const int away = DayManager::GetInstance()->leaveGameTimeCount;
    // Applies only to players holding less than three ticket prices. Above 345600 both factors
    // apply in turn, about 2.08 times in all, with a truncation after each.
    if (3 * p > c) {
        if (away > 172800) moneyCount = eng::num::TruncToInt(static_cast<float>(moneyCount) * 1.3f);
        if (away > 345600) moneyCount = eng::num::TruncToInt(static_cast<float>(moneyCount) * 1.6f);
    }
    // 7. The texts and the booster's icon at its own size.
    if (moneyText) moneyText->text = Model::numberHandle(std::to_string(moneyCount));
    if (propText) propText->text = "× " + std::to_string(propCount);
    if (Model* model = Model::GetInstance(); model && propImage) {
        const auto& atlas = propGiftType == 0 ? model->atlasUI : model->atlasButton;
        if (atlas) {
            propImage->sprite = atlas->GetSprite(propGiftType == 0 ? GiftSprites::Undo : GiftSprites::Free);
            // Without a sprite there is no native size to take, so the icon keeps its laid-out
            // size.
            if (propImage->sprite) propImage->SetNativeSize();
        }
    }
}

void MysteriousGiftPanel::CollectBtnBGroupClick() {
    if (isCollecting) return;
    // Sent before the availability check, so taps that end in the no-video notice are reported
    // too.
    AnalyticsManager::GetInstance()->SendRewardVideoBtnClick("mysterious_gift");
    if (NoVideo()) {
        NoAdsPanel* notice = NoAdsPanel::GetInstance();
        notice->tipsType = TipsType::NoAdv;
        notice->NOADS_PANEL_ACTIVE(true);
        return;
    }
    auto ads = Ctrl::GetInstance()->adManager;
    // Set before the ad is shown, so the manager already holds this gift's reward type when the
    // video starts.
    ads->rewardVideoType = RewardVideoType::mysterious_gift;
    ads->showRewardAd();
}

void MysteriousGiftPanel::CollectBtnClick() {
    eng::Log::Info("MysteriousGiftPanel::CollectBtnClick");
    if (isCollecting || !isWatchAD || !isActiving) return;
    // Set before anything is credited, so a repeated call returns at the check above and cannot
    // pay twice.
    isCollecting = true;
    // The whole gift is credited and saved now; the flights only show it.
    PlayerInfo* player = PlayerInfo::GetInstance();
    if (propGiftType == 1) player->FreePlayCount(player->FreePlayCount() + propCount);
    else player->RevokeCount(player->RevokeCount() + propCount);
    const int before = player->Money();
    // Credited now; its count-up is not run, the coin icon's arrival counts the hub up.
    player->GetMoney(moneyCount, before, true, false, false, 0, false);

    auto ui = MyUIManager::GetInstance();
    MainPanel* hub = ui ? ui->mainPanel.Get() : nullptr;
    // Without the hub's coin icon the flights end at the panel's own position. These are world
    // positions, hence Move below and not LocalMove.
    const eng::Vector3 coinIcon = hub && hub->moneyImage ? hub->moneyImage->GetTransform()->Position()
                                                         : GetTransform()->Position();
    eng::Ref<MysteriousGiftPanel> self(this);
    auto pulse = [self] {
        if (!self || !self->collectBtnBGroup) return;
        eng::Tweens::Scale(self->collectBtnBGroup->GetTransform(), 1.1f, 0.15f).SetLoops(2, eng::LoopType::Yoyo);
    };
    // Copied so that the callback at 0.8 does not need the panel to read the amount.
    const int amount = moneyCount;
    // Insert takes absolute seconds. The coin grows until 0.3, flies until 0.8 and fades until
    // 1.3; the booster starts at 1.0, lands at 1.8 and fades until 2.3, when the panel hides.
    // Changing one duration means shifting the later start times as well.
    eng::Sequence seq = eng::Tweens::NewSequence();
    if (moneyText) seq.Insert(0, eng::Tweens::Fade(moneyText.Get(), 0, 0.3f));
    if (moneyImage) {
        eng::Image* icon = moneyImage.Get();
        seq.Insert(0, eng::Tweens::Scale(icon->GetTransform(), 1.5f, 0.3f));
        seq.Insert(0.3f, eng::Tweens::Scale(icon->GetTransform(), 1, 0.5f));
        seq.Insert(0.3f, eng::Tweens::Move(icon->GetTransform(), coinIcon, 0.5f));
        seq.InsertCallback(0.8f, [pulse, amount] {
            pulse();
            PlayerInfo::GetInstance()->ChangeMoneyInUITweening(amount);
        });
        seq.Insert(0.8f, eng::Tweens::Fade(icon, 0, 0.5f));
    }
    if (propText) seq.Insert(1.0f, eng::Tweens::Fade(propText.Get(), 0, 0.3f));
    if (propImage) {
        eng::Image* icon = propImage.Get();
        seq.Insert(1.0f, eng::Tweens::Scale(icon->GetTransform(), 1, 0.3f));
        seq.Insert(1.3f, eng::Tweens::Scale(icon->GetTransform(), 0.5f, 0.5f));
        seq.Insert(1.3f, eng::Tweens::Move(icon->GetTransform(), coinIcon, 0.5f));
        seq.InsertCallback(1.8f, pulse);
        seq.Insert(1.8f, eng::Tweens::Fade(icon, 0, 0.5f));
    }
    seq.InsertCallback(2.3f, [self] {
        if (self) self->MYSTERIOUSGIFT_PANEL_ACTIVE(false);
    });
}

void MysteriousGiftPanel::OutAnimComplete() { eng::Destroy(GetGameObject()); }

}  // namespace game
