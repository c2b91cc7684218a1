// The chain search of the deal steering: the longest chain of plays over the
// visible cards, and the re-valuing of uncovered cards and new ball cards so
// that they extend a chain, start a second one or pair with a visible card.
// The search plays cards in thought on its two working lists and restores
// every list, ice layer and numbered card before it returns.
#include <algorithm>

#include "engine/math/Random.h"
#include "game/animation/InterfaceCtrl.h"
#include "game/play/board/Card.h"
#include "game/play/board/CardType.h"
#include "game/play/board/MatchRule.h"
#include "game/play/board/Model.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/rules/BallBasket.h"
#include "game/play/rules/CardCtrl.h"
#include "game/play/rules/CordLock.h"
#include "game/play/rules/StreakBonus.h"

namespace game {

using CardNode = MyGameManager::CardNode;

namespace {

bool HasIceLeft(const Card& c) { return c.type == CardType::IceCard && c.iceCount > 0; }

Card* PartnerOf(const Card& c) { return c.cordLock ? c.cordLock->OtherCard() : nullptr; }

int IndexOf(const std::vector<Card*>& list, const Card* c) {
    auto it = std::find(list.begin(), list.end(), c);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void StepAll(std::vector<Card*>& list, bool forward) {
    for (Card* c : list) MyGameManager::ActionChange(*c, forward);
}

int Count(const CardNode* n) { return n ? n->count : 0; }

void Erase(std::vector<Card*>& list, int i) { list.erase(list.begin() + i); }
void Insert(std::vector<Card*>& list, int i, Card* c) { list.insert(list.begin() + i, c); }

// The ball basket's cards in ball order.
void AppendBallCards(std::vector<Card*>& list) {
    BallBasket* basket = InterfaceCtrl::GetInstance()->ballBasket.Get();
    if (!basket || !basket->HasCard()) return;
    for (const auto& c : basket->cards)
        if (c) list.push_back(c.Get());
}

// The chain's end card: the card of the last step that has one. Without one,
// the card k further down matchCards (k steps without a card), whose last k
// entries are dropped; null when matchCards is too short.
Card* FindAnchor(CardNode* node, std::vector<Card*>& matchCards) {
    // A null chain gives k = 0, so the last entry of matchCards is the anchor. With three entries
    // and a chain of one cardless step, the third is dropped and the second returned.
    int k = 0;
    for (CardNode* n = node; n; n = n->previous) {
        if (n->card) return n->card;
        ++k;
    }
    if (static_cast<int>(matchCards.size()) <= k) return nullptr;
    matchCards.resize(matchCards.size() - static_cast<size_t>(k));
    return matchCards.back();
}

void RemoveChainCards(CardNode* chain, std::vector<Card*>& list) {
    MyGameManager::ForeachCardNode(chain, [&](CardNode* n) {
        if (!n->card) return;
        int i = IndexOf(list, n->card);
        if (i >= 0) Erase(list, i);
    });
}

void AppendChainCards(CardNode* chain, std::vector<Card*>& list) {
    MyGameManager::ForeachCardNode(chain, [&](CardNode* n) {
        if (n->card && IndexOf(list, n->card) < 0) list.push_back(n->card);
    });
}

// Whether a chain of count steps (plus the combo) may grow past the limit:
// always up to it, then with falling chances, never from an excess of 6.
bool MayGrow(int steps, int limit) {
    // With limit 20, a chain of 21 steps may grow with chance 0.5 and one of 25 with chance 0.1.
    if (limit >= steps) return true;
    const int excess = steps - limit;
    const float chance = 0.6f - 0.1f * static_cast<float>(excess);
    return eng::Random::Value() < chance && excess < 6;
}

int RandomIndex(size_t n) { return eng::Random::Range(0, static_cast<int>(n)); }

}  // namespace

// ---- Rules of the search ----

bool MyGameManager::Match(const Card& card0, const Card& card1) {
    if (CardCtrl::IsWildCard(card0) || CardCtrl::IsWildCard(card1)) return true;
    return MatchRule::Matches(card0, card1);
}

void MyGameManager::ActionChange(Card& card, bool isForward) {
    // On a forward step odd suits rise and even suits fall; isForward = false reverses both. For
    // ranks 1..13 a backward step exactly undoes a forward one: suit 1 at 13 goes through 14 to 1,
    // and back through 0 to 13. The search relies on this to restore the cards.
    if (card.type != CardType::NumericalCard || card.suit < 1 || card.suit > 4) return;
    const bool up = (card.suit % 2 == 1) == isForward;
    card.rank += up ? 1 : -1;
    if (card.rank > 13) card.rank = 1;
    if (card.rank < 1) card.rank = 13;
}

void MyGameManager::ChangeCardToMatch(Card& card, const Card& anchor) {
    Model* model = Model::GetInstance();
    const bool doubleRank = card.type == CardType::DoublePointCard;
    // The old value returns to the pool before suit and rank change, because it is computed from
    // them; the new one is taken out afterwards. A DoublePointCard stays out of the pool both
    // times.
    if (!doubleRank) {
        const int v = Card::ValueOf(card.suit, card.rank);
        if (v >= 0 && v < 52) model->PushCardValue(v);
    }
    if (card.type == CardType::ColorCard || anchor.type == CardType::ColorCard) {
        card.suit = anchor.suit;
    } else {
        // The remainder by 100 picks the second rank of a double rank card: 607 gives 7, so r
        // becomes 6 or 8.
        const int r = anchor.rank % 100 + (eng::Random::Range(0, 2) == 0 ? 1 : -1);
        // A double rank holds its lower rank in the hundreds, so r = 6 gives 6 * 101 + 1 = 607.
        // The pair must not run past 13: r = 14 becomes 102, whose 1 is next to 13, and r = 0 or
        // 13 becomes 1213.
        if (doubleRank) {
            if (r > 13)
                card.rank = 102;
            else if (r <= 0 || r == 13)
                card.rank = 1213;
            else
                card.rank = r * 101 + 1;
        } else {
            // A wild anchor (rank 0 here) can give -1, which wraps to 12 like 0 wraps to 13.
            card.rank = ((r - 1) % 13 + 13) % 13 + 1;
        }
    }
    const int v = Card::ValueOf(card.suit, card.rank);
    if (!doubleRank && v >= 0 && v < 52) model->RemoveCardValue(v);
    model->SwitchCardColorNum(card);
}

// ---- The longest chain ----

CardNode* MyGameManager::GetMatchList(std::vector<Card*>& matchCards, std::vector<Card*>& unChange, CardNode* node) {
    // Tries the cards that match the last entry of matchCards, plays each in thought, recurses and
    // undoes the play. best starts as node, so the result is never shorter than the chain passed
    // in. The bound of maxCombo + 5 steps limits the depth of the recursion.
    if (matchCards.empty() || unChange.empty() || Count(node) >= maxCombo + 5) return node;
    CardNode* best = node;
    for (size_t ui = 0; ui < unChange.size(); ++ui) {
        const int i = static_cast<int>(ui);
        Card* c = unChange[ui];
        Card* e = matchCards.back();
        if (!Match(*e, *c)) continue;
        Card* partner = PartnerOf(*c);
        const int partnerIndex = partner ? IndexOf(unChange, partner) : -1;
        // A tied card is passed over when its partner is not in the working list, since the two
        // are played as a pair.
        if (partner && partnerIndex < 0) continue;

        // Nodes from mark on belong to this trial and are cut off below unless it beats best.
        const size_t mark = cardNodes.size();
        CardNode* r = nullptr;
        if (HasIceLeft(*c)) {
            // The end card is spent on one layer; the iced card stays.
            --c->iceCount;
            // With the end card gone, the next play has to match the entry before it; if none is
            // left, the recursive call returns at once. The node has no card because the iced card
            // is still in unChange.
            matchCards.pop_back();
            StepAll(unChange, true);
            r = GetMatchList(matchCards, unChange, NewCardNode(node, nullptr));
            StepAll(unChange, false);
            matchCards.push_back(e);
            ++c->iceCount;
        } else if (!partner) {
            matchCards.push_back(c);
            // c leaves the list before the forward step and returns only after the backward one.
            // In another order a numbered card would be stepped an odd number of times and come
            // back with the wrong rank.
            Erase(unChange, i);
            StepAll(unChange, true);
            r = GetMatchList(matchCards, unChange, NewCardNode(node, c));
            StepAll(unChange, false);
            Insert(unChange, i, c);
            matchCards.pop_back();
        } else {
            // A tied pair is played together: the card, then its partner.
            matchCards.push_back(c);
            matchCards.push_back(partner);
            // Only c has to match the end card; the partner goes on last and is what the next play
            // must match. Erasing the higher index first keeps the lower one valid: for 4 and 1,
            // erase 4 then 1, insert 1 then 4.
            const int hi = std::max(i, partnerIndex), lo = std::min(i, partnerIndex);
            Card* hiCard = unChange[static_cast<size_t>(hi)];
            Card* loCard = unChange[static_cast<size_t>(lo)];
            Erase(unChange, hi);
            Erase(unChange, lo);
            StepAll(unChange, true);
            CardNode* first = NewCardNode(node, c);
            r = GetMatchList(matchCards, unChange, NewCardNode(first, partner));
            StepAll(unChange, false);
            Insert(unChange, lo, loCard);
            Insert(unChange, hi, hiCard);
            matchCards.pop_back();
            matchCards.pop_back();
        }
        if (!best || Count(r) > Count(best))
            best = r;
        else
            cardNodes.erase(cardNodes.begin() + static_cast<std::ptrdiff_t>(mark), cardNodes.end());
    }
    return best;
}

// Finds the longest chain that may start at a card of the list instead of at a given end card.
// Numbered cards step forward once before a start is tried and again once it is played; the last
// StepAll undoes the first.
CardNode* MyGameManager::GetNextList(std::vector<Card*>& unChange) {
    if (unChange.empty()) return nullptr;
    CardNode* best = nullptr;
    StepAll(unChange, true);
    std::vector<Card*> matchCards;
    for (size_t ui = 0; ui < unChange.size(); ++ui) {
        const int i = static_cast<int>(ui);
        Card* c = unChange[ui];
        const size_t mark = cardNodes.size();
        CardNode* r = nullptr;
        Card* partner = PartnerOf(*c);
        const int partnerIndex = partner ? IndexOf(unChange, partner) : -1;
        if (HasIceLeft(*c)) {
            // An iced card only serves as a one-card fallback until a longer chain turns up. The
            // continue skips the cut below, which would delete the node best now points to.
            if (!best) best = NewCardNode(nullptr, c);
            continue;
        }
        if (!partner) {
            Erase(unChange, i);
            StepAll(unChange, true);
            matchCards.assign(1, c);
            r = GetMatchList(matchCards, unChange, NewCardNode(nullptr, c));
            StepAll(unChange, false);
            Insert(unChange, i, c);
        } else if (partnerIndex >= 0) {
            const int hi = std::max(i, partnerIndex), lo = std::min(i, partnerIndex);
            Card* hiCard = unChange[static_cast<size_t>(hi)];
            Card* loCard = unChange[static_cast<size_t>(lo)];
            Erase(unChange, hi);
            Erase(unChange, lo);
            StepAll(unChange, true);
            matchCards.assign({c, partner});
            CardNode* first = NewCardNode(nullptr, c);
            r = GetMatchList(matchCards, unChange, NewCardNode(first, partner));
            StepAll(unChange, false);
            Insert(unChange, lo, loCard);
            Insert(unChange, hi, hiCard);
        }
        if (r && (!best || r->count > best->count))
            best = r;
        else
            cardNodes.erase(cardNodes.begin() + static_cast<std::ptrdiff_t>(mark), cardNodes.end());
    }
    StepAll(unChange, false);
    return best;
}

CardNode* MyGameManager::NewCardNode(CardNode* previous, Card* card) {
    ++chainSteps;
    // The address is kept in later nodes and by callers, so the container must not move its
    // elements when it grows or is cut at the end.
    return &cardNodes.emplace_back(previous, card);
}

// ---- Re-valuing ----

bool MyGameManager::AddCard2CardNode(CardNode*& cardNode, Card* card, std::vector<Card*>& matchCards,
                                     std::unordered_set<Card*>& pairs) {
    if (!card) return false;
    Card* anchor = FindAnchor(cardNode, matchCards);
    if (!anchor) return false;
    ChangeCardToMatch(*card, *anchor);
    const bool ice = card->type == CardType::IceCard;
    Card* partner = PartnerOf(*card);
    if (!partner) {
        cardNode = NewCardNode(cardNode, ice ? nullptr : card);
        return true;
    }
    // ChangeMatchCard does not re-value the cards in pairs. A closed partner that joins the chain
    // here becomes its end card, so a later change of its value would break the match with
    // whatever was added after it.
    if (!partner->isOpened) pairs.insert(partner);
    if (ice) {
        cardNode = NewCardNode(cardNode, nullptr);
    } else {
        CardNode* first = NewCardNode(cardNode, card);
        cardNode = NewCardNode(first, partner);
    }
    return true;
}

void MyGameManager::ChangeMatchCard() {
    if (!matchProbability) return;
    Model* model = Model::GetInstance();
    ClearCardNodes();
    std::vector<Card*> matchCards, unChange, change;
    for (const auto& c : model->removeCard)
        if (c) matchCards.push_back(c.Get());
    for (const auto& ref : model->tableCard) {
        Card* c = ref.Get();
        if (!c || !IsSteeringCandidate(*c)) continue;
        // A wild or add-N card's rank is not a face value (an add-N card's is
        // its count): they are never re-valued.
        const bool fixedValue = CardCtrl::IsWildCard(*c) || CardCtrl::IsAddNCard(*c);
        (c->isOpened || fixedValue ? unChange : change).push_back(c);
    }
    AppendBallCards(unChange);
    if (change.empty()) return;

    CardNode* main = GetMatchList(matchCards, unChange, nullptr);
    // The main chain's cards are held back while the second chain is sought, so that the two share
    // no card, and return afterwards because they still count as visible.
    RemoveChainCards(main, unChange);
    CardNode* second = GetNextList(unChange);
    AppendChainCards(main, unChange);

    const std::array<int, 3>& p = *matchProbability;
    StreakBonus* streak = LevelManager::getinstance()->streakBonus.Get();
    std::unordered_set<Card*> pairs;
    for (Card* c : change) {
        if (!pairs.count(c)) {
            const int f = eng::Random::Range(0, 10);
            // The entries of p are upper bounds for f. If p were {3, 6, 8}, f 0..2 would try the
            // main chain, 3..5 the second, 6..7 a visible card outside both, and 8..9 would keep
            // the dealt value. A choice that fails falls through to the next.
            const int g = f < p[0] ? 1 : f < p[1] ? 2 : f < p[2] ? 3 : 4;
            // The combo already running counts against maxCombo for the main chain only.
            const int combo = streak && !streak->comboStack.empty() ? streak->comboStack.top() : 0;
            bool placed = false;
            if (g == 1 && MayGrow(Count(main) + combo, maxCombo))
                placed = AddCard2CardNode(main, c, matchCards, pairs);
            if (!placed && g <= 2 && MayGrow(Count(second), maxCombo))
                placed = AddCard2CardNode(second, c, matchCards, pairs);
            if (!placed && g <= 3) {
                // With both chains taken out, the card picked lies outside them; if nothing is
                // left, c keeps its value.
                RemoveChainCards(main, unChange);
                RemoveChainCards(second, unChange);
                if (!unChange.empty()) ChangeCardToMatch(*c, *unChange[static_cast<size_t>(RandomIndex(unChange.size()))]);
                AppendChainCards(main, unChange);
                AppendChainCards(second, unChange);
            }
        }
        // It now counts as visible for the cards after it.
        unChange.push_back(c);
    }
}

// Returns a value in 0..51: suit * 13 + rank, both counted from zero. The main chain starts from
// the first hand card, and table cards take part only when their upCardList is empty.
int MyGameManager::GetBallCardMatchValue() {
    Model* model = Model::GetInstance();
    ClearCardNodes();
    std::vector<Card*> matchCards, unChange;
    if (!model->handCardList.Empty() && model->handCardList[0]) matchCards.push_back(model->handCardList[0].Get());
    for (const auto& ref : model->tableCard) {
        Card* c = ref.Get();
        if (c && IsSteeringCandidate(*c) && c->upCardList.Empty()) unChange.push_back(c);
    }
    AppendBallCards(unChange);

    CardNode* main = GetMatchList(matchCards, unChange, nullptr);
    RemoveChainCards(main, unChange);
    CardNode* second = GetNextList(unChange);
    AppendChainCards(main, unChange);

    const int a = eng::Random::Range(0, 10);
    Card* anchor = nullptr;
    // a 0..3 tries the main chain, 4..7 the second, and 8..9 goes straight to a card outside both.
    // A main chain without an anchor falls through to the second.
    if (a < 4) anchor = FindAnchor(main, matchCards);
    if (!anchor && a < 8) {
        const int cs = Count(second);
        // Up to 9 steps the second chain may always be extended; at 10 steps the chance is 0.5, at
        // 14 it is 0.1.
        if (cs < 10 || eng::Random::Value() < 0.6f - 0.1f * static_cast<float>(cs - 9))
            anchor = FindAnchor(second, matchCards);
    }
    if (!anchor) {
        RemoveChainCards(main, unChange);
        RemoveChainCards(second, unChange);
        if (unChange.empty()) {
            const int suit = eng::Random::Range(0, 4);
            const int rank = eng::Random::Range(0, 13);
            return suit * 13 + rank;
        }
        anchor = unChange[static_cast<size_t>(RandomIndex(unChange.size()))];
    }
    // A colour card asks for its suit only, so the rank is drawn freely: suit 2 gives 13..25.
    if (anchor->type == CardType::ColorCard) return (anchor->suit - 1) * 13 + eng::Random::Range(0, 13);
    int r = anchor->rank % 100 + (eng::Random::Range(0, 2) == 0 ? 1 : -1);
    // 14 wraps to 1 and 0 to 13. With r = 8 and a drawn suit of 2 the result is 2 * 13 + 8 - 1 =
    // 33.
    r = ((r - 1) % 13 + 13) % 13 + 1;
    return eng::Random::Range(0, 4) * 13 + r - 1;
}

}  // namespace game
