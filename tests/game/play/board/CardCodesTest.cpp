/*
 * Checks the numbers a card is built from and the state a single card carries: value encoding,
 * type codes, type predicates, defaults, face turning, dimming and position read-back. The first
 * tests compare plain constants; the others build a BoardScene, get a card from the pool, from
 * Board or from a dealt level, make one call and read the card's fields. Several tables run all
 * their rows in one scene, so a row has to set whatever an earlier row could have left changed.
 * Time passes only when a test runs the world, as the fade test does.
 */
#include <gtest/gtest.h>

#include "BoardScene.h"
#include "game/play/board/MatchRule.h"
#include "game/play/rules/Boom.h"
#include "game/play/rules/Frame.h"
#include "game/play/rules/Ice.h"
#include "game/play/rules/Mirror.h"

using namespace game;
using boardtest::BoardScene;

// A value is (suit - 1) * 13 + rank - 1. For 17, 17 / 13 = 1 gives suit 2 and 17 % 13 = 4 gives
// rank 5. The other rows sit on the suit borders, such as 12 and 13 or 38 and 39, where a slip of
// one would move the card into the neighbouring suit.
TEST(CardValues, EncodeSuitAndRank) {
    struct Case {
        int value, suit, rank;
    };
    for (Case c : {Case{0, 1, 1}, Case{12, 1, 13}, Case{13, 2, 1}, Case{17, 2, 5}, Case{38, 3, 13}, Case{39, 4, 1},
                   Case{51, 4, 13}}) {
        EXPECT_EQ(Card::SuitOf(c.value), c.suit) << c.value;
        EXPECT_EQ(Card::RankOf(c.value), c.rank) << c.value;
        EXPECT_EQ(Card::ValueOf(c.suit, c.rank), c.value) << c.value;
    }
}

// A rank pair is packed as first * 100 + second. The second part needs two digits because ranks
// reach 13.
TEST(CardValues, DoubleRanksReadAsTwoParts) {
    EXPECT_EQ(1301 / 100, 13);
    EXPECT_EQ(1301 % 100, 1);
    EXPECT_EQ(405 / 100, 4);
    EXPECT_EQ(405 % 100, 5);
}

// The array lists the types in code order, so entry i must equal i + 1; 14 is skipped and the
// codes go on at 15. Level texts carry these numbers in their "type" field, so renumbering a
// constant changes what existing levels deal.
TEST(CardTypes, CodesAreTheFileCodes) {
    const int codes[] = {CardType::FixedCard, CardType::NormalCard, CardType::AddNCard, CardType::WildCard,
                         CardType::NumericalCard, CardType::BoomCard, CardType::ColorCard, CardType::OpenCard,
                         CardType::HammerCard, CardType::RockCard, CardType::IceCard, CardType::RandomCard,
                         CardType::SweeperCard};
    for (int i = 0; i < 13; ++i) EXPECT_EQ(codes[i], i + 1);
    EXPECT_EQ(CardType::LockSuitsCard, 15);
    EXPECT_EQ(CardType::MirrorCard, 16);
    EXPECT_EQ(CardType::DoublePointCard, 17);
    EXPECT_EQ(static_cast<int>(RandomCardType::WildCard), 4);
    EXPECT_EQ(static_cast<int>(CardState::mirrorBroken), 6);
}

TEST(CardTypes, Predicates) {
    BoardScene scene;
    struct Case {
        int type;
        RandomCardType random;
        int rank;
        bool wild, addN, special, colour, doubleRank;
    };
    // A random card is judged by the kind it drew, with one difference: a NumericalCard is
    // special, a random card that drew that kind is not. A mirror card is judged by its rank: 0
    // counts as a colour, 1213 as a double rank, and 7 as neither.
    const Case cases[] = {
        {CardType::FixedCard, RandomCardType::None, 5, false, false, false, false, false},
        {CardType::NormalCard, RandomCardType::None, 5, false, false, false, false, false},
        {CardType::AddNCard, RandomCardType::None, 3, false, true, true, false, false},
        {CardType::WildCard, RandomCardType::None, 100, true, false, true, false, false},
        {CardType::NumericalCard, RandomCardType::None, 5, false, false, true, false, false},
        {CardType::BoomCard, RandomCardType::None, 5, false, false, false, false, false},
        {CardType::ColorCard, RandomCardType::None, 100, false, false, false, true, false},
        {CardType::HammerCard, RandomCardType::None, 5, false, false, true, false, false},
        {CardType::RockCard, RandomCardType::None, 5, false, false, true, false, false},
        {CardType::RandomCard, RandomCardType::WildCard, 100, true, false, true, false, false},
        {CardType::RandomCard, RandomCardType::AddNCard, 2, false, true, true, false, false},
        {CardType::RandomCard, RandomCardType::NumericalCard, 5, false, false, false, false, false},
        {CardType::MirrorCard, RandomCardType::None, 0, false, false, false, true, false},
        {CardType::MirrorCard, RandomCardType::None, 7, false, false, false, false, false},
        {CardType::MirrorCard, RandomCardType::None, 1213, false, false, false, false, true},
        {CardType::DoublePointCard, RandomCardType::None, 405, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        Card* card = scene.Board(1, c.rank, c.type);
        card->RandomCardType = c.random;
        SCOPED_TRACE("type " + std::to_string(c.type) + " random " + std::to_string(static_cast<int>(c.random)) +
                     " rank " + std::to_string(c.rank));
        EXPECT_EQ(CardCtrl::IsWildCard(*card), c.wild);
        EXPECT_EQ(CardCtrl::IsAddNCard(*card), c.addN);
        EXPECT_EQ(CardCtrl::IsSpecialCard(*card), c.special);
        EXPECT_EQ(MatchRule::CountsAsColour(*card), c.colour);
        EXPECT_EQ(MatchRule::CountsAsDoubleRank(*card), c.doubleRank);
    }
}

TEST(CardObject, NewCardDefaults) {
    BoardScene scene;
    // Taken straight from the pool, because Board would overwrite type, tokenFactor and faceUp
    // before they could be checked. The reward level starts at -1 since 0 is already a real level.
    Card* card = scene.pool->TakeCard({});
    EXPECT_EQ(card->type, 1);
    EXPECT_EQ(card->tokenFactor, 5);
    EXPECT_EQ(card->faceUp, 1);
    EXPECT_EQ(card->rewardLevel, -1);
    EXPECT_EQ(card->listID, 0);
    EXPECT_EQ(card->cardState, CardState::none);
    EXPECT_EQ(card->RandomCardType, RandomCardType::None);
    EXPECT_TRUE(card->upCardList.Empty());
    EXPECT_FALSE(card->isOpened);
    EXPECT_EQ(card->GetGameObject()->Tag(), "Card");
}

TEST(CardObject, FaceUpMarksTheValueKnownAndOverlaysFollowOnTheBoardOnly) {
    BoardScene scene;
    scene.Deal(scene.Level(R"({"GameDocuments":{"Board":[{"CardList":[
        {"id":1,"type":6,"rank":12,"faceUp":0},{"id":2,"type":5,"rank":3,"suit":1,"faceUp":0},
        {"id":3,"type":11,"rank":2,"faceUp":0},{"id":4,"type":16,"faceUp":0}]}]}})"));
    Card* bomb = scene.Find(1);
    Card* numbered = scene.Find(2);
    Card* ice = scene.Find(3);
    Card* mirror = scene.Find(4);
    // The ice object is made by hand and switched off, so it can only be active later if SetFaceUp
    // switched it on.
    ice->ice->icesObj = eng::GameObject::Create("ices", ice->ice->GetGameObject());
    ice->ice->icesObj->SetActive(false);
    EXPECT_FALSE(bomb->boomObj->ActiveSelf());
    EXPECT_FALSE(numbered->frame->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(mirror->mirror->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(bomb->isOpened);

    for (Card* c : {bomb, numbered, ice, mirror}) c->SetFaceUp(1);
    EXPECT_TRUE(bomb->isOpened);
    EXPECT_TRUE(bomb->boomObj->ActiveSelf());
    EXPECT_TRUE(numbered->frame->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(ice->ice->icesObj->ActiveSelf());
    EXPECT_TRUE(mirror->mirror->GetGameObject()->ActiveSelf());

    for (Card* c : {bomb, numbered, ice, mirror}) c->SetFaceUp(0);
    EXPECT_TRUE(bomb->isOpened) << "turning face down keeps the value known";
    EXPECT_FALSE(bomb->boomObj->ActiveSelf());
    EXPECT_FALSE(numbered->frame->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(ice->ice->icesObj->ActiveSelf());
    EXPECT_FALSE(mirror->mirror->GetGameObject()->ActiveSelf());

    // Off the board the overlays stay as they are, the value still becomes known.
    bomb->tokenFactor = TokenFactor::Stock;
    // The flag survives turning face down, so it is cleared by hand; otherwise the next check
    // would pass without SetFaceUp doing anything.
    bomb->isOpened = false;
    bomb->SetFaceUp(1);
    EXPECT_TRUE(bomb->isOpened);
    EXPECT_FALSE(bomb->boomObj->ActiveSelf());
}

TEST(CardObject, BombCountdownFadesInOverOneSecond) {
    BoardScene scene;
    scene.Deal(scene.Level(R"({"GameDocuments":{"Board":[{"CardList":[{"id":1,"type":6,"rank":12,"faceUp":0}]}]}})"));
    Card* bomb = scene.Find(1);
    // The renderer is added after the deal and starts transparent, so the fade has to look for its
    // images later than the deal.
    auto image = eng::GameObject::Create("count", bomb->boomObj)->AddComponent<eng::SpriteRenderer>();
    image->color.a = 0;
    bomb->SetFaceUp(1);
    // Halfway through the second alpha should be near 0.5, and the wide band leaves room for frame
    // steps. The further 0.6 seconds make 1.1 in total, past the end, where alpha must rest at 1.
    scene.world.RunFor(0.5);
    EXPECT_GT(image->color.a, 0.3f);
    EXPECT_LT(image->color.a, 0.7f);
    scene.world.RunFor(0.6);
    EXPECT_FLOAT_EQ(image->color.a, 1.f);
}

TEST(CardObject, IsHideDimsOnlyScrollingLevelsInPlay) {
    BoardScene scene;
    auto tree = eng::GameObject::Create("tree", scene.layout->board);
    tree->GetTransform()->SetLocalPosition({300, 0, 0});  // world x 3
    scene.layout->tree = tree;
    Card* near = scene.Board(1, 5);
    Card* far = scene.Board(1, 6);
    near->GetTransform()->SetLocalPosition({100, 0, 0});  // world x 1
    far->GetTransform()->SetLocalPosition({280, 0, 0});   // world x 2.8: beyond 3 - 0.75
    Card* locked = scene.Board(1, 7);
    locked->isLock = true;

    struct Case {
        GameState state;
        LevelModel mode;
        bool lockNoMove;
        bool nearHidden, farHidden, lockedHidden;
    };
    // In the Roll row the limit is 3 - 0.75 = 2.25, so far at 2.8 is hidden and near at 1 is not.
    // In the RollLock row far is shown again although it has not moved, and only the card with
    // isLock is hidden.
    const Case cases[] = {
        {GameState::Gaming, LevelModel::Normal, false, false, false, false},
        {GameState::Gaming, LevelModel::Ladder, false, false, false, false},
        {GameState::Licensing, LevelModel::Roll, false, false, false, false},
        {GameState::Gaming, LevelModel::Roll, false, false, true, true},
        {GameState::Gaming, LevelModel::RollLock, true, false, false, true},
    };
    for (const Case& c : cases) {
        // Each row starts from shown, undimmed cards. Without this the locked card would enter the
        // last row already hidden by the row before, and its check would prove nothing.
        for (Card* card : {near, far, locked}) {
            card->isHide = false;
            card->cg = 1;
        }
        scene.flow->gameState = c.state;
        scene.levels->levelModel = c.mode;
        scene.layout->isLockNoMove = c.lockNoMove;
        for (Card* card : {near, far, locked}) card->IsHide();
        SCOPED_TRACE(static_cast<int>(c.mode));
        EXPECT_EQ(near->isHide, c.nearHidden);
        EXPECT_EQ(far->isHide, c.farHidden);
        EXPECT_EQ(locked->isHide, c.lockedHidden);
        EXPECT_FLOAT_EQ(far->cg, c.farHidden ? 0.5f : 1.f);
    }

    // On a 3:4 screen the tree marker itself is the limit.
    scene.levels->levelModel = LevelModel::Roll;
    // Here far at 2.8 lies past 2.25 but short of the marker's 3, so it must stay shown.
    scene.layout->isLockNoMove = false;
    scene.layout->is3_4resolution = true;
    far->IsHide();
    EXPECT_FALSE(far->isHide);
}

TEST(CardObject, UpDateCardInfoTruncatesTheLocalPosition) {
    BoardScene scene;
    Card* card = scene.Board(1, 1);
    // The negative x tells truncation from rounding down: -12.9 becomes -12, where a floor would
    // give -13. For y, 40.7 becomes 40, where rounding would give 41.
    card->GetTransform()->SetLocalPosition({-12.9f, 40.7f, 0});
    card->UpDateCardInfo();
    EXPECT_EQ(card->x, -12);
    EXPECT_EQ(card->y, 40);
}
