/*
 * Hands out cards by moving a cursor through cardPoolList. Entries before current_Card_index are
 * in use, and those from there up to current_Card_Count are idle, so setting the cursor back to 0
 * frees them all. MakeCard appends to the list without raising the count; after GetTheCards,
 * ConfirmPoolCount must run before TakeCard can hand those cards out.
 */
#include "game/play/board/CardPool.h"

#include "engine/core/Exceptions.h"
#include "game/play/board/Card.h"
#include "game/play/board/CardTemplate.h"

namespace game {

void CardPool::ConfirmPoolCount() { current_Card_Count = cardPoolList.Count(); }

Card* CardPool::MakeCard(const eng::Ref<Card>& templ, eng::GameObject* parent) {
    eng::Ref<eng::GameObject> go = templ ? eng::Instantiate(templ->GetGameObject(), parent)
                                         : CardTemplate::Build("Card", parent)->GetGameObject();
    go->SetActive(true);
    auto card = go->GetComponent<Card>();
    if (!card) throw eng::InvalidOperation("card template " + go->Name() + " has no Card");
    cardPoolList.Add(card);
    return card.Get();
}

void CardPool::GetTheCards(int count) {
    eng::GameObject* parent = pool ? pool.Get() : GetGameObject();
    for (int i = 0; i < count; ++i) MakeCard(preCard, parent);
}

Card* CardPool::TakeCard(const eng::Ref<Card>& templ) {
    while (current_Card_index < current_Card_Count) {
        Card* card = cardPoolList[current_Card_index].Get();
        if (!card) {
            // An object destroyed with its scene: drop its entry and look again.
            cardPoolList.RemoveAt(current_Card_index);
            // Removal shifts the next entry to the cursor, so the index stays and only the count
            // drops.
            --current_Card_Count;
            continue;
        }
        ++current_Card_index;
        card->isRecoveryCard = false;
        return card;
    }
    Card* card = MakeCard(templ, GetGameObject());
    // The new card is in use from the start, so count and cursor rise together: 60 and 60 become
    // 61 and 61.
    ++current_Card_Count;
    ++current_Card_index;
    return card;
}

void CardPool::VisitRefs(eng::RefVisitor& v) {
    for (auto& c : cardPoolList) v(c);
    v(pool);
    v(preCardPool);
    v(preCard);
}

}  // namespace game
