// Model: the rule queries over the board lists.
#include <algorithm>
#include <vector>

#include "engine/math/Random.h"
#include "game/animation/CardAnimCtrl.h"
#include "game/animation/InterfaceCtrl.h"
#include "game/farm/FFTip.h"
#include "game/farm/SuitRank.h"
#include "game/play/board/Card.h"
#include "game/play/board/CardType.h"
#include "game/play/board/MatchRule.h"
#include "game/play/board/Model.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/rules/BallBasket.h"
#include "game/play/rules/CardCtrl.h"
#include "game/play/rules/CordLock.h"
#include "game/play/rules/Lock.h"
#include "game/play/rules/StreakBonus.h"

namespace game {

namespace {

bool IsFree(const Card& c) { return c.tokenFactor == TokenFactor::Free; }
bool InPlay(const Card& c) { return c.listID == InterfaceCtrl::GetInstance()->currentListID; }
// The overlay must still be there: a MirrorCard whose mirror reference is empty no longer counts
// as shielded.
bool HasMirror(const Card& c) { return c.type == CardType::MirrorCard && c.mirror; }
bool HasIce(const Card& c) { return c.type == CardType::IceCard && c.iceCount > 0; }
bool Shielded(const Card& c) { return HasIce(c) || HasMirror(c); }

// Face up, or turning face up.
bool ShowingFace(const Card& c) {
    // A card in mid-flip counts by the side it is turning to: face down and flipping passes, face
    // up and flipping does not.
    return (c.faceUp == 1 && c.cardState != CardState::filping) || (c.faceUp == 0 && c.cardState == CardState::filping);
}

// Null for a card without a cord lock. Callers also test the result when there is a lock, as
// OtherCard may have nothing to return.
Card* PartnerOf(const Card& c) { return c.cordLock ? c.cordLock->OtherCard() : nullptr; }

// A tied card waits for a partner that is covered, dimmed or still shielded,
// unless the card is shielded itself.
bool HeldBackByPartner(const Card& c) {
    if (!c.cordLock) return false;
    Card* partner = PartnerOf(c);
    if (!partner) return false;
    // This comes before the shield test, so a covered or dimmed partner holds back even an iced
    // card. Being shielded itself helps a card only against a shielded partner.
    if (!IsFree(*partner) || partner->isHide) return true;
    return Shielded(*partner) && !Shielded(c);
}

bool Playable(const Card& c) { return IsFree(c) && !c.isHide && ShowingFace(c) && InPlay(c); }

// Draws indices of a list of count entries uniformly without repetition
// until one passes the test; -1 when none is left.
template <class Pred>
int DrawIndex(int count, Pred eligible) {
    // Each index is removed as it is tried, so the test runs at most once per entry and the search
    // ends after count tries. A count of 0 gives -1 at once.
    std::vector<int> left(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) left[static_cast<size_t>(i)] = i;
    while (!left.empty()) {
        int k = eng::Random::Range(0, static_cast<int>(left.size()));
        int index = left[static_cast<size_t>(k)];
        left.erase(left.begin() + k);
        if (eligible(index)) return index;
    }
    return -1;
}

bool FitsLock(const Card& c, int point, LockType type) {
    switch (type) {
        case LockType::Suit: return c.suit == point;
        case LockType::Rank: return c.rank == point;
        // A color covers two suits that are 2 apart: point 1 accepts suits 1 and 3, point 2
        // accepts 2 and 4.
        case LockType::Color: return c.suit == point || c.suit == point + 2;
    }
    return false;
}

// A 0 in suit or rank leaves that side open, and a target with both at 0 fits nothing. With both
// set the match is exact. Suits above 4 are read as colors only when no rank is set: 5 takes suits
// 1 and 3, 6 takes 2 and 4.
bool FitsTarget(const Card& c, const SuitRank& e) {
    if (e.suit != 0 && e.rank != 0) return c.suit == e.suit && c.rank == e.rank;
    if (e.suit != 0) return e.suit > 4 ? c.suit % 2 == e.suit % 2 : c.suit == e.suit;
    if (e.rank != 0) return c.rank == e.rank;
    return false;
}

}  // namespace

// Collects the cards that can go with aimCard into the list shared through CardAnimCtrl. That list
// is cleared first, so a null aim leaves it empty and not filled with old results.
void Model::CheckCanRemoveCard(Card* aimCard, bool notBall) {
    CardList& found = CardAnimCtrl::GetInstance()->CanRemoveCardList;
    found.Clear();
    // An AddNCard has no match of its own, so the last removed card takes its place. If nothing
    // has been removed yet, the result stays empty.
    if (aimCard && aimCard->type == CardType::AddNCard)
        aimCard = removeCard.Empty() ? nullptr : removeCard.Back().Get();
    if (!aimCard) return;
    // A wild aim skips the table scan and is passed only to the basket.
    if (aimCard->type != CardType::WildCard) {
        for (const auto& ref : tableCard) {
            Card* c = ref.Get();
            // Stricter than ShowingFace for cards turning up: faceUp must already be 1, so they
            // are left out until then.
            if (!c || !IsFree(*c) || c->isHide || c->faceUp != 1 || !InPlay(*c)) continue;
            if (c->RandomCardType == game::RandomCardType::AddNCard || CardCtrl::IsWildCard(*c)) continue;
            // Ice alone does not exclude a card here, but a mirror does, and so does a partner
            // that holds it back.
            if (HasMirror(*c) || HeldBackByPartner(*c)) continue;
            if (MatchRule::Matches(*c, *aimCard)) found.Add(ref);
        }
    }
    // Balls are not in tableCard, so the basket supplies its own matches. A level without a basket
    // simply adds none.
    if (!notBall)
        if (BallBasket* basket = InterfaceCtrl::GetInstance()->ballBasket.Get())
            for (const auto& c : basket->GetMath(aimCard)) found.Add(c);
}

// Makes sure, as far as the eligible cards allow, that cardList holds a card for each small lock.
// Fitting cards are claimed first; only then are others given new values, so as few cards as
// needed change.
void Model::CheckCardMatching(const CardList& cardList, const Lock& lock) {
    const LockType type = lock.lockType;
    // The points still waiting for a card. The first pass strikes off those it can serve and the
    // second deals the rest.
    eng::List<int> wanted;
    for (const auto& sl : lock.smallLocks)
        if (sl) wanted.Add(sl->point);
    const int n = cardList.Count();
    std::vector<bool> used(static_cast<size_t>(n), false);
    auto free = [&](int i) {
        const Card* c = cardList[i].Get();
        return c && !used[static_cast<size_t>(i)] && !CardCtrl::IsSpecialCard(*c);
    };

    // Cards that already fit a small lock keep their values.
    for (const auto& sl : lock.smallLocks) {
        if (!sl) continue;
        // The first fitting card in list order is taken. Marking it used keeps one card from
        // serving two small locks.
        for (int i = 0; i < n; ++i) {
            if (!free(i) || !FitsLock(*cardList[i], sl->point, type)) continue;
            cardList[i]->isOpened = true;
            used[static_cast<size_t>(i)] = true;
            wanted.Remove(sl->point);
            break;
        }
    }

    // Every small lock still without a card re-values a random eligible one.
    for (int k = wanted.Count(); k > 0; --k) {
        // A DoublePointCard packs two ranks into its rank field, so it is never overwritten,
        // though the first pass may still claim it.
        int i = DrawIndex(n, [&](int j) { return free(j) && cardList[j]->type != CardType::DoublePointCard; });
        // With no eligible card left, the remaining points go without one.
        if (i < 0) return;
        Card& card = *cardList[i];
        // The old value is handed back before suit and rank are overwritten, as it is computed
        // from them.
        PushCardValue(Card::ValueOf(card.suit, card.rank));
        // Suit and color locks both ask by suit. That works for colors because FitsLock accepts
        // the suit equal to the point.
        int v = type == LockType::Rank ? TryGetCardRank(wanted.Front()) : TryGetCardSuit(wanted.Front());
        card.suit = Card::SuitOf(v);
        card.rank = Card::RankOf(v);
        card.isOpened = true;
        wanted.RemoveAt(0);
        SwitchCardColorNum(card);
        used[static_cast<size_t>(i)] = true;
    }
}

// Does the same for the targets in tipsList, with two cards wanted per tip. Cards that are already
// opened are left alone, so those claimed by CheckCardMatching or dealt open keep their values.
void Model::CheckCardMatchingInFFLevel(const CardList& cardList, const eng::List<eng::Ref<FFTip>>& tipsList) {
    std::vector<SuitRank> wanted;
    for (const auto& tip : tipsList)
        if (tip)
            for (int twice = 0; twice < 2; ++twice) wanted.push_back({tip->suit, tip->rank});
    // The code below reads the first entry, so an empty list has to stop here.
    if (wanted.empty()) return;

    // Targets of any rank become a run of connected ranks in two halves.
    if (wanted.front().rank == 0) {
        // The first target alone decides this step: if it has no rank, every target gets one from
        // the run.
        const int count = static_cast<int>(wanted.size());
        int r = eng::Random::RangeInclusive(1, 13);
        for (int i = 0; i < count; ++i) {
            if (i == count / 2) r = eng::Random::RangeInclusive(1, 13);
            // The step comes before the assignment and wraps from King to Ace. With six targets
            // and a first draw of 12 the ranks are 13, 1, 2; a new draw of 5 at the halfway point
            // gives 6, 7, 8.
            r = r % 13 + 1;
            wanted[static_cast<size_t>(i)].rank = r;
        }
        // Colors must become real suits now, because once a rank is set FitsTarget compares suits
        // exactly. Each entry is rolled on its own, so the two copies of one tip can end up with
        // different suits.
        if (wanted.front().suit > 4)
            for (auto& e : wanted) {
                if (e.suit == 5) e.suit = eng::Random::Range(0, 2) == 0 ? 1 : 3;
                else if (e.suit == 6) e.suit = eng::Random::Range(0, 2) == 0 ? 2 : 4;
            }
    }

    const int n = cardList.Count();
    std::vector<bool> used(static_cast<size_t>(n), false);
    auto eligible = [&](int i) {
        const Card* c = cardList[i].Get();
        return c && !used[static_cast<size_t>(i)] && !CardCtrl::IsSpecialCard(*c) && !c->isOpened;
    };

    // Cards that already fit a target keep their values.
    const std::vector<SuitRank> targets = wanted;
    // Runs over a copy, because wanted shrinks inside the loop.
    for (const SuitRank& target : targets) {
        for (int i = 0; i < n; ++i) {
            if (!eligible(i) || !FitsTarget(*cardList[i], target)) continue;
            Card& card = *cardList[i];
            card.isOpened = true;
            used[static_cast<size_t>(i)] = true;
            // Strikes off the first remaining entry this card fits, which need not be the target
            // that found it when several overlap.
            auto it = std::find_if(wanted.begin(), wanted.end(), [&](const SuitRank& e) { return FitsTarget(card, e); });
            if (it != wanted.end()) wanted.erase(it);
            break;
        }
    }

    // Every target still without a card re-values a random eligible one.
    while (!wanted.empty()) {
        int i = DrawIndex(n, [&](int j) { return eligible(j) && cardList[j]->type != CardType::DoublePointCard; });
        // Targets left over at this point stay without a card.
        if (i < 0) return;
        Card& card = *cardList[i];
        PushCardValue(Card::ValueOf(card.suit, card.rank));
        const SuitRank e = wanted.front();
        // Reached only if the first target had a rank and this one has none; otherwise the run
        // above has filled in all ranks.
        if (e.rank == 0) {
            card.rank = eng::Random::RangeInclusive(1, 13);
            card.suit = e.suit;
        } else if (e.suit != 0) {
            int s = e.suit;
            // The upper bound is exclusive, so the roll is 0 to 100: 0 to 49 gives the lower suit
            // of the color, 50 to 100 the higher.
            if (s == 5) s = eng::Random::Range(0, 101) < 50 ? 1 : 3;
            else if (s == 6) s = eng::Random::Range(0, 101) < 50 ? 2 : 4;
            card.rank = e.rank;
            card.suit = s;
        } else {
            card.rank = e.rank;
            card.suit = eng::Random::RangeInclusive(1, 4);
        }
        // Counterpart of the push above: the old value went back and the new one is taken out. It
        // must follow the branches, which settle suit and rank.
        RemoveCardValue(Card::ValueOf(card.suit, card.rank));
        card.isOpened = true;
        used[static_cast<size_t>(i)] = true;
        wanted.erase(wanted.begin());
        SwitchCardColorNum(card);
    }
}

// Returns the first playable one in table order, or null. The two lookups below work the same way.
Card* Model::GetDoublePointCardOnTable() const {
    for (const auto& c : tableCard)
        if (c && Playable(*c) && c->type == CardType::DoublePointCard) return c.Get();
    return nullptr;
}

Card* Model::GetReflectionCardOnTable() const {
    for (const auto& c : tableCard)
        if (c && Playable(*c) && c->type == CardType::MirrorCard) return c.Get();
    return nullptr;
}

// Both ends of the rope must be playable, and the end that comes first in tableCard is returned.
// Ice and mirrors are not considered.
Card* Model::GetRopeCardOnTable() const {
    for (const auto& c : tableCard) {
        if (!c || !Playable(*c) || !c->cordLock) continue;
        Card* partner = PartnerOf(*c);
        if (partner && Playable(*partner)) return c.Get();
    }
    return nullptr;
}

bool Model::IsListCardAllRemove(int listID) const {
    // Covers all lists from 0 up to listID, not just that one. A number past the end is cut to the
    // last list, and a negative one checks nothing and gives true.
    const int last = std::min(listID, board.Count() - 1);
    // Wild cards left behind do not count. The test relies on the order of TokenFactor: only
    // values above Stock mean a card is still on the board, so reordering that enum changes the
    // result.
    for (int l = 0; l <= last; ++l)
        for (const auto& c : *board[l])
            if (c && c->type != CardType::WildCard && c->tokenFactor > TokenFactor::Stock) return false;
    return true;
}

// Picks the free cards whose suit has the other parity, meaning the other color, and records them
// on a stack. Cards are added to paintingCard without clearing it first.
void Model::GetPaintAimCard(int suit) {
    StreakBonus& streak = *LevelManager::getinstance()->streakBonus;
    CardList& painting = CardAnimCtrl::GetInstance()->paintingCard;
    int count = 0;
    for (const auto& c : tableCard) {
        if (!c || !IsFree(*c) || c->suit % 2 == suit % 2) continue;
        painting.Add(c);
        // Suit goes first, then ID, so popping gives them in reverse. Cards 7 (suit 2) and 9 (suit
        // 4) leave 2, 7, 4, 9 and then the count 2 on top.
        streak.paintMarkCardStack.push(c->suit);
        streak.paintMarkCardStack.push(c->ID);
        ++count;
    }
    // Pushed even when it is 0, so each call leaves exactly one count on top to say how many pairs
    // lie beneath.
    streak.paintMarkCardStack.push(count);
}

// Rebuilds tableCardRemoveCardList from scratch. Neither the facing of a card nor the current list
// is checked here, unlike in CheckCanRemoveCard.
void Model::GetTableCanRemoveCards() {
    const LevelModel mode = LevelManager::getinstance()->levelModel;
    const CardList& source = mode == LevelModel::Ladder || mode == LevelModel::RollLock ? fieldCard1 : tableCard;
    CardList result;
    // Runs from the end, so cards placed later come first in the result.
    for (int i = source.Count() - 1; i >= 0; --i) {
        Card* c = source[i].Get();
        if (!c || !IsFree(*c) || c->isHide || c->type == CardType::MirrorCard) continue;
        if (c->cordLock) {
            Card* partner = PartnerOf(*c);
            // A tied card without a partner is left out here, whereas HeldBackByPartner lets it
            // pass.
            if (!partner || !IsFree(*partner) || partner->isHide) continue;
            // Goes by type alone: an IceCard partner blocks whatever its iceCount is. An iced card
            // is exempt, and mirrors were already dropped above.
            if (c->type != CardType::IceCard &&
                (partner->type == CardType::IceCard || partner->type == CardType::MirrorCard))
                continue;
        }
        result.Add(source[i]);
    }
    tableCardRemoveCardList = std::move(result);
}

// ---- Overlap test ----

double Model::vertMinValue(const std::vector<double>& values) {
    // Starts from the first entry, so the vector must not be empty.
    double m = values.front();
    for (double v : values) m = std::min(m, v);
    return m;
}

double Model::vertMaxValue(const std::vector<double>& values) {
    double m = values.front();
    for (double v : values) m = std::max(m, v);
    return m;
}

eng::Vector2 Model::cornersMinValue(const std::array<eng::Vector3, 5>& corners) {
    eng::Vector2 m{corners[0].x, corners[0].y};
    for (const auto& p : corners) {
        m.x = std::min(m.x, p.x);
        m.y = std::min(m.y, p.y);
    }
    return m;
}

eng::Vector2 Model::cornersMaxValue(const std::array<eng::Vector3, 5>& corners) {
    eng::Vector2 m{corners[0].x, corners[0].y};
    for (const auto& p : corners) {
        m.x = std::max(m.x, p.x);
        m.y = std::max(m.y, p.y);
    }
    return m;
}

namespace {

// The four world corners and the centre of a card.
std::array<eng::Vector3, 5> PointsOf(const Card& card) {
    // Inside joins neighboring entries into edges, so the four corners must run round the outline.
    // The center comes last, at index 4, and is not part of the outline.
    auto c = card.WorldCorners();
    return {c[0], c[1], c[2], c[3], card.GetTransform()->Position()};
}

// Crossing-number test of a point against a quadrilateral.
bool Inside(const std::array<eng::Vector3, 5>& quad, const eng::Vector3& p) {
    bool inside = false;
    // j trails i by one and starts at 3, so the edge from the last corner back to the first is
    // included.
    for (int i = 0, j = 3; i < 4; j = i++) {
        const double xi = quad[static_cast<size_t>(i)].x, yi = quad[static_cast<size_t>(i)].y;
        const double xj = quad[static_cast<size_t>(j)].x, yj = quad[static_cast<size_t>(j)].y;
        // Counts the edges crossed to the right of the point; an odd number means inside. In a
        // square from 0 to 2, point (1, 1) crosses one edge and (-1, 1) crosses two. The first
        // condition also rules out horizontal edges, which would divide by zero.
        if ((yi > p.y) != (yj > p.y) && p.x < (xj - xi) * (p.y - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
}

}  // namespace

// Tells whether two cards overlap, including tilted ones. A cheap comparison of bounding boxes
// comes first; then the points of each card are tested against the other.
bool Model::PositionPnpoly(const Card& under, const Card& above) {
    const auto u = PointsOf(under);
    const auto a = PointsOf(above);
    std::vector<double> ux, uy;
    for (int i = 0; i < 4; ++i) {
        ux.push_back(u[static_cast<size_t>(i)].x);
        uy.push_back(u[static_cast<size_t>(i)].y);
    }
    const eng::Vector2 aMin = cornersMinValue(a), aMax = cornersMaxValue(a);
    // Boxes that merely touch do not count as overlapping, because equal bounds are rejected too.
    if (vertMaxValue(ux) <= aMin.x || vertMinValue(ux) >= aMax.x || vertMaxValue(uy) <= aMin.y ||
        vertMinValue(uy) >= aMax.y)
        return false;
    // The centers matter as well as the corners: two cards crossed like a plus have no corner
    // inside each other, but their centers are. Testing both ways also finds a small card lying
    // wholly within a larger one.
    for (const auto& p : a)
        if (Inside(u, p)) return true;
    for (const auto& p : u)
        if (Inside(a, p)) return true;
    return false;
}

// Links one newly placed card with those it overlaps. hierarchy is its position counted from 1:
// with 3 the card is entry 2, entries 0 and 1 lie below it and the rest above. It must be within
// the list, and that entry must not be empty.
void Model::SetCoverPNPoly(const CardList& aimCardList, int hierarchy) {
    const eng::Ref<Card> inserted = aimCardList[hierarchy - 1];
    Card& c = *inserted;
    for (int i = 0; i < hierarchy - 1; ++i) {
        const eng::Ref<Card>& under = aimCardList[i];
        // The Contains test keeps a pair from being linked twice if this runs again for the same
        // card. Links are kept on both sides, in upCardList and downCardList, and have to change
        // together.
        if (!under || !PositionPnpoly(*under, c) || under->upCardList.Contains(inserted)) continue;
        under->upCardList.Add(inserted);
        c.downCardList.Add(under);
        // Only a card that was free until now is flipped. One that was already covered just gains
        // another card above it.
        if (under->tokenFactor == TokenFactor::Free) {
            under->tokenFactor = TokenFactor::Covered;
            CardAnimCtrl::GetInstance()->FlipCardAnim(under.Get(), 0.5f, 0, false);
        }
    }
    for (int i = hierarchy; i < aimCardList.Count(); ++i) {
        const eng::Ref<Card>& above = aimCardList[i];
        if (!above || !PositionPnpoly(c, *above) || c.upCardList.Contains(above)) continue;
        c.upCardList.Add(above);
        above->downCardList.Add(inserted);
        // The inserted card is marked as covered but, unlike those beneath it, not flipped here.
        c.tokenFactor = TokenFactor::Covered;
    }
}

}  // namespace game
