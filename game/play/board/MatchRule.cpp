/*
 * Compares two cards by suit when either counts as a colour card, and otherwise by trying every
 * pair of their ranks. Mirror cards are classed by the rank they hold, so they follow the same
 * paths as the cards they reflect.
 */
#include "game/play/board/MatchRule.h"

#include <cstdlib>

#include "game/play/board/Card.h"
#include "game/play/board/CardType.h"

namespace game {

namespace {

struct Ranks {
    int values[2];
    int count;
};

Ranks RanksOf(const Card& card) {
    // A double rank is packed into one number: 1205 splits into 12 and 5.
    if (MatchRule::CountsAsDoubleRank(card)) return {{card.rank / 100, card.rank % 100}, 2};
    return {{card.rank, 0}, 1};
}

}  // namespace

bool MatchRule::CountsAsColour(const Card& card) {
    return card.type == CardType::ColorCard || (card.type == CardType::MirrorCard && card.rank == 0);
}

bool MatchRule::CountsAsDoubleRank(const Card& card) {
    return card.type == CardType::DoublePointCard || (card.type == CardType::MirrorCard && card.rank > 100);
}

bool MatchRule::RanksConnect(int a, int b) {
    int d = std::abs(a - b);
    // Ranks 13 and 1 differ by 12 and connect; equal ranks differ by 0 and don't.
    return d == 1 || d == 12;
}

bool MatchRule::Matches(const Card& p, const Card& a) {
    // This must come before the ranks are compared: a mirror card of rank 0 would otherwise
    // connect with an Ace.
    if (CountsAsColour(p) || CountsAsColour(a)) return p.suit == a.suit;
    Ranks rp = RanksOf(p), ra = RanksOf(a);
    for (int i = 0; i < rp.count; ++i)
        for (int j = 0; j < ra.count; ++j)
            if (RanksConnect(rp.values[i], ra.values[j])) return true;
    return false;
}

}  // namespace game
