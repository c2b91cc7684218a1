/*
 * Spends stored items or coins on in-level help, marks map levels with tokens, and places the wild
 * cards that fall in before play. The in-level aids take the player's balance from PlayerInfo,
 * pay, and then have Model make the cards. Tokens depend on timerPlusLevelIndex, which Awake fills
 * through GetConfig and in which a level's position doubles as the token's id. The pre-level
 * boosters share the isUseDaoJu flags of LevelManager: a later booster returns at once while an
 * earlier one is pending, and CardAnimCtrl plays the effects.
 */
#include "game/play/rules/PropCtrl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/time/Clock.h"
#include "game/animation/CardAnimCtrl.h"
#include "game/core/configs.h"
#include "game/core/data/PlayerInfo.h"
#include "game/events/MissionManager.h"
#include "game/farm/CropAwardType.h"
#include "game/farm/CropManager.h"
#include "game/farm/TimerPlus.h"
#include "game/play/board/Card.h"
#include "game/play/board/CardType.h"
#include "game/play/board/Model.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/map/Level.h"
#include "game/play/rules/CardCtrl.h"
#include "game/play/rules/CordLock.h"
#include "game/play/rules/StreakBonus.h"
#include "game/services/ANAManager.h"
#include "game/shop/ADPanel.h"
#include "game/shop/FirstPurPanel.h"
#include "game/shop/PurchasePanel.h"
#include "game/ui/FlowPanels.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MyUIManager.h"
#include "game/ui/PlayPanel.h"

namespace game {

PropCtrl* PropCtrl::GetInstance() {
    if (!instance) instance = eng::GameObject::Create("PropCtrl")->AddComponent<PropCtrl>();
    return instance.Get();
}

void PropCtrl::Awake() {
    instance = this;
    if (!preTimerPlus) preTimerPlus = TimerPlus::MakeTemplate(GetGameObject());
    GetConfig();
}

void PropCtrl::OnDestroy() {
    if (instance == this) instance.Reset();
}

// Entry i belongs to crop i, and the list is cleared first so that a second call does not double
// it. Harvest levels 10, 25 and 40 give the entries 11 and 26; the last crop adds none.
void PropCtrl::GetConfig() {
    timerPlusLevelIndex.Clear();
    const auto& keys = configs::cropConfig.CropKeys;
    for (int i = 0; i + 1 < keys.Count(); ++i) timerPlusLevelIndex.Add(keys[i].harvestLevel + 1);
}

// ---- In-level aids ----

void PropCtrl::AddCard(int count) {
    eng::Log::Info("PropCtrl::AddCard(" + std::to_string(count) + ")");
    // Stock cards exist only on the play screen.
    if (!PlayPanel::GetInstance()->handCardField) return;
    LevelManager* levels = LevelManager::getinstance();
    Model* model = Model::GetInstance();
    PlayerInfo* player = PlayerInfo::GetInstance();
    if (count == 3 || count == 5) {
        if (count == 5) {
            // A stored pack is used up before any coins are. Only the coin purchase raises
            // add5times, and three cards cost nothing.
            if (player->Add5Count() <= 0) {
                StreakBonus* streak = levels->streakBonus.Get();
                if (streak) {
                    player->ChangeMoneyInUI(player->Money() - streak->add5Price);
                    ++streak->add5times;
                }
            } else {
                player->Add5Count(player->Add5Count() - 1);
            }
        }
        // Each card is placed after the one before, so its rise is 0.15 s
        // shorter: the cards arrive in turn.
        const int last = model->handCardList.Count() + count;
        for (int i = 0; i < count; ++i) model->GenerateHandCard(CardType::NormalCard, 0, 0, 2, last);
    }
    // This runs for any count once the play screen is up, even one that added no cards.
    levels->InitRevokeStack();
}

void PropCtrl::AddWildCard() {
    PlayerInfo* player = PlayerInfo::GetInstance();
    StreakBonus* streak = LevelManager::getinstance()->streakBonus.Get();
    if (!streak) return;
    PlayPanel* panel = PlayPanel::GetInstance();
    // The offer opens only when there is neither a stored wild card nor enough coins, and it
    // returns before anything is charged. A stored card is enough whatever the balance.
    if (player->Money() < streak->WildCardPriceJudge() && player->WildCardCount() == 0) {
        PurchasePanel::from = 4;
        FirstPurPanel::firPurFrom = FirPurFrom::Wild;
        if (player->IOSCA22300() || player->Google_CA_GB_22600())
            PropSalePanel::Get()->PANEL_ACTIVE_Show(CropAwardType::wild);
        else
            PurchasePanel::ShowPanel();
        return;
    }
    ANAManager::GetInstance()->PlayNativeCtrlAudio(12);
    const int price = streak->WildCardPriceJudge();
    panel->wildCardPriceText = Model::numberHandle(std::to_string(price));

    if (player->WildCardCount() == 0) {
        player->ChangeMoneyInUI(player->Money() - price);
    } else {
        player->WildCardCount(player->WildCardCount() - 1);
        // Using up the last stored card turns on the money image, since the next wild card has to
        // be paid for in coins.
        if (player->WildCardCount() == 0 && panel->wildCardMoneyImage) panel->wildCardMoneyImage->SetActive(true);
    }

    Model* model = Model::GetInstance();
    Card* wild = model->GenerateHandCard(CardType::WildCard, 100, 0, 4, 0);
    eng::Ref<Card> ref(wild);
    // Taking the card out and putting it back at index 0 leaves it at the front of handCardList
    // before RemoveCard plays it from there.
    model->handCardList.Remove(ref);
    model->handCardList.Insert(0, ref);
    CardCtrl::GetInstance()->RemoveCard(wild, true);
    model->ClearRemoveCard();
    ++player->levelFlurry.wild;
}

// ---- Timer-plus tokens ----

void PropCtrl::GenerateTimerPlus(Level* level) {
    if (!level) return;
    const int at = timerPlusLevelIndex.IndexOf(level->levelId);
    if (at < 0) return;
    // The old token goes before SetTimerPlus looks at the used list, so a level whose token has
    // been used ends up with none. A level that is not in the list keeps its prop untouched.
    if (level->prop) {
        eng::Destroy(level->prop);
        level->prop.Reset();
    }
    SetTimerPlus(at, level);
}

void PropCtrl::SetTimerPlus(int id, Level* level) {
    if (!level) return;
    const auto& used = PlayerInfo::GetInstance()->IsUseTimerPlusList();
    // An id outside the used list counts as unused and still gets a token.
    if (id >= 0 && id < used.Count() && used[id]) return;
    eng::GameObject* button = level->GetGameObject();
    eng::Ref<eng::GameObject> token =
        preTimerPlus ? eng::Instantiate(preTimerPlus, button) : eng::GameObject::Create("TimerPlus", button);
    token->SetActive(true);
    eng::Ref<TimerPlus> plus = token->GetComponent<TimerPlus>();
    if (!plus) plus = token->AddComponent<TimerPlus>();
    plus->id = id;
    plus->levelIndex = level->levelId;
    level->prop = token;
}

// ---- Harvest speed-up and ticket discount ----

void PropCtrl::HarvestSpeedUp() {
    PlayerInfo::GetInstance()->DaoJuHarvestSpeedUpTime(eng::Clock::Now());
    CropManager::GetInstance()->isHalfTime = true;
    if (auto ui = MyUIManager::GetInstance(); ui && ui->mainPanel) {
        if (ui->mainPanel->harvestShalou) ui->mainPanel->harvestShalou->SetActive(false);
        if (ui->mainPanel->harvestDoubleImage) ui->mainPanel->harvestDoubleImage->SetActive(true);
    }
}

bool PropCtrl::IsDaoJuHarvestSpeedUp() {
    const int64_t t =
        MissionManager::TotalSecondDifference(PlayerInfo::GetInstance()->DaoJuHarvestSpeedUpTime(), eng::Clock::Now());
    // The speed-up counts as running from 1 to 7199 seconds after its stored start; at 7200
    // seconds, two hours, it is over. The member keeps the answer of the latest call.
    isDaoJuHarvestSpeedUp = t >= 1 && t <= 7199;
    return isDaoJuHarvestSpeedUp;
}

void PropCtrl::Discount20Min() {
    // A new discount, or a running one starts its 20 minutes again.
    ADPanel::OpenDaoJuDiscount();
}

// ---- Pre-level boosters ----
// They run in the order wild fall, card sweeper, card slot; each starts only
// when those before it are done, and the last one's end draws the first card.

void PropCtrl::UseWildDaoJu() {
    ++wildFallUses;
    Model* model = Model::GetInstance();
    CardAnimCtrl::WildPick pick = CardAnimCtrl::GetWildUpCard();
    // The three lists stay in step: entry i of each belongs to the same wild card. An entry in
    // downs is null when no under card was found.
    eng::List<eng::Ref<Card>> wilds, ups, downs;
    for (int i = 0; i < pick.cards.Count(); ++i) {
        eng::Ref<Card> up = pick.cards[i];
        const int value = pick.values[i];
        Card* wild = model->GenerateCard(CardType::WildCard, up->listID);
        wild->rank = 100;
        wild->suit = 0;
        wild->SetTokenFactor(TokenFactor::Covered);
        eng::Ref<Card> under;
        float rotate = up->rotate;
        int x = up->x, y = up->y;
        // The sign of value says where the under card comes from. A negative one picks at random
        // among the first cards of downCardList: -3 with two cards there chooses between those
        // two. A positive one is a table position counted from 1, so 5 means tableCard[4]. Zero,
        // or a position past the end, leaves no under card.
        if (value < 0 && !up->downCardList.Empty()) {
            under = up->downCardList[eng::Random::Range(0, std::min(-value, up->downCardList.Count()))];
        } else if (value > 0 && value - 1 < model->tableCard.Count()) {
            under = model->tableCard[value - 1];
        }
        if (under) {
            // The wild card lies halfway between the two cards, with fractions cut toward zero: x
            // values 100 and 51 give 75. The angle is averaged only for an under card from
            // downCardList; otherwise the up card's angle stays.
            if (value < 0) rotate = std::trunc((up->rotate + under->rotate) * 0.5f);
            x = static_cast<int>(std::trunc((up->x + under->x) * 0.5f));
            y = static_cast<int>(std::trunc((up->y + under->y) * 0.5f));
        } else {
            const eng::Vector2 off = CardAnimCtrl::WildFallOffset(
                Model::GetABSAngle({0, 0}, {static_cast<float>(up->x), static_cast<float>(up->y)}));
            x = static_cast<int>(std::trunc(static_cast<float>(up->x) + off.x));
            y = static_cast<int>(std::trunc(static_cast<float>(up->y) + off.y));
        }
        wild->rotate = rotate;
        wild->x = x;
        wild->y = y;
        // Zero width and height keep the card from being seen until something scales it up.
        wild->GetTransform()->SetLocalScale({0, 0, 1});
        wilds.Add(wild);
        ups.Add(up);
        downs.Add(under);
    }

    // Each wild card lies in the drawing order just above its under card, or
    // just below its up card; never between the two cards of a rope.
    auto tied = [](const eng::Ref<Card>& a, const eng::Ref<Card>& b) {
        return a && b && a->cordLock && a->cordLock->OtherCard() == b.Get();
    };
    CardList& table = model->tableCard;
    for (int i = 0; i < wilds.Count(); ++i) {
        eng::Ref<Card> wild = wilds[i];
        // The wild card leaves the table first, so the positions looked up below do not count it.
        // With the under card at 4 it goes in at 5; if the card at 5 is roped to the one at 4, it
        // goes in at 6 and the card at 5 becomes the under card.
        table.Remove(wild);
        int at;
        if (downs[i] && table.Contains(downs[i])) {
            at = table.IndexOf(downs[i]) + 1;
            while (at < table.Count() && tied(table[at - 1], table[at])) {
                downs[i] = table[at];
                ++at;
            }
        } else {
            // Inserting at the up card's own position pushes that card one place up, which leaves
            // the wild card just below it. An up card missing from the table gives position 0.
            at = std::max(0, table.IndexOf(ups[i]));
            while (at > 0 && tied(table[at], table[at - 1])) {
                --at;
                ups[i] = table[at];
            }
        }
        table.Insert(at, wild);
        // A replaced up card may lie in another board list: the wild card follows it.
        const int list = ups[i]->listID;
        if (list != wild->listID && list >= 0 && list < model->board.Count() && wild->listID >= 0 &&
            wild->listID < model->board.Count()) {
            model->board[wild->listID]->Remove(wild);
            if (!model->board[list]->Contains(wild)) model->board[list]->Add(wild);
            wild->listID = list;
        }
    }
    CardAnimCtrl::GetInstance()->InsertWildCardAnim(wilds, ups, downs);
}

void PropCtrl::UseCardSweeper() {
    LevelManager* levels = LevelManager::getinstance();
    if (levels->isUseDaoJu[1]) return;  // the wild fall's end starts it
    ++cardSweeperUses;
    CardAnimCtrl::GetInstance()->CardSweeperDownAnim();
}

void PropCtrl::UseCardSlot() {
    LevelManager* levels = LevelManager::getinstance();
    // Entry 0 stands for the sweeper and entry 1 for the wild fall. The use is counted only past
    // this check, so a call that has to wait adds nothing.
    if (levels->isUseDaoJu[0] || levels->isUseDaoJu[1]) return;  // the pending one's end starts it
    ++cardSlotUses;
    CardAnimCtrl::GetInstance()->ShowCardSlotAnim();
}

}  // namespace game
