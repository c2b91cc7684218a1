/*
 * Checks what a card shows and how the board is measured. The face tests set a card's fields, then
 * call SwitchCardColorNum, which chooses rank and suit sprites, or ShowCardUI, which chooses the
 * background and switches the parts on or off. The scene's sprites all share one tiny texture, so
 * they are told apart by name. The later tests cover Model's static text and angle helpers, and
 * its measures of the outermost cards, which depend on local position, tilt and tokenFactor.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "BoardScene.h"
#include "engine/math/Mathf.h"
#include "game/play/rules/Mirror.h"

using namespace game;
using boardtest::BoardScene;

namespace {

// Gives an empty string both for a missing renderer and for one without a sprite, so a missing
// image fails a name comparison instead of crashing the test.
std::string SpriteName(const eng::Ref<eng::SpriteRenderer>& image) {
    return image && image->sprite ? image->sprite->Name() : "";
}

}  // namespace

TEST(CardFaces, ValueSpritesByColourAndRank) {
    BoardScene scene;
    struct Case {
        int suit, rank;
        const char *large, *small, *icon, *bigIcon;
    };
    // Odd suits draw with the "r" sprites and even suits with "b", so suit 3, rank 13 gives r13
    // and sr13. Slots 3 and 5 are left out here because they hold the two halves of a rank pair.
    for (Case c : {Case{1, 12, "r12", "sr12", "s1", "bs1"}, Case{2, 1, "b1", "sb1", "s2", "bs2"},
                   Case{3, 13, "r13", "sr13", "s3", "bs3"}, Case{4, 7, "b7", "sb7", "s4", "bs4"}}) {
        Card* card = scene.Board(c.suit, c.rank);
        scene.model->SwitchCardColorNum(*card);
        SCOPED_TRACE(c.large);
        EXPECT_EQ(SpriteName(card->cardImages[0]), c.large);
        EXPECT_EQ(SpriteName(card->cardImages[1]), c.small);
        for (int slot : {2, 4, 6, 7, 8}) EXPECT_EQ(SpriteName(card->cardImages[static_cast<size_t>(slot)]), c.icon);
        EXPECT_EQ(SpriteName(card->cardImages[9]), c.bigIcon);
    }
}

TEST(CardFaces, DoubleRankPartsAndColourCards) {
    BoardScene scene;
    // 1301 splits into 1301 / 100 = 13 for slot 3 and 1301 % 100 = 1 for slot 5. The suit still
    // decides the letter: 3 is red, 2 is black.
    Card* red = scene.Board(3, 1301, CardType::DoublePointCard);
    Card* black = scene.Board(2, 1301, CardType::DoublePointCard);
    scene.model->SwitchCardColorNum(*red);
    scene.model->SwitchCardColorNum(*black);
    EXPECT_EQ(SpriteName(red->cardImages[3]), "r13");
    EXPECT_EQ(SpriteName(red->cardImages[5]), "r1");
    EXPECT_EQ(SpriteName(black->cardImages[3]), "b13");
    EXPECT_EQ(SpriteName(black->cardImages[5]), "b1");

    // The call changes the card as well as its images: rank goes in as 7 and comes out as
    // WildRank, so later code can't rely on the old rank.
    Card* colour = scene.Board(4, 7, CardType::ColorCard);
    scene.model->SwitchCardColorNum(*colour);
    EXPECT_EQ(SpriteName(colour->cardImages[0]), "b7") << "drawn with rank 7 sprites";
    EXPECT_EQ(colour->rank, WildRank);

    Card* reward = scene.Board(1, 2);
    reward->SetReward(2);
    scene.model->SwitchCardColorNum(*reward);
    EXPECT_EQ(SpriteName(reward->rewardIm), "奖励金币2");
}

TEST(CardFaces, BackgroundsAndVisiblePartsByTypeAndSide) {
    BoardScene scene;
    struct Case {
        int type;
        RandomCardType random;
        int faceUp;
        std::string background;
        bool ranks;
    };
    // Face down does not always mean bg0: add-N and wild cards keep their own picture, an open
    // card still shows its ranks, and random and sweeper cards have their own backs. A random card
    // takes the look of its drawn kind only when face up, so the BoomCard kind goes from 随机牌 to
    // bg1 with ranks.
    const Case cases[] = {
        {CardType::NormalCard, RandomCardType::None, 1, "bg1", true},
        {CardType::NormalCard, RandomCardType::None, 0, "bg0", false},
        {CardType::AddNCard, RandomCardType::None, 0, "特殊玩法-加牌牌底-new2+2px", false},
        {CardType::AddNCard, RandomCardType::None, 1, "特殊玩法-加牌牌底-new2+2px", false},
        {CardType::WildCard, RandomCardType::None, 0, "游戏中-功能牌-wild-new2+2px", false},
        {CardType::OpenCard, RandomCardType::None, 0, "bg1", true},
        {CardType::ColorCard, RandomCardType::None, 1, "bg1", false},
        {CardType::HammerCard, RandomCardType::None, 1, "虫子牌", false},
        {CardType::RockCard, RandomCardType::None, 1, "小鸟牌", false},
        {CardType::RockCard, RandomCardType::None, 0, "bg0", false},
        {CardType::RandomCard, RandomCardType::BoomCard, 0, "随机牌", false},
        {CardType::RandomCard, RandomCardType::BoomCard, 1, "bg1", true},
        {CardType::RandomCard, RandomCardType::WildCard, 1, "游戏中-功能牌-wild-new2+2px", false},
        {CardType::RandomCard, RandomCardType::AddNCard, 1, "bg1", false},
        {CardType::SweeperCard, RandomCardType::None, 1, "风车牌", false},
        {CardType::SweeperCard, RandomCardType::None, 0, "风车牌牌背", false},
        {CardType::DoublePointCard, RandomCardType::None, 1, "bg4", false},
        {CardType::DoublePointCard, RandomCardType::None, 0, "bg0", false},
        {CardType::IceCard, RandomCardType::None, 1, "bg1", true},
    };
    for (const Case& c : cases) {
        Card* card = scene.Board(1, c.type == CardType::DoublePointCard ? 405 : 3, c.type);
        card->RandomCardType = c.random;
        // Board hands out face-up cards, so the side has to be set afterwards and before
        // ShowCardUI reads it.
        card->faceUp = c.faceUp;
        scene.model->ShowCardUI(*card);
        SCOPED_TRACE("type " + std::to_string(c.type) + " face up " + std::to_string(c.faceUp));
        EXPECT_EQ(SpriteName(card->cardBg), c.background);
        EXPECT_EQ(card->cardImages[0]->Enabled(), c.ranks);
        // The add-N number follows the card's type and not its random kind: a random card that
        // drew AddNCard leaves this image off.
        EXPECT_EQ(card->addNNumsImage->Enabled(), c.type == CardType::AddNCard);
        EXPECT_EQ(card->doublePoint->ActiveSelf(), c.type == CardType::DoublePointCard && c.faceUp == 1);
        EXPECT_EQ(card->suitGo->ActiveSelf(), c.type == CardType::ColorCard && c.faceUp == 1);
    }

    Card* addN = scene.Board(2, 4, CardType::AddNCard);
    scene.model->ShowCardUI(*addN);
    EXPECT_EQ(SpriteName(addN->addNNumsImage), "特殊玩法-加牌+4");
}

TEST(CardFaces, MirrorCardsShowTheMirrorOnlyWhileWholeAboveTheWaste) {
    BoardScene scene;
    scene.Deal(scene.Level(R"({"GameDocuments":{"Board":[{"CardList":[{"id":1,"type":16,"faceUp":1}]}]}})"));
    Card& mirror = *scene.Find(1);
    struct Case {
        int suit, rank, tokenFactor, faceUp;
        bool whole;
        std::string background;
        bool ranks, suitGo, doublePoint;
    };
    // Face up at tokenFactor 5 with the mirror present gives bg5. Without the mirror, or at
    // tokenFactor 2, the background is that of the value below: bg1, or bg4 for a pair such as
    // 1213. While face up, the visible part depends on the value alone: 3/0 shows the suit, 3/8
    // the ranks, 2/1213 the pair and 0/0 nothing.
    const Case cases[] = {
        {0, 0, 5, 1, true, "bg5", false, false, false},
        {0, 0, 5, 0, true, "bg0", false, false, false},
        {0, 0, 2, 1, true, "bg1", false, false, false},
        {3, 0, 5, 1, true, "bg5", false, true, false},
        {3, 8, 5, 1, true, "bg5", true, false, false},
        {3, 8, 5, 1, false, "bg1", true, false, false},
        {3, 8, 5, 0, true, "bg0", false, false, false},
        {2, 1213, 5, 1, false, "bg4", false, false, true},
        {2, 1213, 5, 1, true, "bg5", false, false, true},
        {2, 1213, 2, 1, true, "bg4", false, false, true},
    };
    for (const Case& c : cases) {
        mirror.suit = c.suit;
        mirror.rank = c.rank;
        mirror.tokenFactor = c.tokenFactor;
        mirror.faceUp = c.faceUp;
        // A broken mirror is imitated by dropping only the card's reference. It is put back after
        // the call because the rows share one card, and the later whole 2/1213 row needs it for
        // bg5.
        eng::Ref<Mirror> kept = mirror.mirror;
        if (!c.whole) mirror.mirror.Reset();
        scene.model->ShowCardUI(mirror);
        mirror.mirror = kept;
        SCOPED_TRACE(std::to_string(c.suit) + "/" + std::to_string(c.rank) + " at " + std::to_string(c.tokenFactor));
        EXPECT_EQ(SpriteName(mirror.cardBg), c.background);
        EXPECT_EQ(mirror.cardImages[0]->Enabled(), c.ranks);
        EXPECT_EQ(mirror.suitGo->ActiveSelf(), c.suitGo);
        EXPECT_EQ(mirror.doublePoint->ActiveSelf(), c.doublePoint);
    }
}

TEST(CardFaces, NoAtlasLeavesTheImagesEmpty) {
    BoardScene scene;
    // The atlas is removed before the card is made, so no earlier step can have set a sprite from
    // it. The image itself must still exist.
    scene.model->atlasPlayPanelUI.Reset();
    Card* card = scene.Board(1, 5);
    scene.model->SwitchCardColorNum(*card);
    EXPECT_FALSE(card->cardImages[0]->sprite);
}

TEST(NumberHandle, ThousandsSeparators) {
    struct Case {
        const char *in, *out;
    };
    // The minus sign must not count as a digit: "-123" has three digits and gets no comma, while
    // "-1234" gets one after the 1.
    for (Case c : {Case{"", ""}, Case{"7", "7"}, Case{"123", "123"}, Case{"999", "999"}, Case{"1000", "1,000"},
                   Case{"123456", "123,456"}, Case{"1234567", "1,234,567"}, Case{"-123", "-123"},
                   Case{"-1234", "-1,234"}})
        EXPECT_EQ(Model::numberHandle(c.in), c.out) << c.in;
}

// Opposite directions count as the same line: (-1, -1) points at -135 degrees, and adding 180
// gives 45, the same as (1, 1). In the same way (1, -1) goes from -45 to 135. A line pointing
// straight left stays at 180 and does not become 0.
TEST(GetABSAngle, DirectionOfALineFrom0To180) {
    EXPECT_FLOAT_EQ(Model::GetABSAngle({0, 0}, {1, 1}), 45);
    EXPECT_FLOAT_EQ(Model::GetABSAngle({0, 0}, {-1, -1}), 45);
    EXPECT_FLOAT_EQ(Model::GetABSAngle({0, 0}, {-1, 0}), 180);
    EXPECT_FLOAT_EQ(Model::GetABSAngle({2, 2}, {2, 5}), 90);
    EXPECT_NEAR(Model::GetABSAngle({0, 0}, {1, -1}), 135, 1e-4);
}

TEST(BoardMeasures, CardLengthFixLengthAndOuterEdges) {
    BoardScene scene;
    Model& m = *scene.model;
    // An empty list measures 0 and yields a zero position, so callers need no check of their own.
    EXPECT_EQ(m.GetCardLength(m.fieldCard1, 1), 0);
    EXPECT_EQ(m.TheLeftestCardPos(m.fieldCard1, 1).x, 0);

    Card* left = scene.Board(1, 1);
    Card* right = scene.Board(1, 2);
    Card* tilted = scene.Board(1, 3);
    left->GetTransform()->SetLocalPosition({-300, 10, 0});
    right->GetTransform()->SetLocalPosition({500, 0, 0});
    tilted->GetTransform()->SetLocalPosition({100, 0, 0});
    tilted->rotate = 30;
    // 800 between the outer cards plus two upright half widths of 70.
    EXPECT_EQ(m.GetCardLength(m.fieldCard1, 1), 940);
    // Half the width of a tilted card is 109 * sin 30 + 70 * cos 30 = 54.5 + 60.6, about 115.1.
    // The tilted card lies between the other two, so it does not affect the 940 above.
    EXPECT_NEAR(CardCtrl::GetRotateCardHalfLength(*tilted), 109 * 0.5 + 70 * std::sqrt(3.f) / 2, 1e-3);

    // The odd width goes through integer halves, 1000, 470 and 530, which leave a correction of 0.
    scene.layout->fieldWidth = 2001;
    // Table and list 0 are the same here: 2001 / 2 - 940 / 2 - (2001 - 940) / 2.
    EXPECT_FLOAT_EQ(m.GetFixLength(), static_cast<float>(1000 - 470 - 530));

    // For an upright card the edge is about 83.6, so the outer points are near -383.6 and 583.6.
    // The second argument chooses the result: 1 adds this edge in local units, 0 gives the card's
    // own world position, 500 * 0.01 = 5, and 2 gives 0 here.
    const float edge = 130 * std::cos(50 * eng::Mathf::Deg2Rad);
    EXPECT_NEAR(m.TheLeftestCardPos(m.fieldCard1, 1).x, -300 - edge, 1e-3);
    EXPECT_NEAR(m.TheLeftestCardPos(m.fieldCard1, 1).y, 10, 1e-3);
    EXPECT_NEAR(m.TheRightestCardPos(m.fieldCard1, 1).x, 500 + edge, 1e-3);
    EXPECT_NEAR(m.TheRightestCardPos(m.fieldCard1, 0).x, 5, 1e-4) << "world position";
    EXPECT_EQ(m.TheRightestCardPos(m.fieldCard1, 2).x, 0);

    // Played cards no longer count as the outer edge, unless nothing on the board is further out.
    left->tokenFactor = TokenFactor::Waste;
    EXPECT_NEAR(m.TheLeftestCardPos(m.fieldCard1, 1).x, -300 - edge, 1e-3) << "the first card is the start";
    // With right played, the tilted card at 100 is the outermost one left. Its angle is 50 - 30 =
    // 20 degrees, so the result is about 100 + 122.2 = 222.2.
    right->tokenFactor = TokenFactor::Waste;
    EXPECT_NEAR(m.TheRightestCardPos(m.fieldCard1, 1).x, 100 + 130 * std::cos(20 * eng::Mathf::Deg2Rad), 1e-3);
}
