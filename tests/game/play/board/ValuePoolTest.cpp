/*
 * Checks the pool of card values 0 to 51 that a Model draws from: how it is filled, drawn by
 * index, searched by rank or suit, and edited by hand. Each test builds its own BoardScene, and
 * those that need a known order call ResetCardValues first. Where an exact value is expected, a
 * scripted random integer fixes the index at which the draw or search starts.
 */
#include <gtest/gtest.h>

#include "BoardScene.h"
#include "engine/math/Random.h"

using namespace game;
using boardtest::BoardScene;

TEST(ValuePool, ResetHoldsEveryValueInOrder) {
    BoardScene scene;
    scene.model->ResetCardValues();
    ASSERT_EQ(scene.model->cardValues.Count(), 52);
    for (int v = 0; v < 52; ++v) EXPECT_EQ(scene.model->cardValues[v], v);
}

TEST(ValuePool, DrawingFromAnEmptyPoolRefillsItFirst) {
    BoardScene scene;
    Model& m = *scene.model;
    ASSERT_TRUE(m.cardValues.Empty());
    int v = m.GetCardValues();
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 52);
    EXPECT_EQ(m.cardValues.Count(), 51);
    EXPECT_FALSE(m.cardValues.Contains(v));

    // Dealing more than 52 pool values repeats values.
    for (int i = 0; i < 51; ++i) m.GetCardValues();
    EXPECT_TRUE(m.cardValues.Empty());
    // The first draw and the 51 in the loop use up one fill of 52; this one refills the pool and
    // takes one, which leaves 51.
    m.GetCardValues();
    EXPECT_EQ(m.cardValues.Count(), 51);
}

TEST(ValuePool, DrawsByIndex) {
    BoardScene scene;
    Model& m = *scene.model;
    m.ResetCardValues();
    eng::Random::ScriptInts({17});
    EXPECT_EQ(m.GetCardValues(), 17);
    // Removing 17 keeps the order of the rest, so 18 has moved down from index 18 to 17.
    eng::Random::ScriptInts({17});
    EXPECT_EQ(m.GetCardValues(), 18) << "the entry now at index 17";
}

TEST(ValuePool, TryGetCardRankAndSuit) {
    BoardScene scene;
    Model& m = *scene.model;
    m.ResetCardValues();
    // Scanning from a drawn start, circularly.
    eng::Random::ScriptInts({50});
    EXPECT_EQ(m.TryGetCardRank(1), 0) << "from 50 on: 50, 51, then 0 is the first Ace";
    eng::Random::ScriptInts({5});
    // With 0 gone, index 5 holds 6. The scan goes up from there to 39, the first value of the
    // fourth block of 13.
    EXPECT_EQ(m.TryGetCardSuit(4), 39);
    EXPECT_EQ(m.cardValues.Count(), 50);

    // The searches above already took 0 and 39, so this removes 13 and 26, the last Aces; the call
    // for 39 changes nothing.
    for (int v : {13, 26, 39}) m.RemoveCardValue(v);
    const int before = m.cardValues.Count();
    for (int i = 0; i < 20; ++i) {
        int ace = m.TryGetCardRank(1);
        EXPECT_TRUE(ace == 0 || ace == 13 || ace == 26 || ace == 39) << ace;
        EXPECT_EQ(m.cardValues.Count(), before) << "no Ace in the pool: the pool is left as it was";
    }
    for (int v = 39; v < 52; ++v) m.RemoveCardValue(v);
    for (int i = 0; i < 20; ++i) {
        int club = m.TryGetCardSuit(4);
        EXPECT_GE(club, 39);
        EXPECT_LE(club, 51);
    }
}

TEST(ValuePool, PushAndRemove) {
    BoardScene scene;
    Model& m = *scene.model;
    // 52 and -1 lie just outside the range 0 to 51 and are dropped.
    m.PushCardValue(52);
    m.PushCardValue(-1);
    EXPECT_TRUE(m.cardValues.Empty());
    m.PushCardValue(7);
    m.PushCardValue(7);
    EXPECT_EQ(m.cardValues.Count(), 2) << "no check for an equal entry";
    // Only one of the two equal entries goes.
    m.RemoveCardValue(7);
    EXPECT_EQ(m.cardValues.Count(), 1);
    m.RemoveCardValue(30);
    EXPECT_EQ(m.cardValues.Count(), 1);
}
