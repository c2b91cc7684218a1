/*
 * Checks how card objects are lent out, returned and reused. The pool walks cardPoolList with
 * current_Card_index and makes a new object once the index has reached current_Card_Count.
 * Model::Clear returns the dealt cards and rewinds the index, so the next deal meets the same
 * objects in the same order. DeleteCard either returns one card or destroys it, and after a
 * destruction the tests step the world before they count.
 */
#include <gtest/gtest.h>

#include "BoardScene.h"
#include "game/play/rules/LockSuits.h"
#include "game/play/rules/Rope.h"

using namespace game;
using boardtest::BoardScene;

TEST(CardPool, HandsOutIdleObjectsInOrderThenGrows) {
    BoardScene scene;
    scene.pool->GetTheCards(3);
    scene.pool->ConfirmPoolCount();
    ASSERT_EQ(scene.pool->current_Card_Count, 3);
    std::vector<Card*> made;
    for (const auto& c : scene.pool->cardPoolList) made.push_back(c.Get());

    struct Step {
        int countAfter, indexAfter;
        bool reused;
    };
    // The first three calls only move the index, to 1, 2 and 3. At the fourth, index and count are
    // both 3, so an object is made and both become 4.
    const Step steps[] = {{3, 1, true}, {3, 2, true}, {3, 3, true}, {4, 4, false}, {5, 5, false}};
    // Set by hand so that the check in the loop proves TakeCard clears the mark on a reused
    // object.
    for (Card* c : made) c->isRecoveryCard = true;
    for (int i = 0; i < 5; ++i) {
        Card* card = scene.pool->TakeCard(scene.model->preCard);
        SCOPED_TRACE(i);
        EXPECT_EQ(scene.pool->current_Card_Count, steps[i].countAfter);
        EXPECT_EQ(scene.pool->current_Card_index, steps[i].indexAfter);
        EXPECT_FALSE(card->isRecoveryCard);
        // From the fourth call on the comparison is with nullptr and must be false, so it also
        // requires that a card was returned.
        EXPECT_EQ(card == (i < 3 ? made[static_cast<size_t>(i)] : nullptr), steps[i].reused);
        EXPECT_EQ(scene.pool->cardPoolList.Count(), steps[i].countAfter);
        if (!steps[i].reused) {
            EXPECT_EQ(card->GetTransform()->Parent(), scene.pool->GetTransform());
        }
    }
}

TEST(CardPool, EndOfLevelRewindsAndReusesTheSameObjects) {
    BoardScene scene;
    scene.Deal(scene.Fixture("lists4.json"));
    const int used = scene.pool->cardPoolList.Count();
    // Two cards in each of four board lists, plus ten stock cards.
    ASSERT_EQ(used, 8 + 10);
    std::vector<Card*> first;
    for (const auto& c : scene.pool->cardPoolList) first.push_back(c.Get());
    Card* kept = scene.Find(0);
    const int suit = kept->suit, rank = kept->rank;

    scene.model->Clear();
    EXPECT_EQ(scene.pool->current_Card_index, 0);
    EXPECT_EQ(scene.pool->current_Card_Count, used);
    EXPECT_TRUE(scene.model->fieldCard.Empty());
    EXPECT_TRUE(scene.model->handCardList.Empty());
    EXPECT_TRUE(scene.model->tableCard.Empty());
    for (auto* list : scene.model->board) EXPECT_TRUE(list->Empty());
    // This mark tells a returned card from one in play; suit and rank can't, since they keep their
    // old values.
    EXPECT_TRUE(kept->isRecoveryCard);
    EXPECT_EQ(kept->GetTransform()->Parent(), scene.pool->GetTransform());
    EXPECT_EQ(kept->suit, suit) << "a returned card keeps its value until it is dealt again";
    EXPECT_EQ(kept->rank, rank);

    scene.Deal(scene.Fixture("lists4.json"));
    EXPECT_EQ(scene.pool->cardPoolList.Count(), used) << "the second deal makes no new objects";
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(scene.pool->cardPoolList[static_cast<int>(i)].Get(), first[i]);
}

TEST(CardPool, RecoveryResetsPlayStateAndDropsOverlays) {
    BoardScene scene;
    // One level gives the cards a cover link, a rope, a bomb, a mirror and suit locks, so a single
    // Clear has to undo each of them.
    scene.Deal(scene.Level(R"({"GameDocuments":{"Pairs":[{"A":1,"B":2}],"Board":[{"CardList":[
        {"id":1,"type":6,"rank":12,"covers":[2]},{"id":2,"type":16,"x":50},{"id":3,"type":15,"lockSuits":[1]}]}]}})"));
    Card* bomb = scene.Find(1);
    Card* mirror = scene.Find(2);
    Card* locked = scene.Find(3);
    bomb->isLadder = bomb->isHide = bomb->isLock = bomb->isDoubleAward = true;
    bomb->stampPackLevel = 2;
    bomb->rewardLevel = 1;
    bomb->GetGameObject()->SetTag("RemoveCard");
    scene.world.Step();

    scene.model->Clear();
    scene.world.Step();
    EXPECT_TRUE(bomb->upCardList.Empty());
    EXPECT_TRUE(mirror->downCardList.Empty());
    EXPECT_FALSE(bomb->isLadder || bomb->isHide || bomb->isLock || bomb->isDoubleAward || bomb->isOpened);
    EXPECT_EQ(bomb->stampPackLevel, 0);
    EXPECT_EQ(bomb->rewardLevel, -1);
    EXPECT_EQ(bomb->GetGameObject()->Tag(), "Card");
    EXPECT_FALSE(bomb->boomObj);
    EXPECT_FALSE(bomb->boom);
    EXPECT_FALSE(bomb->cordLock);
    EXPECT_FALSE(mirror->mirror);
    EXPECT_TRUE(locked->GetGameObject()->GetComponentsInChildren<LockSuits>(true).empty());
    EXPECT_TRUE(eng::GameObject::FindObjectOfType<Rope>(true) == nullptr);
    EXPECT_EQ(bomb->type, CardType::BoomCard) << "the type stays until the next deal";
}

TEST(CardPool, ADestroyedObjectLeavesThePoolAndTheCursorMayPassTheCount) {
    BoardScene scene;
    scene.Deal(scene.Fixture("lists4.json"));
    const int before = scene.pool->current_Card_Count;
    Card* stock = scene.model->handCardList.Back().Get();
    // The count drops from 18 to 17 while the index stays at 18. The pool therefore has to grow
    // whenever the index is at or past the count; a test for equality alone would miss this state.
    // The next card brings them to 18 and 19.
    scene.model->DeleteCard(stock->ID, false);
    scene.world.Step();
    EXPECT_EQ(scene.pool->current_Card_Count, before - 1);
    EXPECT_EQ(scene.pool->current_Card_index, before);
    EXPECT_EQ(scene.model->handCardList.Count(), 9);

    // Past the count every further card is a new object until the rewind.
    Card* next = scene.model->GenerateHandCard(CardType::NormalCard, 0, 0, 0, 1);
    EXPECT_EQ(scene.pool->current_Card_Count, before);
    EXPECT_EQ(scene.pool->current_Card_index, before + 1);
    EXPECT_EQ(scene.pool->cardPoolList.Back().Get(), next);
}

TEST(CardPool, DeleteCardWithRecoveryReturnsTheObject) {
    BoardScene scene;
    scene.Deal(scene.Fixture("lists4.json"));
    Card* stock = scene.model->handCardList.Front().Get();
    const int count = scene.pool->cardPoolList.Count();
    // With recovery the object stays in the pool's list, but it must leave handCardList and
    // fieldCard at once, without waiting for a world step.
    scene.model->DeleteCard(stock->ID, true);
    EXPECT_EQ(scene.pool->cardPoolList.Count(), count);
    EXPECT_TRUE(stock->isRecoveryCard);
    EXPECT_FALSE(scene.model->handCardList.Contains(stock));
    EXPECT_FALSE(scene.model->fieldCard.Contains(stock));
}
