// The ticket table and the prices and coin rewards derived from it.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/test/World.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/farm/FertileFieldCtrl.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/rules/StreakBonus.h"
#include "game/ui/WinPanel.h"

using namespace game;

namespace {

// Gives each test its own world with the level manager, the game manager and the streak bonus on
// one object. The expected amounts are multiples of the ticket chosen by a band of levels, so a
// case is fixed by a level and a ticket, plus any scripted random draws.
struct Prices : ::testing::Test {
    eng::test::World world;
    StreakBonus* streak = nullptr;
    void SetUp() override {
        auto go = eng::GameObject::Create("Play");
        LevelManager* levels = go->AddComponent<LevelManager>().Get();
        go->AddComponent<MyGameManager>();
        streak = go->AddComponent<StreakBonus>().Get();
        // The link is set by hand before the first frame runs, so the level manager never steps
        // without its streak bonus.
        levels->streakBonus = streak;
        world.Step();
    }
    // Writes the level into both the manager and the streak bonus so the two agree, and sets the
    // ticket directly instead of going through the table. A case can therefore pair a level with
    // any price.
    void Level(int level, float ticket) {
        LevelManager::getinstance()->currentLevel = level;
        streak->currentLevel = level;
        streak->ticket = ticket;
    }
};

}  // namespace

TEST_F(Prices, TheTicketTable) {
    // The pairs sit on both sides of a price step, such as 345 at 2800 and 346 at 2900, so a bound
    // shifted by one level fails.
    for (auto [level, ticket] : std::vector<std::pair<int, float>>{{20, 1000}, {21, 1500}, {60, 1500}, {61, 2000},
                                                                   {345, 2800}, {346, 2900}, {390, 2900}, {391, 3000},
                                                                   {439, 3000}, {440, 3100}, {1000, 4200}}) {
        EXPECT_EQ(StreakBonus::TicketPriceJudgeTemp(level), ticket) << level;
        // Zeroing the field first proves that the member version stores the price as well as
        // returning it.
        streak->ticket = 0;
        EXPECT_EQ(streak->TicketPriceJudge(level), ticket);
        EXPECT_EQ(streak->ticket, ticket);
    }
}

TEST_F(Prices, WildAndFiveMoreCardsByBandAndPurchase) {
    struct Case {
        int level;
        float ticket;
        int wild;
        std::vector<int> add5;
    };
    // Each row gives the level, its ticket, the wild price and the price of successive card
    // purchases. At level 61 the ticket of 2000 gives a wild at 1.5 times, 3000. At level 171, 2.5
    // times 2500 would be 6250 and the expected price is the whole hundred below, 6200. The fourth
    // entry of the first row shows the price staying at 1000 after the third purchase.
    for (const Case& c : {Case{20, 1000, 1000, {500, 750, 1000, 1000}}, Case{60, 1500, 1500, {900, 1350, 1800}},
                          Case{61, 2000, 3000, {1500, 2200, 3000}}, Case{101, 2200, 4400, {2200, 3300, 4400}},
                          Case{171, 2500, 6200, {4300, 6500, 8700}}, Case{211, 2600, 7800, {5200, 7800, 10400}},
                          Case{391, 3000, 9000, {6000, 9000, 12000}}}) {
        Level(c.level, c.ticket);
        EXPECT_EQ(streak->WildCardPriceJudge(), c.wild) << c.level;
        EXPECT_EQ(streak->wildCardPrice, c.wild);
        for (size_t i = 0; i < c.add5.size(); ++i) {
            // The count of purchases already made picks the price step, so 0 asks for the first
            // one.
            streak->add5times = static_cast<int>(i);
            EXPECT_EQ(streak->AddCardPriceJudge(), c.add5[i]) << c.level << " purchase " << i;
        }
    }
    // In fertile-field mode the bands follow the field level's id.
    MyGameManager::GetInstance()->isFertileFieldMode = true;
    auto ff = eng::GameObject::Create("FF")->AddComponent<FFLevel>();
    ff->ID = 50;
    FertileFieldCtrl::GetInstance()->currentFFLevel = ff;
    // Level 300 is far above the low bands, yet with field id 50 the wild costs one ticket, 2700,
    // and the cards 0.6 of it, 1620. Id 80 moves to the 1.5 band: 4050, cut to 4000.
    Level(300, 2700);
    EXPECT_EQ(streak->WildCardPriceJudge(), 2700);
    streak->add5times = 0;
    EXPECT_EQ(streak->AddCardPriceJudge(), 1620);
    ff->ID = 80;
    EXPECT_EQ(streak->WildCardPriceJudge(), 4000);
    MyGameManager::GetInstance()->isFertileFieldMode = false;
}

TEST_F(Prices, UndoPricesRiseWithPaidUndosAndStoredUndosAreFree) {
    Level(250, 2700);
    PlayerInfo* player = PlayerInfo::GetInstance();
    // Stored undos are spent before coins, so the paid steps can only be seen with none left.
    player->RevokeCount(0);
    player->Money(100000);
    streak->revokeTimes = 0;
    EXPECT_EQ(streak->RevokePriceJudge(), 250);
    // Each call charges the current price and then raises it: 250 is paid and 500 shown, 500 paid
    // and 800 shown, then 800 paid with the price staying there.
    for (int expected : {500, 800, 800}) {
        streak->RevokePriceHandle();
        EXPECT_EQ(streak->revokePrice, expected);
    }
    EXPECT_EQ(player->Money(), 100000 - 250 - 500 - 800);
    // A stored undo costs nothing and leaves the count alone.
    player->RevokeCount(1);
    streak->revokeTimes = 0;
    streak->RevokePriceJudge();
    streak->RevokePriceHandle();
    EXPECT_EQ(player->RevokeCount(), 0);
    EXPECT_EQ(streak->revokeTimes, 0);
    EXPECT_EQ(streak->revokePrice, 250);
}

TEST_F(Prices, AProgressTicketAskedMidLevelChangesTheNextUndoPrice) {
    auto& marks = LevelDate::GetInstance()->levelStarMark;
    marks.Clear();
    // Eighty marks of 1 followed by twenty of -1 make 80 open levels, which falls in the 2000
    // ticket band.
    for (int i = 0; i < 100; ++i) marks.Add(i < 80 ? 1 : -1);
    Level(5, StreakBonus::TicketPriceJudgeTemp(5));
    streak->revokeTimes = 0;
    EXPECT_EQ(streak->RevokePriceJudge(), 100);
    // An offer panel asks for the progress ticket (80 levels open).
    EXPECT_EQ(streak->NowTicketPrice(), 2000);
    // Neither the level nor the undo count has changed since the price of 100, so the doubling
    // comes from the ticket request alone.
    EXPECT_EQ(streak->RevokePriceJudge(), 200);
}

TEST_F(Prices, WinCoinsByLevelBandFertileFieldsAndThePassBonus) {
    WinPanel* win = WinPanel::GetInstance();
    PlayerInfo* player = PlayerInfo::GetInstance();
    player->MoneyAddition(0);
    // The marker of -1 shows whether the bonus field was written at all; with no pass bonus it
    // must survive.
    win->addtionMoney = -1;

    Level(30, 1500);
    streak->collectMoney = 0;
    // The scripted draw is the percentage k, queued before the call that consumes it: 107 percent
    // of 1500 is 1605.
    world.Random().ScriptInts({107});
    streak->LevelCompleteMoneyCul();
    EXPECT_EQ(streak->levelCpMoney, 1605);
    EXPECT_EQ(win->addtionMoney, -1);
    // With the coins collected at or above the ticket, k comes from 85..95.
    streak->collectMoney = 1500;
    world.Random().ScriptInts({85});
    streak->LevelCompleteMoneyCul();
    EXPECT_EQ(streak->levelCpMoney, 1275);

    Level(201, 2500);
    streak->collectMoney = 1000;
    // The draw is a share of the ticket: 0.05 x 2500 is 125. The rest is 1.25 tickets less the
    // coins collected, 3125 - 1000 = 2125, which beats the floor of 1500.
    world.Random().ScriptFloats({0.05f});
    streak->LevelCompleteMoneyCul();
    EXPECT_EQ(streak->levelCpMoney, 2250);  // 125 + max(3125 - 1000, 1500), in tens
    streak->collectMoney = 3000;
    world.Random().ScriptFloats({0.1f});
    streak->LevelCompleteMoneyCul();
    EXPECT_EQ(streak->levelCpMoney, 1750);  // 250 + 0.6 x 2500

    MyGameManager::GetInstance()->isFertileFieldMode = true;
    Level(300, 2000);
    streak->collectMoney = 0;
    // The first draw goes to the level reward and the second to the challenge. Both add 1300 to
    // their share of the 2000 ticket, giving 200 + 1300 and 100 + 1300.
    world.Random().ScriptFloats({0.1f, 0.05f});
    streak->LevelCompleteMoneyCul();
    EXPECT_EQ(streak->levelCpMoney, 1500);
    EXPECT_EQ(streak->challengeMoney, 1400);
    EXPECT_EQ(win->ChallengeCpMoney, 1400);
    world.Random().ScriptFloats({0.05f, 0.1f});
    EXPECT_EQ(streak->SetLevelCompleteMoneyLose(), 1400);
    EXPECT_EQ(streak->SetChallengeMoneyLose(), 1500);
    // The pass bonus cases below need the ordinary level reward again.
    MyGameManager::GetInstance()->isFertileFieldMode = false;

    Level(30, 1500);
    streak->collectMoney = 0;
    // The addition is a tier and not a factor: on 1605 coins tier 1 gives 10 percent, 160.5, and
    // tier 2 gives 30 percent, 481.5, both with the fraction dropped.
    for (auto [addition, bonus] : std::vector<std::pair<int, int>>{{1, 160}, {2, 481}}) {
        player->MoneyAddition(addition);
        world.Random().ScriptInts({107});
        streak->LevelCompleteMoneyCul();
        EXPECT_EQ(win->addtionMoney, bonus) << addition;
    }
    player->MoneyAddition(0);
}
