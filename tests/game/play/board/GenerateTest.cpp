/*
 * Checks how level text and calls during play turn into board cards, stock cards, ball cards and
 * ropes. A deal goes through the level loader into the Model's lists: board cards enter tableCard
 * and a field list, while fieldCard holds board, stock and ball cards together. Some types also
 * leave marks elsewhere, in propCard, in the value pool or in the obstacle controller's suit
 * flags. Values are drawn from eng::Random, so a test seeds it, scripts the draws or checks only a
 * range, and a seed or script must be set before the deal that uses it.
 */
#include <gtest/gtest.h>

#include <set>

#include "BoardScene.h"
#include "engine/math/Random.h"
#include "game/play/rules/Boom.h"
#include "game/play/rules/CordLock.h"
#include "game/play/rules/Frame.h"
#include "game/play/rules/Ice.h"
#include "game/play/rules/LockSuits.h"
#include "game/play/rules/Mirror.h"
#include "game/play/rules/Rope.h"

using namespace game;
using boardtest::BoardScene;

namespace {

// The second rank must be one above the first, with 13 followed by 1 as the only wrap. So 405 and
// 1301 pass, while 504 and 113 fail.
bool IsRankPair(int rank) {
    int l = rank / 100, h = rank % 100;
    return l >= 1 && l <= 13 && h >= 1 && h <= 13 && (h == l + 1 || (l == 13 && h == 1));
}

// The pool holds encoded values, not cards, so a suit and rank must go through Card::ValueOf
// first.
bool InPool(const Model& m, int v) { return m.cardValues.Contains(v); }

}  // namespace

TEST(GenerateCard, EveryCardTypeDealsFromTheFixture) {
    BoardScene scene;
    // The seed makes a failure repeatable. Cards whose value is drawn are still checked by range
    // or by rule, not by an exact value.
    eng::Random::InitState(7);
    scene.Deal(scene.Fixture("types.json"));
    Model& m = *scene.model;
    auto card = [&](int id) -> Card& { return *scene.Find(id); };

    // The board takes ids 0 to 22, which is why the stock further down starts at 23.
    EXPECT_EQ(m.tableCard.Count(), 23);
    EXPECT_EQ(m.fieldCard1.Count(), 23);
    for (const auto& c : m.tableCard) {
        EXPECT_EQ(c->GetGameObject()->Name(), std::to_string(c->ID));
        EXPECT_EQ(c->listID, 0);
    }

    // 1: the file's value, left in the pool.
    EXPECT_EQ(card(0).type, 1);
    EXPECT_EQ(card(0).suit, 3);
    EXPECT_EQ(card(0).rank, 12);
    EXPECT_FALSE(card(0).isOpened);
    // 2: a drawn value.
    EXPECT_GE(card(1).suit, 1);
    EXPECT_LE(card(1).rank, 13);
    // 3: add-N, listed in propCard.
    EXPECT_EQ(card(2).rank, 3);
    EXPECT_TRUE(m.propCard.Contains(&card(2)));
    // 4: wild.
    EXPECT_EQ(card(3).rank, WildRank);
    // 5: numbered, with a frame rising for odd suits.
    EXPECT_EQ(card(4).suit, 2);
    EXPECT_EQ(card(4).rank, 9);
    ASSERT_TRUE(card(4).frame);
    EXPECT_FALSE(card(4).frame->isRising);
    EXPECT_EQ(card(4).frame->card.Get(), &card(4));
    // This card's value is drawn, so the frame's direction is checked against the parity of
    // whatever suit came up.
    ASSERT_TRUE(card(5).frame);
    EXPECT_GE(card(5).suit, 1);
    EXPECT_LE(card(5).suit, 4);
    EXPECT_GE(card(5).rank, 1);
    EXPECT_LE(card(5).rank, 13);
    EXPECT_EQ(card(5).frame->isRising, card(5).suit % 2 == 1);
    // 6: bomb counting down from the file's rank, value drawn.
    ASSERT_TRUE(card(6).boom);
    EXPECT_EQ(card(6).boom->boomNum, 15);
    EXPECT_EQ(card(6).boom->BOOM_MAX_NUM, 15);
    EXPECT_EQ(card(6).boomObj.Get(), card(6).boom->GetGameObject());
    EXPECT_LE(card(6).rank, 13);
    // 7: colour card, its suit marked taken, rank 100 once drawn.
    EXPECT_EQ(card(7).rank, WildRank);
    // Suits run from 1 to 4 and the array from 0, hence the suit - 1.
    EXPECT_EQ(ObstacleCardCtrl::GetInstance()->colorCardExist[static_cast<size_t>(card(7).suit - 1)], 1);
    // 8: open card; its value leaves the pool; known from the deal.
    EXPECT_EQ(card(8).suit, 2);
    EXPECT_EQ(card(8).rank, 5);
    EXPECT_TRUE(card(8).isOpened);
    EXPECT_TRUE(card(9).isOpened);
    EXPECT_EQ(card(9).type, CardType::OpenCard);
    EXPECT_LE(card(9).rank, 13);
    // 9 and 10 become normal cards.
    EXPECT_EQ(card(10).type, CardType::NormalCard);
    EXPECT_EQ(card(11).type, CardType::NormalCard);
    // 11: ice layers from the file's rank.
    EXPECT_EQ(card(12).iceCount, 2);
    EXPECT_TRUE(card(12).ice);
    // 12: dealt as one of the random kinds.
    EXPECT_NE(card(13).RandomCardType, RandomCardType::None);
    // 15: suit locks from the file.
    auto locks = card(14).GetGameObject()->GetComponentInChildren<LockSuits>(true);
    ASSERT_TRUE(locks);
    EXPECT_EQ(locks->lockSuits, (std::vector<int>{1, 2}));
    EXPECT_EQ(locks->activeLockCount, 2);
    // 16: a mirror over no value.
    EXPECT_EQ(card(15).suit, 0);
    EXPECT_EQ(card(15).rank, 0);
    EXPECT_TRUE(card(15).mirror);
    // 17: two ranks, the lower first.
    EXPECT_EQ(card(16).rank, 405);
    // This pair is drawn, so only its form can be checked; the pairs around it have exact values.
    EXPECT_TRUE(IsRankPair(card(17).rank)) << card(17).rank;
    EXPECT_EQ(card(18).rank, 1301);
    EXPECT_EQ(card(19).rank, 1213);
    EXPECT_EQ(card(20).rank, 1213);
    EXPECT_EQ(card(20).suit, 1);
    // Covers: 22 lies on 21.
    EXPECT_EQ(card(21).tokenFactor, TokenFactor::Covered);
    EXPECT_EQ(card(21).faceUp, 0);
    EXPECT_EQ(card(22).tokenFactor, TokenFactor::Free);
    // A cover is stored on both cards, in downCardList of the upper one and upCardList of the
    // lower one. Code that removes a cover has to update both sides.
    EXPECT_TRUE(card(22).downCardList.Contains(&card(21)));
    EXPECT_TRUE(card(21).upCardList.Contains(&card(22)));
    EXPECT_EQ(card(1).tokenFactor, TokenFactor::Free);

    // Stock: the 4 listed cards, then 20 random ones; ids follow the board's.
    ASSERT_EQ(m.handCardList.Count(), 24);
    EXPECT_EQ(m.handCardList[0]->ID, 23);
    EXPECT_EQ(m.handCardList[0]->suit, 1);
    EXPECT_EQ(m.handCardList[0]->rank, 7);
    EXPECT_TRUE(m.handCardList[0]->isOpened);
    // 24 stock cards starting at 23 end at 23 + 24 - 1 = 46.
    EXPECT_EQ(m.handCardList[23]->ID, 46);
    for (const auto& c : m.handCardList) {
        EXPECT_EQ(c->tokenFactor, TokenFactor::Stock);
        // Stock cards belong to no board list, and -1 keeps them apart from lists 0 to 3.
        EXPECT_EQ(c->listID, -1);
        EXPECT_EQ(c->faceUp, 0);
    }
    EXPECT_EQ(m.fieldCard.Count(), 23 + 24);
}

TEST(GenerateCard, TheSameSeedDealsTheSameBoard) {
    // Each deal gets its own scene, so no pool objects, ids or marks carry over. The seed is set
    // after the scene is built, so draws made while building it could not shift the sequence.
    auto deal = [](uint64_t seed) {
        BoardScene scene;
        eng::Random::InitState(seed);
        scene.Deal(scene.Fixture("types.json"));
        std::vector<int> values;
        for (const auto& c : scene.model->fieldCard) {
            values.push_back(c->suit);
            values.push_back(c->rank);
        }
        return values;
    };
    EXPECT_EQ(deal(11), deal(11));
    // Guards against a deal that ignores the seed, which would pass the check above with constant
    // values.
    EXPECT_NE(deal(11), deal(12));
}

TEST(GenerateCard, OpenCardsTakeTheirValueOutOfThePoolFixedCardsDoNot) {
    BoardScene scene;
    scene.Deal(scene.Level(R"({"GameSetting":{"handCardCount":1},"GameDocuments":{"HandCardList":[{"rank":1,"suit":1}],
        "Board":[{"CardList":[{"id":1,"type":8,"rank":5,"suit":2},{"id":2,"type":1,"rank":6,"suit":3}]}]}})"));
    // One of the 52 values is gone. The open card with suit 2, rank 5 took out 13 + 4 = 17; the
    // fixed card and the listed stock card took nothing, or fewer than 51 would be left.
    EXPECT_EQ(scene.model->cardValues.Count(), 51);
    EXPECT_FALSE(InPool(*scene.model, 17));
    EXPECT_TRUE(InPool(*scene.model, Card::ValueOf(3, 6)));
}

TEST(GenerateCard, RandomCardShares) {
    struct Case {
        float draw;
        RandomCardType kind;
    };
    // The draw is split at 0.2, 0.4 and 0.85, which gives shares of 20, 20, 45 and 15 percent. A
    // draw exactly on a border belongs to the upper kind, so 0.2 is already an add-N card, and a
    // draw of 1 still lands on the wild card.
    for (Case c : {Case{0.f, RandomCardType::BoomCard}, Case{0.19f, RandomCardType::BoomCard},
                   Case{0.2f, RandomCardType::AddNCard}, Case{0.39f, RandomCardType::AddNCard},
                   Case{0.4f, RandomCardType::NumericalCard}, Case{0.84f, RandomCardType::NumericalCard},
                   Case{0.85f, RandomCardType::WildCard}, Case{1.f, RandomCardType::WildCard}}) {
        BoardScene scene;
        // Scripted after the scene is built, so that the deal is what uses the number.
        eng::Random::ScriptFloats({c.draw});
        scene.Deal(scene.Level(R"({"GameDocuments":{"Board":[{"CardList":[{"id":1,"type":12,"faceUp":1}]}]}})"));
        Card& card = *scene.Find(1);
        SCOPED_TRACE(c.draw);
        EXPECT_EQ(card.type, CardType::RandomCard);
        EXPECT_EQ(card.RandomCardType, c.kind);
        switch (c.kind) {
            case RandomCardType::BoomCard:
                ASSERT_TRUE(card.boom);
                // The level text gives this card no rank to count down from, so the start is drawn
                // from 12 to 15 and the maximum is set to the same number.
                EXPECT_GE(card.boom->boomNum, 12);
                EXPECT_LE(card.boom->boomNum, 15);
                EXPECT_EQ(card.boom->BOOM_MAX_NUM, card.boom->boomNum);
                break;
            case RandomCardType::AddNCard:
                EXPECT_GE(card.rank, 1);
                EXPECT_LE(card.rank, 5);
                EXPECT_TRUE(scene.model->propCard.Contains(&card));
                break;
            case RandomCardType::NumericalCard:
                EXPECT_TRUE(card.frame);
                EXPECT_LE(card.rank, 13);
                break;
            default:
                EXPECT_EQ(card.rank, WildRank);
                EXPECT_TRUE(CardCtrl::IsWildCard(card));
        }
    }
}

TEST(GenerateCard, ColourCardsTakeDistinctSuitsUntilAllFourAreTaken) {
    BoardScene scene;
    auto* obstacles = ObstacleCardCtrl::GetInstance();
    const char* json = R"({"GameDocuments":{"Board":[{"CardList":[{"id":1,"type":7,"faceUp":1}]}]}})";
    // Suits 1, 2 and 4 are marked as taken. The scripted draws 1, 2, 4 and 1 must each be refused
    // before the 3 is accepted.
    obstacles->colorCardExist = {1, 1, 0, 1};
    eng::Random::ScriptInts({1, 2, 4, 1, 3});
    scene.Deal(scene.Level(json));
    EXPECT_EQ(scene.Find(1)->suit, 3) << "with three suits taken the card gets the fourth";

    scene.model->Clear();
    EXPECT_EQ(obstacles->colorCardExist, (std::array<int, 4>{0, 0, 0, 0}));
    // With no suit free, drawing again until a free one turned up would never end, so the first
    // draw has to be accepted.
    obstacles->colorCardExist = {1, 1, 1, 1};
    // Drops whatever the first deal left of its script, so the 2 is the next number drawn.
    eng::Random::ClearScripts();
    eng::Random::ScriptInts({2});
    scene.Deal(scene.Level(json));
    EXPECT_EQ(scene.Find(1)->suit, 2) << "with all four taken any suit goes";
}

TEST(GenerateCard, ABoardAfterAChainLockBoardUsesItsOwnFieldsByItsFileMode) {
    BoardScene scene;
    scene.Deal(scene.Fixture("rolllock.json"));
    // On this board the table cards hang under the pool's object and carry list 0, even those that
    // fieldCard2 holds. Neither the parent nor listID tells which field list such a card is in.
    for (const auto& c : scene.model->tableCard) {
        EXPECT_EQ(c->GetTransform()->Parent(), scene.pool->GetTransform());
        EXPECT_EQ(c->listID, 0);
    }
    EXPECT_EQ(scene.model->fieldCard2.Count(), 3) << "board list 1 still holds its cards";

    // The level in play is still the chain-lock level while the next board is dealt.
    scene.levels->levelModel = LevelModel::RollLock;
    scene.model->Clear();
    scene.Deal(scene.Fixture("lists4.json"));
    for (int list = 0; list < 4; ++list) {
        ASSERT_EQ(scene.model->board[list]->Count(), 2);
        for (const auto& c : *scene.model->board[list]) {
            SCOPED_TRACE(c->ID);
            EXPECT_EQ(c->listID, list);
            // List 0 has no cards directly under its field object: the pool's object lies there
            // and is their parent.
            const eng::Transform* parent =
                list == 0 ? scene.pool->GetTransform() : scene.layout->fields[static_cast<size_t>(list)]->GetTransform();
            EXPECT_EQ(c->GetTransform()->Parent(), parent);
        }
    }
}

TEST(GenerateCard, PositionRotationAndStackingFromTheFile) {
    BoardScene scene;
    // The ids stand in the file as 5, 2, 9, so the sorted order checked below can't come from the
    // file order.
    scene.Deal(scene.Level(R"({"GameDocuments":{"Board":[{"CardList":[
        {"id":5,"type":2,"x":-120,"y":44,"rotation":-12.5,"covers":[2]},{"id":2,"type":1,"rank":3,"suit":1,"x":10},
        {"id":9,"type":8,"rank":4,"suit":4}]}]}})"));
    Card& c = *scene.Find(5);
    EXPECT_EQ(c.x, -120);
    EXPECT_EQ(c.y, 44);
    EXPECT_FLOAT_EQ(c.rotate, -12.5f);
    EXPECT_NEAR(c.GetTransform()->LocalPosition().x, -120, 1e-4);
    // The transform reports angles from 0 to 360, so -12.5 reads back as 347.5, while the card's
    // own rotate keeps its sign.
    EXPECT_NEAR(c.GetTransform()->LocalEulerAngles().z, 360 - 12.5, 1e-3);
    // The table is sorted by id and stacked in that order.
    std::vector<int> ids;
    for (const auto& t : scene.model->tableCard) ids.push_back(t->ID);
    EXPECT_EQ(ids, (std::vector<int>{2, 5, 9}));
    // A later sibling is drawn over an earlier one, so sorting by id also settles which of two
    // overlapping cards is on top.
    EXPECT_LT(scene.Find(2)->GetTransform()->SiblingIndex(), scene.Find(5)->GetTransform()->SiblingIndex());
    EXPECT_LT(scene.Find(5)->GetTransform()->SiblingIndex(), scene.Find(9)->GetTransform()->SiblingIndex());
}

TEST(GenerateCard, BoardCardsMadeDuringPlay) {
    BoardScene scene;
    // A card made during play gets the id after the last entry of fieldCard, and with no entry the
    // count starts at 0.
    EXPECT_EQ(scene.model->GenerateCard(CardType::WildCard, 1)->ID, 0) << "an empty level starts at 0";
    scene.model->Clear();
    scene.Deal(scene.Fixture("lists4.json"));
    const int last = scene.model->fieldCard.Back()->ID;
    Card* wild = scene.model->GenerateCard(CardType::WildCard, 2);
    EXPECT_EQ(wild->ID, last + 1);
    EXPECT_EQ(wild->suit, 0);
    EXPECT_EQ(wild->rank, WildRank);
    // A new card starts out covered, so the caller has to free it when nothing lies on it, as
    // BoardScene::Board does.
    EXPECT_EQ(wild->tokenFactor, TokenFactor::Covered);
    EXPECT_EQ(wild->listID, 2);
    EXPECT_EQ(wild->GetTransform()->Parent(), scene.layout->fields[2]->GetTransform());
    EXPECT_TRUE(scene.model->fieldCard3.Contains(wild));
    EXPECT_TRUE(scene.model->tableCard.Contains(wild));
    EXPECT_EQ(wild->rewardLevel, -1);

    // Changed only now, after the wild card was checked to have no reward. With this level number
    // a normal card gets a reward level from 0 to 2.
    scene.levels->currentLevel = -1;
    Card* reward = scene.model->GenerateCard(CardType::NormalCard, 0);
    EXPECT_GE(reward->rewardLevel, 0);
    EXPECT_LE(reward->rewardLevel, 2);
    EXPECT_LE(reward->rank, 13);
}

TEST(GenerateHandCard, PlacesStockCardsByTheirCount) {
    BoardScene scene;
    Model& m = *scene.model;
    EXPECT_EQ(m.GetBiggestId(), 0);
    // Stock ids start one above GetBiggestId, which is 0 on an empty level. The first stock card
    // is therefore 1, where a first board card would be 0.
    Card* first = m.GenerateHandCard(CardType::NormalCard, 0, 0, 0, 25);
    EXPECT_EQ(first->ID, 1) << "the first stock card of an empty level";
    for (int i = 1; i < 25; ++i) m.GenerateHandCard(CardType::NormalCard, 0, 0, 0, 25);
    // Each stock card lies 15 further left than the one before: index 1 at -15, index 19 at 19 *
    // -15 = -285. The 26th card, made next, is still placed at -285, so a large stock does not
    // spread on without end.
    EXPECT_FLOAT_EQ(m.handCardList[1]->GetTransform()->LocalPosition().x, -15);
    EXPECT_FLOAT_EQ(m.handCardList[19]->GetTransform()->LocalPosition().x, -285);
    Card* next = m.GenerateHandCard(CardType::NormalCard, 0, 0, 0, 1);
    EXPECT_FLOAT_EQ(next->GetTransform()->LocalPosition().x, -285);
    EXPECT_EQ(next->GetTransform()->Parent(), scene.panel->handCardField->GetTransform());
    EXPECT_EQ(next->GetTransform()->SiblingIndex(), 0) << "stock cards are drawn below the others";
    EXPECT_EQ(m.handCardList.Back().Get(), next);

    // Added during play: below the 20th card's x, 300 down, tilted.
    Card* added = m.GenerateHandCard(CardType::FixedCard, 9, 4, 2, 1);
    EXPECT_FLOAT_EQ(added->GetTransform()->LocalPosition().x, -300);
    EXPECT_FLOAT_EQ(added->GetTransform()->LocalPosition().y, -300);
    // Rank comes before suit in this call, the reverse of BoardScene::Board: the arguments 9, 4
    // give suit 4, rank 9.
    EXPECT_EQ(added->suit, 4);
    EXPECT_EQ(added->rank, 9);

    // The fourth argument chooses where a card goes. With 3 it is put in the award field at half
    // size and with a transparent background, so it has to be faded in before it can be seen.
    Card* award = m.GenerateHandCard(CardType::NormalCard, 0, 0, 3, 1);
    EXPECT_EQ(award->GetTransform()->Parent(), scene.panel->awardCardField->GetTransform());
    EXPECT_FLOAT_EQ(award->GetTransform()->LocalScale().y, 0.5f);
    EXPECT_FLOAT_EQ(award->cardBg->color.a, 0.f);

    Card* wild = m.GenerateHandCard(CardType::WildCard, 0, 0, 4, 1);
    EXPECT_EQ(wild->GetGameObject()->Tag(), "PropWildCard");
    // Rank 100 and suit 1 are kept exactly as passed in, and the id again continues from the
    // biggest one.
    Card* sweeper = m.GenerateHandCard(CardType::SweeperCard, 100, 1, 13, 1);
    EXPECT_EQ(sweeper->rank, 100);
    EXPECT_EQ(sweeper->suit, 1);
    EXPECT_EQ(sweeper->ID, m.GetBiggestId());
}

TEST(GenerateBallCard, FillsABallAndReadsItsSlotFromTheListId) {
    BoardScene scene;
    Model& m = *scene.model;
    // The arguments are slot, rank and suit, and a rank and suit of 0 ask for a drawn value.
    Card* zero = m.GenerateBallCard(0, 3, 2, false);
    Card* two = m.GenerateBallCard(2, 0, 0, false);
    Card* chosen = m.GenerateBallCard(5, 0, 0, true);
    EXPECT_EQ(zero->listID, -1);
    // The slot is stored as its bitwise complement: 0 becomes -1, 2 becomes -3 and 5 becomes -6.
    // It is always negative and so can't be taken for a board list, but slot 0 has the same -1 as
    // a stock card, and only tokenFactor tells those two apart.
    EXPECT_EQ(~two->listID, 2);
    EXPECT_EQ(~chosen->listID, 5);
    EXPECT_EQ(zero->suit, 2);
    EXPECT_EQ(zero->rank, 3);
    EXPECT_NE(two->rank, 3) << "a random ball rank is one no ball holds";
    for (Card* c : {zero, two, chosen}) {
        EXPECT_EQ(c->tokenFactor, TokenFactor::Ball);
        EXPECT_EQ(c->type, CardType::NormalCard);
        EXPECT_TRUE(m.fieldCard.Contains(c));
        EXPECT_FALSE(m.tableCard.Contains(c));
    }
    EXPECT_EQ(scene.basket->cards[2].Get(), two);
    EXPECT_EQ(two->GetTransform()->Parent(), scene.basket->ballCardPoss[2]->GetTransform());
    EXPECT_EQ(zero->ID, 1);
    EXPECT_EQ(chosen->ID, 3);
    EXPECT_EQ(m.cardValues.Count(), 0) << "ball cards leave the value pool alone";
}

TEST(GenerateRope, TiesTwoCardsAndDrawsTheRopeBetweenThem) {
    BoardScene scene;
    // The tied cards are 1 and 3, so another card lies between them in the drawing order.
    scene.Deal(scene.Level(R"({"GameDocuments":{"Pairs":[{"A":1,"B":3}],"Board":[{"CardList":[
        {"id":1,"type":2},{"id":2,"type":2},{"id":3,"type":2},{"id":4,"type":2}]}]}})"));
    Card* a = scene.Find(1);
    Card* b = scene.Find(3);
    ASSERT_TRUE(a->cordLock);
    ASSERT_TRUE(b->cordLock);
    // Both cards hold the tie and each must lead to the other, because either one may be the card
    // the rules start from.
    EXPECT_EQ(a->cordLock->OtherCard(), b);
    EXPECT_EQ(b->cordLock->OtherCard(), a);
    Rope* rope = a->cordLock->rope.Get();
    ASSERT_NE(rope, nullptr);
    EXPECT_FLOAT_EQ(rope->Curvature, -40);
    // Sibling indexes can only be compared under one parent, so the rope has to share the cards'
    // parent for the check below to mean anything.
    EXPECT_EQ(rope->GetTransform()->Parent(), a->GetTransform()->Parent());
    scene.world.StepFrames(3);
    // The rope aims for the middle of its two cards plus 2: indexes 0 and 2 would give 1 + 2 = 3.
    // The indexes are read after the frames have run, since moving the rope among its siblings can
    // shift them.
    const int expected = (a->GetTransform()->SiblingIndex() + b->GetTransform()->SiblingIndex()) / 2 + 2;
    EXPECT_EQ(rope->GetTransform()->SiblingIndex(), expected);
    // An unknown id yields no rope and a null result, which callers have to expect.
    EXPECT_EQ(scene.model->GenerateRope(1, 99), nullptr);
}

TEST(Model, BoardListsIdsAndDestroyedEntries) {
    BoardScene scene;
    scene.Deal(scene.Fixture("lists4.json"));
    Model& m = *scene.model;
    EXPECT_EQ(m.board.Count(), 4);
    EXPECT_EQ(m.GetBoardListCount(), 4);
    EXPECT_EQ(m.BoardListCount, 4);
    EXPECT_EQ(m.GetCardById(31)->ID, 31);
    EXPECT_EQ(m.GetCardById(77), nullptr);
    EXPECT_EQ(m.GetBiggestId(), 41) << "ten stock cards after the board's 31";

    // A destroyed board card leaves its entry in the field list, so the count stays 2 until
    // ClearBoardNullCard drops it. Code that walks the board lists in between has to skip empty
    // entries.
    m.DeleteCard(m.GetCardById(20));
    scene.world.Step();
    EXPECT_EQ(m.fieldCard3.Count(), 2);
    m.ClearBoardNullCard();
    EXPECT_EQ(m.fieldCard3.Count(), 1);
    EXPECT_EQ(m.fieldCard3[0]->ID, 21);
}
