// The crop-master basket on the shipped crop table: grades, targets and picks
// per star-sum row, the collect upgrade and the pass bonus, completion without
// re-grading, the fixed ranges and the game's end, and star lists shorter than
// the range.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/data/PlayerInfo.h"
#include "game/farm/Basket.h"
#include "game/farm/BasketPanel.h"
#include "game/farm/CropMasterCtrl.h"
#include "tests/game/farm/FarmWorld.h"

namespace {

using game::Basket;
using game::BasketType;

// Tests share one basket built by hand: image and counter are attached in SetUp, and star marks
// are written straight into LevelDate. Grades, targets and picks come from InitBasketInfo, so a
// test that changes marks or player flags calls it again before reading the grade.
class BasketFixture : public ::testing::Test {
protected:
    farmtest::FarmWorld w;
    Basket* basket = nullptr;
    game::PlayerInfo* player = nullptr;

    // The player starts without the upgrade or the pass bonus and with 199 unused baskets. The
    // developing crop is set to 5 because at 0 InitBasketInfo gives no grade at all.
    void SetUp() override {
        w.Stars(0);
        auto go = eng::GameObject::Create("basket");
        basket = go->AddComponent<Basket>().Get();
        basket->basketImage = go->AddComponent<eng::Image>();
        basket->starCountText = eng::GameObject::Create("count", go)->AddComponent<eng::Text>();
        player = game::PlayerInfo::GetInstance();
        player->isCollectUpgrade = false;
        player->pickUpAddition = 0;
        player->basket_Count = 199;
        player->isUseBasketList.Clear();
        for (int i = 0; i < 199; ++i) player->isUseBasketList.Add(false);
        w.Manager()->currentDevelopCrop = 5;
    }
    // total stars spread over the levels first..last (3 at most each), the rest of the range locked.
    void RangeStars(int first, int last, int total) {
        // Marks are indexed by level - 1. A total of 22 over levels 6-14 gives 3 to levels 6-12, 1
        // to level 13 and 0 to level 14. Stars beyond 3 per level are dropped, and marks outside
        // first..last keep their values.
        auto& marks = game::LevelDate::GetInstance()->levelStarMark;
        for (int level = first; level <= last; ++level) {
            const int s = std::min(3, total);
            marks[level - 1] = s;
            total -= s;
        }
    }
    // A basket without a sprite yields "(none)", so a missing image fails as a readable mismatch
    // and not as a null access.
    std::string Sprite() const { return basket->basketImage->sprite ? basket->basketImage->sprite->Name() : "(none)"; }
};

// The upgrade lifts a grade by one: 18 stars reach golden and become ruby, 22 reach ruby and
// become mega. With 3 stars there is no grade to lift, so only the lidded sprite differs. The pass
// bonus adds two picks, 10 to 12 and 15 to 17.
TEST_F(BasketFixture, GradeTargetAndPicksFollowTheStarsUpgradeAndPassBonus) {
    struct Case {
        int stars;
        bool upgrade;
        int pass;
        BasketType type;
        int target, picks;
        const char* sprite;
    };
    // Crop 1 (levels 6-14) is on star-sum row 0: 4, 14, 18, 22.
    const Case cases[] = {
        {22, false, 0, BasketType::ruby, 22, 10, "ruby篮子完整-迷你"},
        {22, true, 0, BasketType::mega, 22, 15, "mega篮子完整-迷你"},
        {22, false, 1, BasketType::ruby, 22, 12, "ruby篮子完整-迷你"},
        {22, true, 1, BasketType::mega, 22, 17, "mega篮子完整-迷你"},
        {3, false, 0, BasketType::none, 4, 0, "有盖篮子"},
        {3, true, 0, BasketType::none, 4, 0, "wooden有盖篮子"},
        {18, true, 0, BasketType::ruby, 22, 10, "ruby篮子完整-迷你"},
    };
    for (const Case& c : cases) {
        RangeStars(6, 14, c.stars);
        player->isCollectUpgrade = c.upgrade;
        player->pickUpAddition = c.pass;
        // InitBasketInfo grades from scratch, which lets one basket serve all cases. It also
        // copies the grade to the static BasketPanel::basketType.
        basket->InitBasketInfo(14);
        EXPECT_EQ(basket->starCount, c.stars);
        EXPECT_EQ(basket->basketType, static_cast<int>(c.type)) << c.stars << " stars, upgrade " << c.upgrade;
        EXPECT_EQ(game::BasketPanel::basketType, static_cast<int>(c.type));
        EXPECT_EQ(basket->FullStarCounts, c.target);
        EXPECT_EQ(basket->pickCount, c.picks) << c.stars << " stars, upgrade " << c.upgrade << ", pass " << c.pass;
        EXPECT_EQ(Sprite(), c.sprite);
        EXPECT_EQ(basket->starCountText->text, std::to_string(c.stars));
    }
    // Three stars are one short of the first threshold, 4. The maximum of 27 is the nine levels
    // 6-14 at three stars each.
    RangeStars(6, 14, 3);
    player->isCollectUpgrade = false;
    basket->InitBasketInfo(14);
    EXPECT_EQ(basket->NextBasketStarCount(), 1);
    EXPECT_EQ(basket->NextBasketPickExtra(), 0);
    EXPECT_EQ(basket->MAX_STAR_COUNT, 27);
}

TEST_F(BasketFixture, EachRowsThresholdsTakeTheGradeAtTheValueAndNotOneBelow) {
    // A crop of each star-sum row: 1 (row 0), 2 (row 1), 3 (row 2), 14 (row 3, levels 251-275).
    struct Row {
        int first, last, rowIndex;
    };
    const Row rows[] = {{6, 14, 0}, {15, 30, 1}, {31, 50, 2}, {251, 275, 3}};
    for (const Row& r : rows) {
        const auto& row = basket->basketConfig[static_cast<size_t>(r.rowIndex)];
        // Thresholds sit at indexes 1 to 4 of a row, so the index is also the grade reached.
        for (int g = 1; g <= 4; ++g)
            for (int below : {0, 1}) {
                // On row 0 with g = 2, 14 stars give grade 2 with target 18, while 13 give grade 1
                // with target 14. At grade 4 there is no later threshold, so the target stays at
                // the row's last value.
                const int stars = row[static_cast<size_t>(g)] - below;
                // RangeStars writes just its own range, so the marks of the previous row's range
                // are cleared first.
                w.Stars(0);
                RangeStars(r.first, r.last, stars);
                basket->InitBasketInfo(r.last);
                const int grade = g - below;
                EXPECT_EQ(basket->basketType, grade) << "row " << r.rowIndex << ", " << stars << " stars";
                EXPECT_EQ(basket->basketLevel, r.rowIndex);
                EXPECT_EQ(basket->FullStarCounts, row[static_cast<size_t>(std::min(grade + 1, 4))]);
            }
    }
    // No crop develops yet: no grade whatever the stars.
    w.Manager()->currentDevelopCrop = 0;
    RangeStars(251, 275, 60);
    basket->InitBasketInfo(275);
    EXPECT_EQ(basket->basketType, 0);
    EXPECT_EQ(basket->basketLevel, 0);
}

// At ruby without the upgrade and at mega with it, the stars already meet the target of 22, yet
// TryComplete refuses even 0 more because no higher grade is open.
TEST_F(BasketFixture, CompletionNeedsAnUpgradableGradeAndAddedStarsDoNotRegrade) {
    RangeStars(6, 14, 22);
    basket->InitBasketInfo(14);  // ruby without the upgrade
    for (int more : {0, 1, 10}) EXPECT_FALSE(basket->TryComplete(more));
    player->isCollectUpgrade = true;
    basket->InitBasketInfo(14);  // mega
    for (int more : {0, 1, 10}) EXPECT_FALSE(basket->TryComplete(more));

    RangeStars(6, 14, 18);
    basket->InitBasketInfo(14);  // golden lifted to ruby, target 22
    ASSERT_EQ(basket->basketType, static_cast<int>(BasketType::ruby));
    // The test is on the sum with the extra stars: 18 + 3 = 21 misses 22, 18 + 4 = 22 reaches it.
    EXPECT_FALSE(basket->TryComplete(3));
    EXPECT_TRUE(basket->TryComplete(4));
    EXPECT_EQ(basket->starCount, 18);  // asking changes nothing

    // AddStars returns the new sum and updates the counter, but grade and target stay until
    // InitBasketInfo runs again on marks that hold the 23 stars.
    EXPECT_EQ(basket->AddStars(5), 23);
    EXPECT_EQ(basket->starCountText->text, "23");
    EXPECT_TRUE(basket->IsComplete());
    EXPECT_EQ(basket->basketType, static_cast<int>(BasketType::ruby));
    EXPECT_EQ(basket->FullStarCounts, 22);
    RangeStars(6, 14, 23);
    basket->InitBasketInfo(14);
    EXPECT_EQ(basket->basketType, static_cast<int>(BasketType::mega));
}

TEST_F(BasketFixture, RangesComeFromTheFixedTableAndMatchTheShippedCrops) {
    struct Case {
        int harvest, crop, map, start, end;
    };
    // The start is exclusive: it is the harvest level of the crop before, so crop 2's 14 and 30
    // mean levels 15 to 30. The cases sit on both sides of crop and map borders, such as 190 and
    // 191.
    const Case cases[] = {{6, 1, 1, 5, 14},         {14, 1, 1, 5, 14},        {15, 2, 1, 14, 30},
                          {190, 10, 1, 170, 190},   {191, 11, 2, 190, 210},   {250, 13, 2, 230, 250},
                          {251, 14, 2, 250, 275},   {275, 14, 2, 250, 275},   {276, 15, 2, 275, 300},
                          {390, 19, 2, 365, 390},   {391, 20, 3, 390, 415},   {400, 20, 3, 390, 415},
                          {415, 20, 3, 390, 415},   {416, 21, 3, 415, 440}};
    for (const Case& c : cases) {
        basket->GetLevelIndex(c.harvest);
        EXPECT_EQ(basket->cropIndex, c.crop) << c.harvest;
        EXPECT_EQ(basket->mapNum, c.map) << c.harvest;
        EXPECT_EQ(basket->StartLevelIndex(), c.start) << c.harvest;
        EXPECT_EQ(basket->EndLevelIndex(), c.end) << c.harvest;
    }
    const auto& keys = game::configs::cropConfig.CropKeys;
    // Starts at 1 because each crop's start is compared with the harvest level of the crop before
    // it.
    for (int k = 1; k < keys.Count(); ++k) {
        basket->GetLevelIndex(keys[k].harvestLevel);
        ASSERT_EQ(basket->cropIndex, k);
        ASSERT_EQ(basket->EndLevelIndex(), keys[k].harvestLevel) << "crop " << k;
        ASSERT_EQ(basket->StartLevelIndex(), keys[k - 1].harvestLevel) << "crop " << k;
        ASSERT_EQ(basket->mapNum, game::LevelManager::GetMapNum(keys[k].harvestLevel)) << "crop " << k;
    }
    // Locked levels inside the range count nothing.
    w.Stars(10);  // levels 1-10 won at one star, 11 open, 12 on locked
    // Levels 6-10 give one star each. Adding the locked levels' negative marks would pull the sum
    // below 5.
    EXPECT_EQ(basket->calculateStarCount(14), 5);
}

// Both conditions are needed: with the last level won but basket 199 (index 198) unused the basket
// still initialises, and once that flag is set it switches its object off.
TEST_F(BasketFixture, TheBasketLeavesForGoodOnceTheGameIsFinishedAndItsLastBasketUsed) {
    auto& marks = game::LevelDate::GetInstance()->levelStarMark;
    marks[game::LevelDate::LEVEL_COUNT - 1] = 3;
    basket->InitBasketInfo(4890);
    EXPECT_TRUE(basket->isInit);  // the last basket is not used yet
    player->isUseBasketList[198] = true;
    basket->InitBasketInfo(4890);
    EXPECT_FALSE(basket->isInit);
    EXPECT_FALSE(basket->GetGameObject()->ActiveSelf());
}

// A star list shorter than the current range reads the missing levels as locked.
TEST(BasketShortList, LevelsBeyondTheStarListCountAsLocked) {
    for (int levelCount : {400, 0}) {
        farmtest::FarmWorld w(levelCount);
        // With 400 levels, range 391-415 finds marks for 391-400 and counts 10 stars. With an
        // empty list it counts 0. The maximum stays 25 levels times 3 = 75, as it comes from the
        // range and not from the list.
        w.Stars(levelCount);  // every level of the list won at one star
        w.Manager()->currentDevelopCrop = 20;
        auto* player = game::PlayerInfo::GetInstance();
        player->basket_Count = 199;
        player->isUseBasketList.Clear();
        // Baskets 1 to 19 are used, which leaves crop 20's as the next one.
        for (int i = 0; i < 199; ++i) player->isUseBasketList.Add(i < 19);
        game::Date::GetInstance()->mapNum = 3;  // the map of levels 391-415
        Basket* basket = eng::GameObject::Create("basket")->AddComponent<Basket>().Get();
        EXPECT_EQ(Basket::LastLevelWon(), levelCount == 400);  // level 400 won, but basket 199 is unused
        EXPECT_NO_THROW(basket->InitBasketInfo(415));
        EXPECT_EQ(basket->starCount, levelCount == 400 ? 10 : 0) << levelCount;
        EXPECT_EQ(basket->MAX_STAR_COUNT, 75);
        EXPECT_TRUE(basket->isInit);
        EXPECT_TRUE(basket->GetGameObject()->ActiveSelf());
    }
    // A level count beyond the list is not "the last level won" either.
    farmtest::FarmWorld w(400);
    w.Stars(400);
    // Level 500 has no mark in a list of 400, so the answer must be false without reading past the
    // end. With the count back at 400 the same marks give true.
    game::LevelDate::LEVEL_COUNT = 500;
    EXPECT_FALSE(Basket::LastLevelWon());
    game::LevelDate::LEVEL_COUNT = 400;
    EXPECT_TRUE(Basket::LastLevelWon());
}

}  // namespace
