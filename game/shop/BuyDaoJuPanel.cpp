/*
 * Sells a single booster for coins and returns the player to the level entry dialog. The opener
 * sets `type` first and then shows the panel, which looks up picture and texts in a small table
 * and works out the price. That price is kept for the buy press, so the player is charged from the
 * same value the label was made from. A purchase adds one to the stock, takes the coins, reopens
 * the entry dialog and presses the booster's toggle there.
 */
#include "game/shop/BuyDaoJuPanel.h"

#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/localization/LocalizationText.h"
#include "game/play/rules/StreakBonus.h"
#include "game/shop/PurchasePanel.h"
#include "game/ui/DaoJu.h"
#include "game/ui/EntrancePanel.h"
#include "game/ui/EntranceSprites.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MaskPanel.h"
#include "game/ui/MyUIManager.h"

namespace game {

namespace {

eng::Ref<BuyDaoJuPanel> instance;

struct Booster {
    DaoJuType type;
    const char* picture;
    const char* titleKey;
    const char* contentKey;
};
constexpr Booster kBoosters[3] = {
    {DaoJuType::cardswiper, "风车牌道具", "Card Sweeper", "Card Sweeper简介"},
    {DaoJuType::wildfall, "桌⾯面Wild牌道具", "Wild Fall", "Wild Fall简介"},
    {DaoJuType::cardslot, "手牌框道具", "Card Slot", "Card Slot简介"},
};

const Booster* Find(DaoJuType type) {
    for (const Booster& b : kBoosters)
        if (b.type == type) return &b;
    return nullptr;
}

// With a localization component the key goes to that component; without one the key itself is
// shown as the text.
void SetKey(const eng::Ref<eng::Text>& text, const char* key) {
    if (!text) return;
    if (auto loc = text->GetGameObject()->GetComponent<LocalizationText>()) loc->Key(key);
    else text->text = key;
}

}  // namespace

BuyDaoJuPanel* BuyDaoJuPanel::GetInstance() {
    if (!instance) instance = MyUIManager::GetInstance()->GetPanel<BuyDaoJuPanel>();
    // Without a template (a bare test world) the dialog is a plain component.
    if (!instance) instance = eng::GameObject::Create("BuyDaoJuPanel")->AddComponent<BuyDaoJuPanel>();
    return instance.Get();
}

void BuyDaoJuPanel::Awake() {
    instance = this;
    if (!uiElement) uiElement = GetComponent<eng::PanelAnimation>();
}

void BuyDaoJuPanel::OnDestroy() {
    // Clears the slot only if it still points here, so a newer dialog that replaced this one in
    // Awake is kept.
    if (instance == this) instance.Reset();
}

void BuyDaoJuPanel::BUYDAOJU_PANEL_ACTIVE(bool show) {
    isShowing = isActiving = show;
    setPanelActive(uiElement, show, panelID);
    if (auto mask = MyUIManager::GetInstance()->maskPanel()) mask->MASK_PANEL_ACTIVE(show);
    // Hiding needs no contents; type and price keep their last values.
    if (!show) return;
    if (const Booster* b = Find(type)) {
        if (daoJu) daoJu->sprite = EntranceSprite(b->picture);
        SetKey(title, b->titleKey);
        SetKey(content, b->contentKey);
    }
    // Worked out again on each show, because it depends on the number of opened levels as well as
    // on the booster.
    price = StreakBonus::TicketPriceJudgeTemp(LevelDate::GetInstance()->OpenLevelCount()) * DaoJu::PriceFactor(type);
    if (priceText) priceText->text = DaoJu::PriceString(price);
}

void BuyDaoJuPanel::Hide() { BUYDAOJU_PANEL_ACTIVE(false); }

void BuyDaoJuPanel::BuyBtnClick() {
    PlayerInfo* player = PlayerInfo::GetInstance();
    // The fraction is cut off, so 150.75 becomes 150. The same whole number is used for the check
    // and for the charge.
    const int coins = static_cast<int>(price);
    if (player->Money() < coins) {
        PurchasePanel::ShowPanel();
        return;
    }
    switch (type) {
        case DaoJuType::cardswiper: player->CardSweeperCount(player->CardSweeperCount() + 1); break;
        case DaoJuType::wildfall: player->WildFallCount(player->WildFallCount() + 1); break;
        case DaoJuType::cardslot: player->CardSlotCount(player->CardSlotCount() + 1); break;
        // Returns before any coins are taken, so a type this dialog does not sell costs nothing.
        default: return;
    }
    player->Money(player->Money() - coins);
    // Comes before the toggle press, so the entry dialog is already open again when its toggle
    // reacts.
    CloseBtnClick();
    // The toggle selects the booster now that it is in stock.
    EntrancePanel* entry = EntrancePanel::GetInstance();
    // The toggles are ordered by type, starting at type value 1 in slot 0. A value of 0 would wrap
    // to a huge index and fail the bounds test below.
    const size_t index = static_cast<size_t>(type) - 1;
    if (index < entry->daoJus.size() && entry->daoJus[index]) entry->daoJus[index]->BtnClick();
}

void BuyDaoJuPanel::CloseBtnClick() {
    Hide();
    EntrancePanel::GetInstance()->ENTRANCE_PANEL_ACTIVE(true);
}

}  // namespace game
