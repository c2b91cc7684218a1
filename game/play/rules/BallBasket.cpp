#include "game/play/rules/BallBasket.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "game/play/board/Card.h"
#include "game/play/board/MatchRule.h"

namespace game {

void BallBasket::ShowBasket(bool show) {
    shown = show;
    if (!show)
        for (auto& c : cards) c.Reset();
}

bool BallBasket::HasCard() const {
    for (const auto& c : cards)
        if (c) return true;
    return false;
}

void BallBasket::PopCard(Card* card) {
    for (auto& c : cards)
        if (c.Get() == card) c.Reset();
}

void BallBasket::PushCard(Card* card, int index, bool /*ani*/) {
    if (index < 0 || index >= static_cast<int>(ballCardPoss.size())) {
        eng::Log::Error("BallBasket: no ball " + std::to_string(index) + " for card " +
                        std::to_string(card ? card->ID : -1));
        return;
    }
    if (cards.size() < ballCardPoss.size()) cards.resize(ballCardPoss.size());
    cards[static_cast<size_t>(index)] = card;
    if (card && ballCardPoss[static_cast<size_t>(index)])
        card->GetTransform()->SetParent(ballCardPoss[static_cast<size_t>(index)]->GetTransform(), false);
}

int BallBasket::GetRandomRank() const {
    eng::List<int> ranks;
    for (int r = 1; r <= 13; ++r) ranks.Add(r);
    for (const auto& c : cards)
        if (c) ranks.Remove(c->rank);
    return ranks[eng::Random::Range(0, ranks.Count())];
}

eng::List<eng::Ref<Card>> BallBasket::GetMath(const Card* aimCard) const {
    eng::List<eng::Ref<Card>> found;
    if (!aimCard) return found;
    for (const auto& c : cards)
        if (c && MatchRule::Matches(*c, *aimCard)) found.Add(c);
    return found;
}

void BallBasket::VisitRefs(eng::RefVisitor& v) {
    for (auto& p : ballCardPoss) v(p);
    for (auto& c : cards) v(c);
}

}  // namespace game
