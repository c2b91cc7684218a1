// The barn's accrual on the fake clock: the time away turned into whole
// harvests, capped at the capacity, once until the next pause.
#include <gtest/gtest.h>

#include <optional>

#include "engine/save/SaveFile.h"
#include "engine/test/World.h"
#include "engine/time/Clock.h"
#include "game/core/data/DataFile.h"
#include "game/core/data/Date.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/data/TaskDate.h"
#include "game/ui/MainPanel.h"
#include "game/ui/MyUIManager.h"

namespace {

class BarnAccrual : public ::testing::Test {
protected:
    eng::test::World world;
    game::PlayerInfo* player = nullptr;
    game::MyUIManager* ui = nullptr;
    const eng::DateTime leave{2025, 3, 4, 12, 0, 0};

    void SetUp() override {
        game::Date::dataPath = eng::SaveFile::DefaultFile;
        auto& marks = game::LevelDate::GetInstance()->levelStarMark;
        marks.Clear();
        for (int i = 0; i < 100; ++i) marks.Add(i < 90 ? 3 : 0);
        player = game::PlayerInfo::GetInstance();
        player->BarnTest(1);
        ui = game::MyUIManager::GetInstance().Get();
        ui->isBarnSave = false;
        game::Date::GetInstance()->leaveGameTime = leave;
    }
    // Away for `away` s after a leave `age` s into the hour, a video speed-up started `boost` s before it.
    void Away(int capacity, int stock, double away, double age, std::optional<double> boost = std::nullopt) {
        player->Barn_Capacity(capacity);
        player->Barn_Btock_Bount(stock);
        auto* task = game::TaskDate::GetInstance();
        task->HarvestTimer(leave - eng::TimeSpan::FromSeconds(age));
        task->HarvestSpeedUpTime(boost ? leave - eng::TimeSpan::FromSeconds(*boost) : eng::DateTime(2000, 1, 1, 0, 0, 0));
        world.Clock().Set(leave + eng::TimeSpan::FromSeconds(away));
        ui->isBarnSave = false;
    }
};

TEST_F(BarnAccrual, TheTimeAwayFillsTheBarnUpToItsCapacity) {
    struct Case {
        int capacity, stock;
        double away, age;
        std::optional<double> boost;
        int stored, lost;
    };
    const Case cases[] = {
        {4, 0, 18000, 1200, {}, 4, 0},     // 5 h away, 20 min into the hour
        {4, 0, 36000, 0, {}, 4, 5},        // 10 h from a fresh hour: 9 units
        {4, 2, 36000, 0, {}, 4, 9},        // a barn already holding harvests counts all 9 as lost
        {13, 0, 3600, 3600, 1800, 3, 0},   // 1 h under a speed-up started 30 min before leaving
        {4, 0, 600, 2400, {}, 0, 0},       // back 10 min after leaving 40 min into the hour
        {13, 0, 3600, 3600, 7200, 1, 0},   // a speed-up that ended at the leave adds nothing
        {13, 0, 3600, 3600, 7201, 1, 0},
        {13, 0, 3600, 3600, 5400, 2, 0},
        {13, 0, 3600, 3599, {}, 0, 0},     // a second short of the hour
        {13, 0, 0, 0, {}, 0, 0},           // back at once: never fewer than none
    };
    for (const Case& c : cases) {
        Away(c.capacity, c.stock, c.away, c.age, c.boost);
        EXPECT_EQ(ui->IsBarnAutoHarvest(), c.stored > 0) << c.away << " away, age " << c.age;
        EXPECT_EQ(player->Barn_Btock_Bount(), c.stored) << c.away << " away, age " << c.age;
        EXPECT_EQ(ui->thisTimesLessHarvest, c.lost) << c.away << " away, age " << c.age;
        EXPECT_EQ(game::DataFile::Load<int>("barn_stock_count"), c.stored);
    }
}

TEST_F(BarnAccrual, AccruesOnceUntilTheNextPauseAndFillsTheBarnWithoutALeaveTime) {
    Away(6, 0, 7200, 3600);
    ui->IsBarnAutoHarvest();
    EXPECT_EQ(player->Barn_Btock_Bount(), 2);
    ui->IsBarnAutoHarvest();
    EXPECT_EQ(player->Barn_Btock_Bount(), 2) << "nothing more before a pause";
    ui->isBarnSave = false;  // the pause
    ui->IsBarnAutoHarvest();
    EXPECT_EQ(player->Barn_Btock_Bount(), 4);

    Away(6, 0, 0, 0);
    game::Date::GetInstance()->leaveGameTime = eng::DateTime::MinValue;
    EXPECT_TRUE(ui->IsBarnAutoHarvest());
    EXPECT_EQ(player->Barn_Btock_Bount(), 6);
}

TEST_F(BarnAccrual, NothingBeforeLevel86OrWithoutTheBarnFlag) {
    for (int variant = 0; variant < 2; ++variant) {
        Away(4, 0, 36000, 0);
        if (variant == 0) game::LevelDate::GetInstance()->levelStarMark[85] = -1;
        else player->BarnTest(0);
        EXPECT_FALSE(ui->IsBarnAutoHarvest());
        EXPECT_EQ(player->Barn_Btock_Bount(), 0);
        game::LevelDate::GetInstance()->levelStarMark[85] = 3;
        player->BarnTest(1);
    }
}

TEST_F(BarnAccrual, AFullBarnThatLostHarvestsOffersABiggerOneOncePerRun) {
    Away(4, 0, 36000, 0);
    ui->IsBarnAutoHarvest();
    ui->IsBarnShowUpgradePanel();
    EXPECT_TRUE(ui->isShowBardUpgradeTips);
    ui->isShowBardUpgradeTips = false;
    ui->isHaveShowBardUpgradeTips = true;
    ui->IsBarnShowUpgradePanel();
    EXPECT_FALSE(ui->isShowBardUpgradeTips);
    ui->isHaveShowBardUpgradeTips = false;
    player->Barn_Capacity(13);
    player->Barn_Btock_Bount(13);
    ui->IsBarnShowUpgradePanel();
    EXPECT_FALSE(ui->isShowBardUpgradeTips) << "no bigger barn than 13";
}

}  // namespace
