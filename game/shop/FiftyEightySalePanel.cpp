/*
 * Runs the sale panel: opening sizes the bundle by the star count, closing ends a sale whose time
 * is up, and buying pays out and then removes the panel. All three go through
 * FiftyEightySalePanelActive, which chooses the animation, updates the shared panel state and
 * mask, and on closing lets the event queue go on. The sale's progress lives in TaskDate and its
 * elapsed seconds in Timer; the field multiple carries the bundle size from the last opening to
 * BuyBtnClick.
 */
#include "game/shop/FiftyEightySalePanel.h"

#include <cmath>

#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "game/core/Timer.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/data/TaskDate.h"
#include "game/play/board/Model.h"
#include "game/play/flow/MyGameManager.h"
#include "game/services/ANAManager.h"
#include "game/services/AudioManager.h"
#include "game/ui/EventQueue.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MaskPanel.h"
#include "game/ui/MyUIManager.h"
#include "game/ui/NoAdsPanel.h"

namespace game {

// The timer counts up from the start, and both bounds are exclusive: 1 to 10799 seconds count as
// running, 0 and 10800 do not.
bool FiftyEightySalePanel::IsFiftyEightySaleActiving() {
    return TaskDate::GetInstance()->IsFiftyEightySaleStart() && Timer::fiftyEightySaleTimer > 0 &&
           Timer::fiftyEightySaleTimer < 10800;
}

void FiftyEightySalePanel::Awake() {
    if (!canvas) canvas = GetComponent<eng::Canvas>();
}

void FiftyEightySalePanel::FiftyEightySaleTimerHandle(int /*timer*/, const std::string& timerStr) {
    timerText = timerStr;
    if (timerLabel) timerLabel->text = timerStr;
}

// 9.0 prints as "9" and 2.5 as "2.5"; %g drops trailing zeros.
std::string FiftyEightySalePanel::Count(float value) {
    if (value == std::floor(value)) return std::to_string(static_cast<long long>(value));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(value));
    return buf;
}

void FiftyEightySalePanel::ShowPanel() {
    // The panel goes first, so the choice between flying and the standard animation is made before
    // the button's status changes.
    FiftyEightySalePanelActive(true);
    if (auto hub = MyUIManager::GetInstance()->mainPanel) hub->ChangedFiftyEightySaleBtnStatus(true);
}

void FiftyEightySalePanel::FiftyEightySalePanelActive(bool b) {
    isActiving = b;
    isShowing = b;
    auto ui = MyUIManager::GetInstance();
    auto element = GetComponent<eng::PanelAnimation>();
    eng::Ref<FiftyEightySalePanel> self(this);
    if (ui->mainPanel && ui->mainPanel->FiftyEightySaleActive()) {
        // Flies in from and out to the HUD button.
        eng::Transform* flying = fiftyEightySalePanel ? fiftyEightySalePanel->GetTransform() : GetTransform();
        // Stops a flight still under way, so that a quick close and reopen does not leave two
        // tweens pulling at the same element.
        eng::Tweens::KillTarget(flying);
        const eng::Vector3 button = ui->mainPanel->fiftyEightySaleBtn
                                        ? ui->mainPanel->fiftyEightySaleBtn->GetTransform()->Position()
                                        : flying->Position();
        const eng::Vector3 centre = GetTransform()->Position();
        // Both ends finish as the standard animation would, so a bought sale's panel goes either way.
        FlyWithButton(flying, button, centre, canvas, b, [self] { self->OutAnimComplete(); },
                      [self] { self->OutAnimComplete(); });
        // The flight bypasses setPanelActive, so the manager's record of open panels is updated by
        // hand.
        ui->panelActive[static_cast<size_t>(panelID)] = b;
        ui->panelState = ui->GetPanelState();
    } else {
        setPanelActive(element, b, panelID);
    }
    if (auto mask = ui->maskPanel()) mask->MASK_PANEL_ACTIVE(b);
    TaskDate* task = TaskDate::GetInstance();
    if (!b) {
        // An expired sale is ended when its panel closes, not while the player is looking at it.
        // The stars return to 0, so the next sale starts with an empty bar.
        if (Timer::fiftyEightySaleTimer > 10800 && task->IsFiftyEightySaleStart()) {
            timerText = "0:00:00";
            if (timerLabel) timerLabel->text = timerText;
            task->IsFiftyEightySaleStart(false);
            task->FiftyEightySaleStarCount(0);
            if (ui->mainPanel) ui->mainPanel->ChangedFiftyEightySaleBtnStatus(false);
        }
        EventQueue::Dequeue();
        return;
    }
    // 14 stars give the plain bundle and 15 the larger one: 150000 coins instead of 100000, x9
    // wild cards and +5 packs instead of x6, and x6 sweepers instead of x4.
    multiple = task->FiftyEightySaleStarCount() < STAR_COUNT_MAX ? 1.f : 1.5f;
    const std::string texts[4] = {
        Model::numberHandle(std::to_string(static_cast<int>(multiple * MONEY_COUNT))),
        "x" + Count(multiple * WILD_COUNT), "x" + Count(multiple * ADD5_COUNT), "x" + Count(multiple * SWEEPER_COUNT)};
    for (size_t i = 0; i < 4; ++i)
        if (awardTexts[i]) awardTexts[i]->text = texts[i];
    UpdateStarCount();
    Timer::FiftyEightySaleTimer();
    if (ps) ps->SetActive(true);
}

void FiftyEightySalePanel::UpdateStarCount() {
    const int count = TaskDate::GetInstance()->FiftyEightySaleStarCount();
    if (starCountText) starCountText->text = std::to_string(count) + "/" + std::to_string(STAR_COUNT_MAX);
    // The bar gets a fraction, so 6 stars give 0.4. Setting it without notification keeps the
    // slider's change handlers from running.
    if (slider) slider->SetValueWithoutNotify(static_cast<float>(count) / 15.f);
}

void FiftyEightySalePanel::NoNet() { NoAdsPanel::GetInstance()->ShowNoNetToPurchase(); }

void FiftyEightySalePanel::BuyBtnClick() {
    TaskDate* task = TaskDate::GetInstance();
    // A second call, such as a repeated purchase callback, pays nothing.
    if (task->IsFiftyEightySale()) return;
    // The flag and the payment go together, so that a quit during the award animation keeps both.
    task->IsFiftyEightySale(true);
    PlayerInfo* player = PlayerInfo::GetInstance();
    // The routine runs on the player, not on this panel, because the panel is destroyed once it
    // has closed. The amounts use multiple as set at the last opening, so they match the texts
    // shown.
    player->StartRoutine(player->GetMoney(static_cast<int>(multiple * MONEY_COUNT), player->Money(), true, true, false,
                                          0, false));
    player->CardSweeperCount(player->CardSweeperCount() + static_cast<int>(multiple * SWEEPER_COUNT));
    player->WildCardCount(player->WildCardCount() + static_cast<int>(multiple * WILD_COUNT));
    player->Add5Count(player->Add5Count() + static_cast<int>(multiple * ADD5_COUNT));
    if (buyBtn) buyBtn->interactable = false;

    auto ui = MyUIManager::GetInstance();
    const eng::Vector3 target = ui->playPanel && ui->playPanel->moneyImage
                                    ? ui->playPanel->moneyImage->GetTransform()->Position()
                                    : GetTransform()->Position();
    // The pictures travel for 1.5 seconds and fade over the last 0.2 of them, from 1.3 to 1.5,
    // while the texts are gone after 0.5. Missing pictures or texts are skipped.
    eng::Sequence seq = eng::Tweens::NewSequence();
    for (size_t i = 0; i < 4; ++i) {
        if (awardImages[i]) {
            seq.Insert(0, eng::Tweens::Move(awardImages[i]->GetTransform(), target, 1.5f));
            seq.Insert(1.3f, eng::Tweens::Fade(awardImages[i], 0, 0.2f));
        }
        if (awardTexts[i]) seq.Insert(0, eng::Tweens::Fade(awardTexts[i], 0, 0.5f));
    }
    eng::Ref<FiftyEightySalePanel> self(this);
    seq.OnComplete([self] {
        // The panel may have been destroyed while the sequence was running.
        if (!self) return;
        self->FiftyEightySalePanelActive(false);
        // Done after the close has begun, so that the panel can still fly to the button's place.
        if (auto hub = MyUIManager::GetInstance()->mainPanel) hub->ChangedFiftyEightySaleBtnStatus(false);
    });
}

// A bought sale is not offered again, so its panel is destroyed here, after the animation, and not
// in the purchase handler.
void FiftyEightySalePanel::OutAnimComplete() {
    if (TaskDate::GetInstance()->IsFiftyEightySale()) {
        eng::Destroy(GetGameObject());
        return;
    }
    if (ps) ps->SetActive(false);
}

}  // namespace game
