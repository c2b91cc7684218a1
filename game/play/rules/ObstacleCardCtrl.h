#pragma once
// The obstacle cards' controller: templates and per-level state of colour cards.
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "game/play/board/RandomCardType.h"

namespace game {

class Card;

class ObstacleCardCtrl : public eng::Behaviour {
public:
    // The registered controller; a bare one is created when none is.
    static ObstacleCardCtrl* GetInstance();

    eng::Ref<eng::GameObject> preBoom;  // bomb overlay template
    std::array<int, 4> colorCardExist{};  // entry s - 1 is 1 once a colour card of suit s was dealt

    // True when the card was dealt as the kind asked.
    static bool ReturnRandomCardType(const Card& card, RandomCardType randomCardType);
    // True while fewer than four suits have a colour card and suit already has one.
    bool ColorCardCheckSame(int suit) const;
    void ColorCardExistClear();
    // Reverses a move's obstacle steps for an undone card; they come with the obstacle cards.
    void RevokeFunction(Card* /*card*/) {}
    // Steps a numerical card's rank by delta; it comes with the obstacle cards.
    void NumericalCard(Card* /*card*/, int /*delta*/) {}

    void Awake() override;
    void OnDestroy() override;
    void VisitRefs(eng::RefVisitor& v) override { v(preBoom); }

private:
    static eng::Ref<ObstacleCardCtrl> instance;
};

}  // namespace game
