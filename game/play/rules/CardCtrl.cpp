/*
 * Offers card queries and small card actions through a single shared object, created on first use.
 * The type tests look at a card's own type and at its RandomCardType, and both edge searches run
 * through one scan whose sign picks the side.
 */
#include "game/play/rules/CardCtrl.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "game/play/board/Card.h"
#include "game/play/board/CardType.h"
#include "game/play/board/Model.h"

namespace game {

eng::Ref<CardCtrl> CardCtrl::instance;

CardCtrl* CardCtrl::GetInstance() {
    if (!instance) instance = eng::GameObject::Create("CardCtrl")->AddComponent<CardCtrl>();
    return instance.Get();
}

void CardCtrl::Awake() { instance = this; }

void CardCtrl::OnDestroy() {
    // Awake makes the newest object the shared one, so an older one going away must not clear it.
    if (instance == this) instance.Reset();
}

bool CardCtrl::IsWildCard(const Card& card) {
    return card.type == CardType::WildCard || card.RandomCardType == RandomCardType::WildCard;
}

bool CardCtrl::IsAddNCard(const Card& card) {
    return card.type == CardType::AddNCard || card.RandomCardType == RandomCardType::AddNCard;
}

bool CardCtrl::IsSpecialCard(const Card& card) {
    switch (card.type) {
        case CardType::AddNCard:
        case CardType::NumericalCard:
        case CardType::HammerCard:
        case CardType::RockCard:
            return true;
        default:
            return IsWildCard(card) || card.RandomCardType == RandomCardType::AddNCard;
    }
}

namespace {

float DegCos(float degrees) { return std::cos(degrees * eng::Mathf::Deg2Rad); }

// The world x of a card's outer edge used to compare extents.
float ExtentX(const Card& card, float side) {
    // The sign of the rotation is ignored: an upright card reaches 1.3 * cos 50° ≈ 0.84 from its
    // centre, one turned 20 degrees 1.3 * cos 30° ≈ 1.13.
    return card.GetTransform()->Position().x + side * 1.3f * DegCos(50.f - std::fabs(card.rotate));
}

Card* Extreme(const eng::List<eng::Ref<Card>>& fieldList, bool isPosition, float side) {
    Card* best = nullptr;
    float bestX = 0;
    for (const auto& ref : fieldList) {
        Card* c = ref.Get();
        if (!c) continue;
        float x = isPosition ? c->GetTransform()->Position().x : ExtentX(*c, side);
        // Strict comparisons keep the earlier card on a tie; a list without live cards gives null.
        if (!best || (side < 0 ? x < bestX : x > bestX)) {
            best = c;
            bestX = x;
        }
    }
    return best;
}

}  // namespace

Card* CardCtrl::GetTheLeftestCardOnBoard(const eng::List<eng::Ref<Card>>& fieldList, bool isPosition) {
    return Extreme(fieldList, isPosition, -1.f);
}

Card* CardCtrl::GetTheRightestCardOnBoard(const eng::List<eng::Ref<Card>>& fieldList, bool isPosition) {
    return Extreme(fieldList, isPosition, 1.f);
}

float CardCtrl::GetRotateCardHalfLength(const Card& card) {
    float a = std::fabs(card.rotate) * eng::Mathf::Deg2Rad;
    // Half the width of the upright box around a turned card with half sides 70 and 109: 70 at 0
    // degrees, 109 at 90, about 115 at 30.
    return 109.f * std::sin(a) + 70.f * std::cos(a);
}

void CardCtrl::FlipCard(Card& card) {
    card.SetFaceUp((card.FaceUp() + 1) % 2);
    // The redraw follows the change of side, so that it works from the new state.
    Model::GetInstance()->ShowCardUI(card);
}

void CardCtrl::RemoveCardFromList(Card& card) {
    // Only a card whose listID is -1 is taken out of the hand list; for others nothing happens.
    if (card.listID == -1) Model::GetInstance()->handCardList.Remove(eng::Ref<Card>(&card));
}

}  // namespace game
