/*
 * Runs the join popup as one step of the popup queue. Showing it fills the texts once; after that
 * a one-second tick picks the button and the join line from the season's state. Closing it hands
 * the queue on, either to the leaderboard or to the next popup.
 */
#include "game/events/RubyRushUpcomingPanel.h"

#include "engine/core/Time.h"
#include "engine/text/Format.h"
#include "engine/time/Clock.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/events/RubyRush.h"
#include "game/events/RubyRushPanel.h"
#include "game/ui/EventQueue.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MaskPanel.h"
#include "game/ui/MyUIManager.h"

namespace game {

namespace {
std::string L(const std::string& key) { return LocalizationManager::GetInstance()->GetValue(key); }
}  // namespace

void RubyRushUpcomingPanel::PANEL_ACTIVE_Show() {
    if (titleText) titleText->text = L("RUBY RUSH");
    if (seasonText) seasonText->text = eng::text::Format(L("{0} Season {1}"), RubyRush::Year(), RubyRush::Season());
    OpenPopup();
    t = 0;
    // Called at once, so the buttons are right before the first one-second tick.
    UpdateState();
}

// The season can start while the popup is open; the next tick then swaps the buttons.
void RubyRushUpcomingPanel::UpdateState() {
    const bool running = RubyRush::Time2State() == RubyRush::State::Runing;
    if (joinBtn) joinBtn->GetGameObject()->SetActive(running);
    if (comebackBtn) comebackBtn->GetGameObject()->SetActive(!running);
    if (!joinText) return;
    if (running)
        joinText->text = L("Join now to win rewards!");
    else
        joinText->text = eng::text::Format(L("Starts in {0}h"), (RubyRush::startTime - eng::Clock::Now()).Hours());
}

void RubyRushUpcomingPanel::PANEL_ACTIVE_Hide() {
    // A second tap on a closing popup stops here, so the queue cannot move on twice.
    if (!isActiving) return;
    isActiving = false;
    setPanelActive(GetComponent<eng::PanelAnimation>(), false, panelID);
    auto ui = MyUIManager::GetInstance();
    if (auto mask = ui->maskPanel()) mask->MASK_PANEL_ACTIVE(false);
    RubyRush::OpenStart(true);
    // The leaderboard's close moves the queue on.
    if (RubyRush::Time2State() == RubyRush::State::Runing)
        if (auto board = ui->rubyRushPanel()) {
            board->PANEL_ACTIVE_Show();
            return;
        }
    // Also reached when the season runs but there is no leaderboard, so the queue does not stall.
    EventQueue::Dequeue();
}

void RubyRushUpcomingPanel::Update() {
    if (!isActiving) return;
    t += eng::Time::DeltaTime();
    if (t < 1.f) return;
    // Keeps the remainder: at 1.02 s, 0.02 s counts towards the next tick.
    t -= 1.f;
    UpdateState();
}

}  // namespace game
