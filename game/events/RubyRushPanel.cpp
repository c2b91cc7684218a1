/*
 * Shows the running tournament: the board, the win streak, the stage bar and the time left.
 * Opening it draws everything once, and after that only the timer text is refreshed. A stage
 * reward still pending is kept hidden while the popup opens, then paid and animated by GetReward
 * once ShowAnimComplete reports the end of the opening.
 */
#include "game/events/RubyRushPanel.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/text/Format.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/events/RubyRushBoard.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MyUIManager.h"
#include "game/ui/TopCanvas.h"

namespace game {

namespace {

std::string L(const std::string& key) { return LocalizationManager::GetInstance()->GetValue(key); }

void Block(bool on) {
    if (TopCanvas::Instance) TopCanvas::Instance->ActiveMask(on);
}

// What a stage pays, at once and saved.
void PayStage(int stage) {
    PlayerInfo* player = PlayerInfo::GetInstance();
    switch (stage) {
        case 1:
            player->Add5Count(player->Add5Count() + 1);
            player->RevokeCount(player->RevokeCount() + 3);
            break;
        case 2:
            player->Add5Count(player->Add5Count() + 3);
            player->WildCardCount(player->WildCardCount() + 1);
            break;
        case 3:
            player->Add5Count(player->Add5Count() + 5);
            // Credited and saved now; the count-up on the hub ends with the mark's flight.
            player->StartRoutine(player->GetMoney(20000, player->Money(), true, true, false, 2.3f, false));
            break;
        default: break;
    }
}

}  // namespace

float RubyRushPanel::StageFill(int g) {
    // The fill runs in three stretches and jumps at each stage: just under 600 gems it is near
    // 0.18, and at 600 it is 0.27. Within a stretch it is linear, so 900 gems give 0.27 + 0.29 ×
    // 300 / 600 = 0.415.
    if (g < 600) return 0.18f * static_cast<float>(g) / 600.f;
    if (g < 1200) return 0.27f + 0.29f * static_cast<float>(g - 600) / 600.f;
    if (g < 1800) return 0.65f + 0.28f * static_cast<float>(g - 1200) / 600.f;
    return 1.f;
}

float RubyRushPanel::MarkAlpha(int mark, int gems, int pending) {
    // Marks run opposite to stages: mark 0 is stage 3 at 1800 gems and mark 2 is stage 1 at 600.
    // With 1250 gems and stage 2 pending, mark 2 shows, while mark 1 stays hidden for GetReward to
    // fade in and mark 0 isn't reached.
    const int stage = 3 - mark;
    return gems >= 600 * stage && pending != stage ? 1.f : 0.f;
}

void RubyRushPanel::PANEL_ACTIVE_Show() {
    if (titleText) titleText->text = L("RUBY RUSH");
    if (seasonText) seasonText->text = eng::text::Format(L("{0} Season {1}"), RubyRush::Year(), RubyRush::Season());
    if (timeText) timeText->text = RubyRush::TimerStr();
    timer = 0;
    const int streak = RubyRush::winningStreak;
    // The fill covers the steps between the five streak lights, so streak 1 gives 0, streak 3
    // gives 0.5 and streak 5 gives 1.
    if (winSteakIm) winSteakIm->SetFillAmount(std::max(0, streak - 1) * 0.25f);
    for (size_t i = 0; i < winSteakGos.size(); ++i)
        if (winSteakGos[i]) winSteakGos[i]->SetActive(static_cast<int>(i) < streak);
    RubyRush::GetRankNew(rank, playerIndex);
    RubyRushBoard::Fill({nameTexts, gemTexts, playerIms, playerSp, nameTextColors}, rank, playerIndex, 0);
    const auto extent = RubyRushBoard::Measure(rankScrollRect.Get());
    // All 30 places are in this list, so place index 14 is centred at 14.5 rows from the top.
    RubyRushBoard::Place(rankScrollRect.Get(),
                         RubyRushBoard::Fraction(extent, static_cast<float>(playerIndex) + 0.5f, 30.f));
    const int g = RubyRush::gems;
    if (rewardProgressIm) rewardProgressIm->SetFillAmount(StageFill(g));
    for (size_t m = 0; m < rewardCgs.size() && m < 3; ++m)
        if (rewardCgs[m]) rewardCgs[m]->alpha = MarkAlpha(static_cast<int>(m), g, RubyRush::stageReward);
    if (rankScrollRect) rankScrollRect->SetEnabled(false);
    OpenPopup();
}

void RubyRushPanel::ShowAnimComplete() {
    // If the popup was closed while still opening, the pending stage stays marked and is paid at a
    // later showing.
    if (!isActiving) return;
    if (rankScrollRect) rankScrollRect->SetEnabled(true);
    if (RubyRush::stageReward > 0) GetReward();
}

void RubyRushPanel::GetReward() {
    const int stage = RubyRush::stageReward;
    if (stage < 1 || stage > 3) return;
    // Paid before anything moves, so a quit during the flight keeps it.
    RubyRush::stageReward = 0;
    PayStage(stage);
    const size_t m = static_cast<size_t>(3 - stage);
    // The reward is already paid here, so an unbound mark only skips the flight.
    if (m >= rewardCgs.size() || !rewardCgs[m]) return;
    // Input stays blocked until the sequence completes and lifts the mask.
    Block(true);
    eng::Ref<eng::CanvasGroup> mark = rewardCgs[m];
    eng::GameObject* markGo = mark->GetGameObject();
    // A copy makes the flight, so the real mark can stay in its place and fade in during the first
    // second.
    auto copyGo = eng::Instantiate(markGo, markGo->GetTransform()->Parent(), false);
    copyGo->GetTransform()->SetLocalPosition(markGo->GetTransform()->LocalPosition());
    if (auto bg = copyGo->GetComponent<eng::Image>()) bg->SetEnabled(false);
    auto copy = copyGo->GetComponent<eng::CanvasGroup>();
    if (copy) copy->alpha = 1;
    auto seq = eng::Tweens::NewSequence();
    seq.SetId(eng::TweenId(this));
    seq.Insert(0, eng::Tweens::Fade(mark, 1.f, 1.f));
    auto ui = MyUIManager::GetInstance();
    eng::Transform* flying = copyGo->GetTransform();
    // Without the hub's money button the copy's target is its own position, so it fades where it
    // stands.
    eng::Vector3 to = flying->Position();
    if (ui && ui->mainPanel && ui->mainPanel->addMoneyBtn) to = ui->mainPanel->addMoneyBtn->GetTransform()->Position();
    // The flight ends at 1.1 + 1.2 = 2.3 seconds, the same as the delay given to the stage 3
    // coins, and the copy's fade from 2.1 ends with it.
    seq.Insert(1.1f, eng::Tweens::Move(flying, to, 1.2f));
    if (copy) seq.Insert(2.1f, eng::Tweens::Fade(copy, 0.f, 0.2f));
    eng::Ref<eng::GameObject> held = copyGo;
    seq.OnComplete([held] {
        if (held) eng::Destroy(held.Get());
        Block(false);
    });
}

void RubyRushPanel::PANEL_ACTIVE_Hide() {
    // Turned off before closing, so the list can't be dragged while the popup goes away.
    if (rankScrollRect) rankScrollRect->SetEnabled(false);
    ClosePopup();
}

void RubyRushPanel::Update() {
    if (!isActiving) return;
    timer += eng::Time::DeltaTime();
    if (timer < 1.f) return;
    // Keeps the part beyond the full second for the next count.
    timer -= 1.f;
    if (timeText) timeText->text = RubyRush::TimerStr();
}

}  // namespace game
