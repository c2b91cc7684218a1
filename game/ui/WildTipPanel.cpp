/*
 * Fills and shows the wild-card suggestion, then turns the player's answer into a wild play or a
 * stop to further suggestions. Opening binds the toggle, chooses between stock and price and fills
 * the suit slots before the panel appears. Both answers close through PANEL_ACTIVE_Hide but leave
 * different marks in StreakBonus: use clears the count of unused tips, closing raises it and
 * clears canShowWildTip.
 */
#include "game/ui/WildTipPanel.h"

#include <string>

#include "game/core/data/PlayerInfo.h"
#include "game/play/board/Model.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/rules/StreakBonus.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MaskPanel.h"
#include "game/ui/MyUIManager.h"
#include "game/ui/PlayPanel.h"

namespace game {

namespace {

void Mask(bool on) {
    if (auto mask = MyUIManager::GetInstance()->maskPanel()) mask->MASK_PANEL_ACTIVE(on);
}

void SuitPicture(const eng::Ref<eng::Image>& image, int suit) {
    if (!image) return;
    auto& atlas = Model::GetInstance()->atlasPlayPanelUI;
    const std::string name = std::string(StreakBonus::kSuitSprite) + std::to_string(suit);
    // Without the atlas or the named sprite the slot keeps its present picture.
    if (atlas && atlas->Has(name)) image->sprite = atlas->GetSprite(name);
}

}  // namespace

void WildTipPanel::Awake() {
    if (!uiElement) uiElement = GetComponent<eng::PanelAnimation>();
}

void WildTipPanel::BindToggle() {
    if (toggle && !toggleBound) {
        toggleBound = true;
        // The saved setting means "show" and the toggle means "do not show", hence the negation.
        // It is set without notifying and before the handler is added, so opening the panel saves
        // nothing.
        toggle->SetIsOnWithoutNotify(!PlayerInfo::GetInstance()->ShowWildTip());
        eng::Ref<WildTipPanel> self(this);
        toggle->onValueChanged.Add([self](bool on) {
            if (self) self->ToggleChanged(on);
        });
    }
}

void WildTipPanel::PANEL_ACTIVE_Show(const std::vector<int>& wildHit) {
    BindToggle();
    tipShow = true;
    PlayerInfo* player = PlayerInfo::GetInstance();
    StreakBonus* streak = LevelManager::getinstance()->streakBonus.Get();
    const int owned = player->WildCardCount();
    if (coinText && streak) coinText->text = Model::numberHandle(std::to_string(streak->WildCardPriceJudge()));
    if (countText) countText->text = std::to_string(owned);
    if (countGroup) countGroup->SetActive(owned != 0);
    if (coinGroup) coinGroup->SetActive(owned == 0);
    if (StreakQuesrtext) StreakQuesrtext->Key("STREAK QUEST");
    // Hits fill the first slots and wildHit the rest. Four hits and two wildHit suits show six
    // slots: 0 to 3 with the marker visible, 4 and 5 taking wildHit[0] and wildHit[1] with it
    // hidden. Without a streak hits is 0, so the list is not read below.
    const int hits = streak ? streak->hitsSuitList->Count() : 0;
    const int shown = hits + static_cast<int>(wildHit.size());
    for (int i = 0; i < kSlots; ++i) {
        if (!hitGos[i]) continue;
        hitGos[i]->SetActive(i < shown);
        if (i >= shown) continue;
        SuitPicture(hitSuitIms[i], i < hits ? (*streak->hitsSuitList)[i] : wildHit[i - hits]);
        if (hitCgs[i]) hitCgs[i]->alpha = i < hits ? 1.f : 0.f;
    }
    isActiving = true;
    setPanelActive(uiElement, true, panelID);
    Mask(true);
}

void WildTipPanel::PANEL_ACTIVE_Hide() {
    isActiving = false;
    setPanelActive(uiElement, false, panelID);
    Mask(false);
}

void WildTipPanel::UseWild() {
    // Only use clears tipShow; closing leaves it set.
    tipShow = false;
    if (StreakBonus* streak = LevelManager::getinstance()->streakBonus.Get()) streak->wildTipNotUse = 0;
    // The suggestion and its mask go away before the wild button's own path runs.
    PANEL_ACTIVE_Hide();
    PlayPanel::GetInstance()->WildBtnClick();
}

void WildTipPanel::CloseBtnClick() {
    if (StreakBonus* streak = LevelManager::getinstance()->streakBonus.Get()) {
        streak->wildTipNotUse += 1;
        streak->canShowWildTip = false;
    }
    PANEL_ACTIVE_Hide();
}

void WildTipPanel::ToggleChanged(bool on) { PlayerInfo::GetInstance()->ShowWildTip(!on); }

void WildTipPanel::VisitRefs(eng::RefVisitor& v) {
    v(uiElement);
    v(useBtn);
    v(closeBtn);
    v(toggle);
    for (int i = 0; i < kSlots; ++i) {
        v(hitGos[i]);
        v(hitSuitIms[i]);
        v(hitCgs[i]);
    }
    v(StreakQuesrtext);
    v(countGroup);
    v(coinGroup);
    v(countText);
    v(coinText);
}

}  // namespace game
