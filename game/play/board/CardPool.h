#pragma once
// The pool of card objects. Generators take the next idle object or make a
// new one; the end of a level rewinds the cursor so every object is reused.
#include "engine/containers/List.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace game {

class Card;

class CardPool : public eng::Behaviour {
public:
    eng::List<eng::Ref<Card>> cardPoolList;  // every object of the pool, in creation order
    int CARD_COUNT = 60;
    int current_Card_Count = 0;  // objects in cardPoolList
    int current_Card_index = 0;  // the next object to hand out
    eng::Ref<eng::GameObject> pool;         // parent of the objects made by GetTheCards
    eng::Ref<eng::GameObject> preCardPool;
    eng::Ref<Card> preCard;                 // the card template

    int Current_Card_index() const { return current_Card_index; }
    void SetCurrent_Card_index(int value) { current_Card_index = value; }

    void Start() override { ConfirmPoolCount(); }
    // Counts the objects in cardPoolList.
    void ConfirmPoolCount();
    // Makes count objects from preCard under pool.
    void GetTheCards(int count);
    // Hands out the object at the cursor, or, when every object is in use, a
    // new one made from `templ` under the pool's own object.
    Card* TakeCard(const eng::Ref<Card>& templ);

    void VisitRefs(eng::RefVisitor& v) override;

private:
    Card* MakeCard(const eng::Ref<Card>& templ, eng::GameObject* parent);
};

}  // namespace game
