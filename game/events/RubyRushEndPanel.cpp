/*
 * Settles a finished season: it ranks the player, shows the result and holds the reward until the
 * player collects it. CollectClick pays and then goes through Hide, which is also the way out
 * without a reward, so both exits start the next season and release the popup queue.
 */
#include "game/events/RubyRushEndPanel.h"

#include "engine/text/Format.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/events/RubyRushBoard.h"
#include "game/services/AnalyticsManager.h"
#include "game/shop/PurchasePanel.h"
#include "game/ui/EventQueue.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MaskPanel.h"
#include "game/ui/MyUIManager.h"

namespace game {

namespace {
std::string L(const std::string& key) { return LocalizationManager::GetInstance()->GetValue(key); }
}  // namespace

void RubyRushEndPanel::PANEL_ACTIVE_Show() {
    if (titleText) titleText->text = L("RUBY RUSH");
    if (seasonText) seasonText->text = eng::text::Format(L("{0} Season {1} Ends"), RubyRush::Year(), RubyRush::Season());
    // Comes first because the reward, the texts and the scroll position below all depend on the
    // place it finds.
    RubyRush::GetRankNew(rank, playerIndex);
    rewardCoin = RubyRush::PlayerIndex2Reward(playerIndex);
    // Shown as written, untranslated.
    if (tipText)
        tipText->text = eng::text::Format(
            "You rank {0} and won {1} coins in RUby RUsh Season {2}! whish you good luck next season!",
            playerIndex + 1, rewardCoin, RubyRush::Season());
    // The top three rows keep their own look.
    RubyRushBoard::Fill({nameTexts, gemTexts, playerIms, playerSp, nameTextColors}, rank, playerIndex, 3);
    const auto extent = RubyRushBoard::Measure(rankScrollRect.Get());
    // The list holds the 27 places below the top three, so place index 3 is its first row, centred
    // at 0.5, and index 10 is centred at 7.5. A top-three player gets the list at its top.
    const float f = playerIndex < 3 ? 0.f
                                    : RubyRushBoard::Fraction(extent, static_cast<float>(playerIndex) - 2.5f, 27.f);
    RubyRushBoard::Place(rankScrollRect.Get(), f);
    if (closeBtn) closeBtn->GetGameObject()->SetActive(rewardCoin == 0);
    if (collectBtn) collectBtn->GetGameObject()->SetActive(rewardCoin != 0);
    // Scrolling stays off until ShowAnimComplete, so a drag can't move the list while the popup
    // opens.
    if (rankScrollRect) rankScrollRect->SetEnabled(false);
    OpenPopup();
}

void RubyRushEndPanel::ShowAnimComplete() {
    if (isActiving && rankScrollRect) rankScrollRect->SetEnabled(true);
}

void RubyRushEndPanel::CollectClick() {
    // Hide clears this flag, so a second click can't pay the reward again.
    if (!isActiving) return;
    PlayerInfo* player = PlayerInfo::GetInstance();
    // Credited and saved at the call; the delay only drives the count-up.
    player->StartRoutine(player->GetMoney(rewardCoin, player->Money(), true, true, false, 1.8f, false));
    if (PurchasePanel* shop = PurchasePanel::GetInstance())
        shop->PurchaseButtonClick(collectBtn ? collectBtn->GetGameObject()->GetComponent<eng::Image>() : eng::Ref<eng::Image>{}, false);
    PANEL_ACTIVE_Hide();
}

void RubyRushEndPanel::PANEL_ACTIVE_Hide() {
    // A repeated close would start another season and take one more entry off the queue.
    if (!isActiving) return;
    if (rankScrollRect) rankScrollRect->SetEnabled(false);
    isActiving = false;
    setPanelActive(GetComponent<eng::PanelAnimation>(), false, panelID);
    if (auto mask = MyUIManager::GetInstance()->maskPanel()) mask->MASK_PANEL_ACTIVE(false);
    AnalyticsManager::GetInstance()->RubyRushEnds(playerIndex + 1);
    // The new season has to exist before the hub button is updated, as the button reflects the
    // current season. The queue moves on last, when the tournament state is settled.
    RubyRush::NewSeason();
    RubyRush::UpdateBtn();
    EventQueue::Dequeue();
}

}  // namespace game
