#pragma once
// The obstacle cards' controller: the reactions of numbered cards, bombs and
// mirrors to every play and their reversal on undo, the ladder pick-up, and
// the per-level state of colour cards.
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "game/play/board/RandomCardType.h"

namespace game {

class Boom;
class Card;

class ObstacleCardCtrl : public eng::Behaviour {
public:
    // The registered controller; a bare one is created when none is.
    static ObstacleCardCtrl* GetInstance();

    eng::Ref<eng::GameObject> preLadder;  // the picture a played ladder card sends to the counter
    eng::Ref<Boom> boom;                  // the bomb that exploded last
    eng::Ref<eng::GameObject> preBoom;    // bomb overlay template
    std::array<int, 4> colorCardExist{};  // entry s - 1 is 1 once a colour card of suit s was dealt

    // True when the card was dealt as the kind asked.
    static bool ReturnRandomCardType(const Card& card, RandomCardType randomCardType);
    // True while fewer than four suits have a colour card and suit already has one.
    bool ColorCardCheckSame(int suit) const;
    void ColorCardExistClear();

    // The reactions to a move of cardc, which lay at oldTokenFactor before it.
    void ObstacleCardFunction(Card* cardc, int oldTokenFactor);
    // Every free mirror card still holding its mirror reflects the open card.
    void ObstacleCardFunction4Mirror();
    // The reversal on undo; cardC has its restored values.
    void RevokeFunction(Card* cardC);
    // Steps a numbered card: num 1 per play, -1 back.
    void NumericalCard(Card* card, int num);
    // One step of a face-up bomb: 0 or 1 down, -1 back up.
    void BoomCard(Card* card, int num);
    void MirrorCard(Card* card, Card* otherCard);
    void MirrorCardBack(Card* card);
    // The first free, visible, unchosen rock (hammer) card; null in play, where both are dealt as normal cards.
    Card* RockCardClick() const;
    Card* HammerCardClick() const;
    // A played ladder card sends its picture to the counter.
    void LadderCardRemove(Card* card);
    void RemoveLadderFromList(Card* card);

    void Awake() override;
    void OnDestroy() override;
    void VisitRefs(eng::RefVisitor& v) override;

private:
    static eng::Ref<ObstacleCardCtrl> instance;
};

}  // namespace game
