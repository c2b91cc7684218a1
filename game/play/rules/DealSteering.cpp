// The deal steering's value and its direct uses: the steering value, steered
// draws, the first stock card, the match profile of a level, the +5 tutorial
// card and the same-colour chain of the wild-card tip.
#include <algorithm>

#include "engine/math/Random.h"
#include "game/animation/InterfaceCtrl.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/play/board/Card.h"
#include "game/play/board/CardType.h"
#include "game/play/board/MatchRule.h"
#include "game/play/board/Model.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/rules/CardCtrl.h"
#include "game/play/rules/CordLock.h"
#include "game/play/rules/Frame.h"
#include "game/ui/PlayPanel.h"

namespace game {

namespace {

bool HasIceLeft(const Card& c) { return c.type == CardType::IceCard && c.iceCount > 0; }
bool MirrorStands(const Card& c) { return c.type == CardType::MirrorCard && c.mirror; }

// Wraps a rank by one turn of the deck: 14 is 1, 15 is 2, 0 is 13, -1 is 12.
int WrapRank(int r) { return ((r - 1) % 13 + 13) % 13 + 1; }

// A rank or suit enters once, so the later random draw does not favour one that several table
// cards ask for.
void AddOnce(std::vector<int>& list, int v) {
    if (std::find(list.begin(), list.end(), v) == list.end()) list.push_back(v);
}

bool InPool(int v) { return v >= 0 && v < 52; }

// The card's value goes back to the pool (only values 0..51 live there).
void ReturnValue(Model& model, const Card& c) {
    // The value is read off the card, so this has to run before suit and rank change, and
    // TakeValue after.
    const int v = Card::ValueOf(c.suit, c.rank);
    if (InPool(v)) model.PushCardValue(v);
}

void TakeValue(Model& model, const Card& c) {
    const int v = Card::ValueOf(c.suit, c.rank);
    if (InPool(v)) model.RemoveCardValue(v);
}

}  // namespace

bool MyGameManager::IsSteeringCandidate(const Card& c) {
    if (c.tokenFactor != TokenFactor::Free || c.isHide) return false;
    if (c.listID != InterfaceCtrl::GetInstance()->currentListID) return false;
    if (MirrorStands(c)) return false;
    // A tied card needs a partner that is free and shown too. While the card itself has ice left,
    // a play only takes a layer, so the partner's ice or mirror does not matter yet; after that
    // the two are played together and either would block the pair.
    if (c.cordLock) {
        if (const Card* partner = c.cordLock->OtherCard()) {
            if (partner->tokenFactor != TokenFactor::Free || partner->isHide) return false;
            if (!HasIceLeft(c) && (HasIceLeft(*partner) || MirrorStands(*partner))) return false;
        }
    }
    return true;
}

void MyGameManager::GetCanRemoveRankList() {
    // Cheat and Add5CardTipsHandle draw from these two lists, so they call this first to refill
    // them from the present table. A card that counts as a colour adds its suit and no rank.
    tempList.clear();
    tempSuitList.clear();
    for (const auto& ref : Model::GetInstance()->tableCard) {
        const Card* c = ref.Get();
        if (!c || !IsSteeringCandidate(*c)) continue;
        if (MatchRule::CountsAsColour(*c)) {
            AddOnce(tempSuitList, c->suit);
            continue;
        }
        if (c->type == CardType::NumericalCard) {
            // The ranks next to the value it shows after its next step.
            const bool rising = c->frame ? c->frame->isRising : c->suit % 2 == 1;
            AddOnce(tempList, WrapRank(rising ? c->rank + 2 : c->rank));
            AddOnce(tempList, WrapRank(rising ? c->rank : c->rank - 2));
        } else {
            AddOnce(tempList, WrapRank(c->rank % 100 + 1));
            AddOnce(tempList, WrapRank(c->rank % 100 - 1));
        }
        if (MatchRule::CountsAsDoubleRank(*c)) {
            // For 607 the lines above added 8 and 6, the neighbours of 7; the lower rank 6 now
            // adds 7 and 5.
            const int lower = c->rank / 100;
            AddOnce(tempList, WrapRank(lower + 1));
            AddOnce(tempList, WrapRank(lower - 1));
        }
    }
}

void MyGameManager::CheatValueHandle() {
    // Works out the chance with which Cheat re-values a card. Outside Gaming the earlier
    // CheatValue, T and H stay as they are.
    if (gameState != GameState::Gaming) return;
    PlayPanel* panel = PlayPanel::GetInstance();
    Model* model = Model::GetInstance();
    panel->UpdateHAndT();
    CheatValue = 0;
    const int tableCount = model->tableCard.Count();
    T = tableCount - panel->specialInTableCardCount;
    H = model->handCardList.Count() + panel->sweeperAndWildInHandCardCount;
    const bool tight = T >= 8 && H <= 5;
    const int p = panel->FlipStack.empty() ? 0 : panel->FlipStack.top();
    // An empty FlipStack counts as 0, and a top above 3 uses the last column.
    const int column = std::clamp(p, 0, 3);
    const bool low = LevelManager::getinstance()->currentLevel <= 60;

    static constexpr float lowLoose[4] = {0.f, 0.1f, 0.3f, 0.4f};
    static constexpr float lowTight[4] = {0.2f, 0.3f, 0.5f, 0.7f};
    static constexpr float highLoose[4] = {0.f, 0.1f, 0.2f, 0.3f};
    static constexpr float highTight[4] = {0.1f, 0.2f, 0.35f, 0.5f};
    const float* table = low ? (tight ? lowTight : lowLoose) : (tight ? highTight : highLoose);
    float value = table[column];
    // Halved before the additions below, which therefore count in full.
    if (tableCount <= 2) value /= 2.f;

    const int bought = panel->A + panel->C;
    // The counts are capped before they are weighted. On a low level with tight set, column 2,
    // bought 4, W 1, Fail 0 and over two table cards, the value is 0.5 + 0.24 + 0.04 = 0.78. The
    // sum itself is not capped and can reach 0.7 + 0.24 + 0.12 + 0.18 = 1.24.
    if (low) {
        value += 0.08f * static_cast<float>(std::min(bought, 3));
        value += 0.04f * static_cast<float>(std::min(panel->W, 3));
        value += 0.06f * static_cast<float>(std::min(panel->Fail, 3));
    } else {
        value += 0.05f * static_cast<float>(std::min(bought, 2));
        value += 0.02f * static_cast<float>(std::min(panel->W, 2));
        value += 0.04f * static_cast<float>(std::min(panel->Fail, 3));
    }
    CheatValue = value;
}

void MyGameManager::Cheat() {
    Model* model = Model::GetInstance();
    if (model->handCardList.Empty() || !model->handCardList[0]) return;
    Card& card = *model->handCardList[0];
    const auto& marks = LevelDate::GetInstance()->levelStarMark;
    // Entry 4 belongs to level 5, as the list counts from zero; the count is tested first so that
    // a short list is not read past its end.
    const bool level5Open = marks.Count() > 4 && marks[4] >= 0;
    if (card.isOpened || !level5Open || card.type == CardType::WildCard || card.type == CardType::SweeperCard ||
        !isCheat)
        return;
    const float r = eng::Random::Value();
    if (!(r < CheatValue)) return;
    GetCanRemoveRankList();
    PlayPanel* panel = PlayPanel::GetInstance();
    // The panel receives the old rank and suit here because the lines below overwrite them.
    panel->preRank = card.rank;
    panel->preSuit = card.suit;
    ReturnValue(*model, card);
    // Rank and suit are drawn separately, and an empty list leaves its part of the card alone. The
    // new rank may thus suit one table card and the new suit another.
    if (!tempList.empty()) card.rank = tempList[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(tempList.size())))];
    if (!tempSuitList.empty())
        card.suit = tempSuitList[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(tempSuitList.size())))];
    TakeValue(*model, card);
    model->SwitchCardColorNum(card);
}

// Takes the smallest change that gives the first hand card a play: none if it already has one,
// then a trade of values with a later card, then a new value. The trade does not touch the pool,
// since the same two values stay in the hand.
void MyGameManager::GameStartStrategy() {
    Model* model = Model::GetInstance();
    if (model->handCardList.Empty() || !model->handCardList[0]) return;
    model->GetTableCanRemoveCards();
    const CardList playable = model->tableCardRemoveCardList;
    Card& first = *model->handCardList[0];
    for (const auto& t : playable)
        if (t && CardCtrl::isThisCardCanRemoveAimCard(first, *t)) return;

    // A later normal stock card that matches trades places with the first.
    for (const auto& t : playable) {
        if (!t) continue;
        for (int j = 1; j < model->handCardList.Count(); ++j) {
            Card* other = model->handCardList[j].Get();
            if (!other || other->type != CardType::NormalCard || !CardCtrl::isThisCardCanRemoveAimCard(*other, *t))
                continue;
            std::swap(first.suit, other->suit);
            std::swap(first.rank, other->rank);
            model->SwitchCardColorNum(first);
            model->SwitchCardColorNum(*other);
            return;
        }
    }

    if (playable.Empty()) return;
    const Card* t = playable[eng::Random::Range(0, playable.Count())].Get();
    if (!t) return;
    ReturnValue(*model, first);
    if (t->type == CardType::ColorCard) {
        first.suit = t->suit;
    } else {
        // A double rank of 607 gives 7, so the first card becomes 8; 13 goes on to 1.
        const int r = t->rank % 100;
        first.rank = r == 13 ? 1 : r + 1;
    }
    TakeValue(*model, first);
    model->SwitchCardColorNum(first);
}

void MyGameManager::SetMatchProbability(bool isFixedLevel) {
    PlayerInfo* player = PlayerInfo::GetInstance();
    // Null makes ChangeMatchCard return at once. It stays null on a fixed level, and also when no
    // easy game is left and this is not the day's first game.
    matchProbability = nullptr;
    // A reward level keeps its dealt values whatever its caller says.
    if (!isFixedLevel && LevelManager::getinstance()->currentLevel != -1) {
        // The stored count may come from a damaged file: only 0..5 index the table.
        const int count = std::clamp(player->EasyGameCount(), 0, static_cast<int>(easyGames2.size()));
        int profile = -1;
        if (count > 0) {
            // A stored count of 4 becomes 3 and picks easyGames2[3], so the entries are used from
            // the last down to the first.
            player->EasyGameCount(count - 1);
            profile = easyGames2[static_cast<size_t>(count - 1)];
        } else if (player->IsTodayFirstGame()) {
            profile = eng::Random::Range(0, 3);
        }
        if (profile >= 0) {
            matchProbability = &matchProbabilitys[static_cast<size_t>(profile)];
            maxCombo = maxCombos[static_cast<size_t>(profile)];
        }
    }
    // Cleared on every call, so a fixed level or a counted easy game also uses up the day's first
    // game.
    player->IsTodayFirstGame(false);
}

void MyGameManager::Add5CardTipsHandle() {
    Model* model = Model::GetInstance();
    GetCanRemoveRankList();
    if (tempList.empty() || model->handCardList.Empty()) return;
    Card* card = model->handCardList[eng::Random::Range(0, model->handCardList.Count())].Get();
    if (!card) return;
    // The old value goes back before TryGetCardRank is asked for a new one. That result sets both
    // suit and rank, so the suit may change too.
    ReturnValue(*model, *card);
    const int rank = tempList[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(tempList.size())))];
    const int v = model->TryGetCardRank(rank);
    card->suit = Card::SuitOf(v);
    card->rank = Card::RankOf(v);
    model->SwitchCardColorNum(*card);
}

// ---- The same-colour chain of the wild-card tip ----

namespace {

void StepAll(std::vector<Card*>& list, bool forward) {
    for (Card* c : list) MyGameManager::ActionChange(*c, forward);
}

}  // namespace

// suit is a remainder by 2, so 0 or 1. No value means fewer than count open cards, an empty list
// that no chain was found. Otherwise the suits stand in reverse order of play, as each is added
// after the deeper search succeeds: for count 3 the third card's suit comes first.
std::optional<std::vector<int>> MyGameManager::IsSameSuitList(int count, int suit) {
    std::vector<Card*> list;
    const int inView = InterfaceCtrl::GetInstance()->currentListID;
    for (const auto& ref : Model::GetInstance()->tableCard) {
        Card* c = ref.Get();
        if (c && c->tokenFactor == TokenFactor::Free && !c->isHide && c->listID == inView && c->isOpened)
            list.push_back(c);
    }
    if (static_cast<int>(list.size()) < count) return std::nullopt;
    std::vector<int> result;
    StepAll(list, true);
    for (size_t i = 0; i < list.size(); ++i) {
        Card* s = list[i];
        if (s->suit % 2 != suit) continue;
        bool found = false;
        // The last card of the chain may still have ice, as nothing has to follow it; an earlier
        // one may not.
        if (count == 1) {
            found = true;
        } else if (!HasIceLeft(*s)) {
            // s is taken out so that it cannot be played twice, and is back in its place before
            // the closing StepAll, which must reverse its step too.
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            found = IsSameSuitList(s, list, count - 1, result);
            list.insert(list.begin() + static_cast<std::ptrdiff_t>(i), s);
        }
        if (found) {
            result.push_back(s->suit);
            break;
        }
    }
    StepAll(list, false);
    return result;
}

bool MyGameManager::IsSameSuitList(Card* card, std::vector<Card*>& unChange, int count, std::vector<int>& list) {
    ++chainSteps;
    // Each level steps the cards still in the list once and reverses that step at its end. The
    // loop therefore leaves by break, as a return from inside it would skip the reversal.
    StepAll(unChange, true);
    bool any = false;
    for (size_t i = 0; i < unChange.size(); ++i) {
        Card* y = unChange[i];
        if (!Match(*card, *y) || y->suit % 2 != card->suit % 2) continue;
        bool found = false;
        if (count == 1) {
            found = true;
        } else if (!HasIceLeft(*y)) {
            unChange.erase(unChange.begin() + static_cast<std::ptrdiff_t>(i));
            found = IsSameSuitList(y, unChange, count - 1, list);
            unChange.insert(unChange.begin() + static_cast<std::ptrdiff_t>(i), y);
        }
        if (found) {
            list.push_back(y->suit);
            any = true;
            break;
        }
    }
    StepAll(unChange, false);
    return any;
}

std::string MyGameManager::GetSuit(int suit) {
    switch (suit) {
        case 1: return "S";
        case 2: return "H";
        case 3: return "D";
        case 4: return "C";
        default: return "";
    }
}

}  // namespace game
