/*
 * Sells the banked coins and shows how close the bank is to opening. PANEL_ACTIVE_Show reads the
 * static state of PiggyBank once and sets price, bar, tip and buy area from it, while UpdateTimer
 * refreshes just the time and the last-chance mark. Buy pays out and then goes through
 * PANEL_ACTIVE_Hide, which also ends an expired bank and releases the popup queue. The pig's loop
 * and the page fades share one tween id, the panel itself, so a single kill stops them together.
 */
#include "game/events/PiggyBankPanel.h"

#include "engine/text/Format.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "game/collections/AlbumCtrl.h"
#include "game/collections/AlbumPackOpenPanel.h"
#include "game/core/content/LoadAssetBundle.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/events/PiggyBank.h"
#include "game/play/flow/MyGameManager.h"
#include "game/shop/IAPLearn.h"
#include "game/shop/PurchasePanel.h"
#include "game/ui/EventQueue.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MaskPanel.h"
#include "game/ui/MyUIManager.h"

namespace game {

namespace {

std::string L(const std::string& key) { return LocalizationManager::GetInstance()->GetValue(key); }

// Sets look and input together, so that a page at alpha 0 takes no presses from the page shown in
// its place.
void Group(const eng::Ref<eng::CanvasGroup>& g, float alpha, bool input) {
    if (!g) return;
    g->alpha = alpha;
    g->interactable = input;
    g->blocksRaycasts = input;
}

void Mask(bool on) {
    if (auto mask = MyUIManager::GetInstance()->maskPanel()) mask->MASK_PANEL_ACTIVE(on);
}

}  // namespace

// Finds the store entry and fallback price by the bank's first target, e.g. 80000 gives entry 41
// and $4.99. The match must be exact: for another target it returns false and leaves both outputs
// as they were.
bool PiggyBankPanel::PriceOf(int target1, int& entry, std::string& price) {
    struct Row {
        int target1, entry;
        const char* price;
    };
    static constexpr Row rows[] = {{50000, 40, "$2.99"},   {80000, 41, "$4.99"},   {130000, 42, "$9.99"},
                                   {200000, 43, "$13.99"}, {320000, 44, "$16.99"}, {500000, 45, "$19.99"},
                                   {800000, 46, "$24.99"}};
    for (const Row& r : rows)
        if (r.target1 == target1) {
            entry = r.entry;
            price = std::string("\u00A0") + r.price;
            return true;
        }
    return false;
}

void PiggyBankPanel::PANEL_ACTIVE_Show() {
    const int amount = PiggyBank::amount, t1 = PiggyBank::target1, t2 = PiggyBank::target2;
    if (titleText) titleText->text = L("PIGGY BANK!");
    if (amountText) amountText->text = std::to_string(amount);
    if (target1Text) target1Text->text = std::to_string(t1);
    if (target2Text) target2Text->text = std::to_string(t2);
    int entry = 0;
    std::string price;
    // Without a matching row the button keeps the product and text it already had.
    if (PriceOf(t1, entry, price)) {
        productID = entry;
        if (buyBtn) buyBtn->productId = IAPLearn::ProductId(entry);
        if (buyText) buyText->text = eng::text::Format(L("Open for {0}"), price);
    }
    if (PiggyBank::CanCollect()) {
        if (tipText) tipText->text = L(PiggyBank::TimeEnd() ? "Last Day! Will expire!" : "You can open Piggy Bank Now!");
        const int span = t2 - t1;
        // The bar's second half covers the way from the first target to the cap: with targets
        // 50000 and 100000, an amount of 75000 fills 0.5 + 0.5 * 25000 / 50000 = 0.75. Equal
        // targets would divide by zero, so they stay at 0.5.
        if (progressIm) progressIm->SetFillAmount(0.5f + (span == 0 ? 0.f : 0.5f * static_cast<float>(amount - t1) / static_cast<float>(span)));
        Group(CanBuyCg, 1, true);
        PigAnim();
    } else {
        // Below the first target just the first half fills: 25000 of 50000 gives 0.25. CanCollect
        // is also false for a target of 0, which is why the division is guarded here.
        if (progressIm) progressIm->SetFillAmount(t1 == 0 ? 0.f : 0.5f * static_cast<float>(amount) / static_cast<float>(t1));
        Group(CanBuyCg, 0, false);
        if (tipText) tipText->text = eng::text::Format(L("Collect XXX more coins to open Piggy Bank!"), t1 - amount);
    }
    if (timeText) timeText->text = PiggyBank::TimerStr();
    // Must follow the Group calls above, since it reads from CanBuyCg whether buying is possible.
    ShowLastChance();
    isShowing = true;
    setPanelActive(uiElement ? uiElement : GetComponent<eng::PanelAnimation>(), true, panelID);
    Mask(true);
}

void PiggyBankPanel::ShowLastChance() {
    // The mark needs both an expired bank and an enabled buy area; an expired bank below its first
    // target has nothing to offer.
    if (LastChanceCg) LastChanceCg->alpha = PiggyBank::TimeEnd() && CanBuyCg && CanBuyCg->interactable ? 1.f : 0.f;
}

void PiggyBankPanel::UpdateTimer() {
    if (!isShowing) return;
    if (timeText) timeText->text = PiggyBank::TimerStr();
    ShowLastChance();
}

void PiggyBankPanel::PANEL_ACTIVE_Hide() {
    // Keeps a repeated close from releasing the popup queue a second time.
    if (!isShowing) return;
    isShowing = false;
    setPanelActive(uiElement ? uiElement : GetComponent<eng::PanelAnimation>(), false, panelID);
    Mask(false);
    MyGameManager* flow = MyGameManager::GetInstance();
    // Another state may have taken over meanwhile, so the flow goes back to Waiting only from the
    // bank's own state.
    if (flow->gameState == GameState::PiggyBankOpen) flow->TurnGameState(GameState::Waiting);
    // A last chance that is dismissed is over.
    if (PiggyBank::TimeEnd()) PiggyBank::Close();
    // Rewound before the kill, so that pig and hammer return to their starting pose; a killed loop
    // could no longer be rewound.
    eng::Tweens::Rewind(eng::TweenId(this));
    eng::Tweens::Kill(eng::TweenId(this));
    EventQueue::Dequeue();
}

// Runs the rewards of a completed purchase: album packs, then the coins, then the end of the bank.
// The closing steps come last because the payout still reads the bank's amount.
void PiggyBankPanel::Buy() {
    // The packs are given with or without the album bundle; the popup only with it.
    if (AlbumCtrl* album = AlbumCtrl::Instance()) {
        album->AddPacksCount(5, 2);
    } else {
        PlayerInfo* owner = PlayerInfo::GetInstance();
        owner->AlbumData().AddPacks(5, 2);
        owner->SaveAlbumData();
    }
    {
        // Queued ahead of the others before PANEL_ACTIVE_Hide below dequeues, so the pack popup
        // comes next.
        if (LoadAssetBundle::GetInstance()->albumAB)
            EventQueue::AddFirst([] {
                // When the popup cannot be had, the entry releases the queue itself, or the popups
                // behind it would keep waiting.
                auto popup = MyUIManager::GetInstance()->GetPanel<AlbumPackOpenPanel>();
                if (popup)
                    popup->AlbumPackOpen_PANEL_ACTIVE(true);
                else
                    EventQueue::Dequeue();
            });
    }
    // Credited, saved and uploaded now; the delay only drives the count-up.
    PlayerInfo* player = PlayerInfo::GetInstance();
    player->StartRoutine(player->GetMoney(PiggyBank::amount, player->Money(), true, true, false, 1.8f, true));
    if (PurchasePanel* shop = PurchasePanel::GetInstance()) shop->PurchaseButtonClick(pig, false);
    PiggyBank::Close();
    PANEL_ACTIVE_Hide();
}

void PiggyBankPanel::InfoClick() {
    Group(mainCg, 0, false);
    if (!infoCg) return;
    // Input stays off during the 0.3 s fade and comes on in OnComplete. The tween captures the
    // group and not the panel, and checks it on each step.
    Group(infoCg, 0, false);
    eng::Ref<eng::CanvasGroup> info = infoCg;
    eng::Tweens::To(
        info, [info] { return info ? info->alpha : 0.f; },
        [info](float a) {
            if (info) info->alpha = a;
        },
        1.f, 0.3f, "alpha")
        .SetId(eng::TweenId(this))
        .OnComplete([info] { Group(info, 1, true); });
}

void PiggyBankPanel::InfoCloseClick() {
    Group(infoCg, 0, false);
    if (!mainCg) return;
    eng::Ref<eng::CanvasGroup> main = mainCg;
    eng::Tweens::To(
        main, [main] { return main ? main->alpha : 0.f; },
        [main](float a) {
            if (main) main->alpha = a;
        },
        1.f, 0.3f, "alpha")
        .SetId(eng::TweenId(this))
        .OnComplete([main] { Group(main, 1, true); });
}

void PiggyBankPanel::PigAnim() {
    // Showing the panel again would otherwise stack a second endless loop on the same pig.
    eng::Tweens::Kill(eng::TweenId(this));
    if (!pig) return;
    eng::Transform* p = pig->GetTransform();
    auto seq = eng::Tweens::NewSequence();
    seq.SetId(eng::TweenId(this)).SetLoops(-1);
    auto scale = [p](float x, float y, float t) {
        return eng::Tweens::Scale(p, eng::Vector3{x, y, 1}, t).SetEase(eng::Ease::Linear);
    };
    // Squash and stretch, the hammer's strike at 2.56 s and the pig's hit at 2.64 s.
    seq.Append(scale(1.03f, 0.97f, 1.28f));
    seq.Append(scale(0.97f, 1.03f, 1.28f));
    seq.Append(scale(1.06f, 0.94f, 0.08f));
    // The four steps last 1.28 + 1.28 + 0.08 + 4.32 = 6.96 s, the same as the hammer's 2.56 + 4.4
    // s, so both tracks restart together. Change one length and the other has to follow.
    seq.Append(scale(1.f, 1.f, 4.32f));
    if (hammer) {
        eng::Transform* h = hammer.Get();
        seq.Insert(0, eng::Tweens::LocalRotate(h, {0, 0, 20}, 1.6f).SetEase(eng::Ease::Linear));
        seq.Insert(1.6f, eng::Tweens::LocalRotate(h, {0, 0, -31}, 0.96f).SetEase(eng::Ease::Linear));
        seq.Insert(2.56f, eng::Tweens::LocalRotate(h, {0, 0, 0}, 4.4f).SetEase(eng::Ease::Linear));
        seq.Insert(0, eng::Tweens::LocalMove(h, {210, 114, 0}, 1.6f).SetEase(eng::Ease::Linear));
        seq.Insert(1.6f, eng::Tweens::LocalMove(h, {122, 62, 0}, 0.96f).SetEase(eng::Ease::Linear));
        // Ends at the place where the template puts the hammer, so the loop restarts without a
        // jump.
        seq.Insert(2.56f, eng::Tweens::LocalMove(h, {166, 88, 0}, 4.4f).SetEase(eng::Ease::Linear));
    }
}

}  // namespace game
