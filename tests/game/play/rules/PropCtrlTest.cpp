// The boosters' controller: more stock cards, the wild card, the timer-plus
// tokens, the harvest speed-up and the ticket discount.
#include <gtest/gtest.h>

#include "engine/time/TimeSpan.h"
#include "game/core/configs.h"
#include "game/core/data/PlayerInfo.h"
#include "game/farm/CropManager.h"
#include "game/farm/TimerPlus.h"
#include "game/play/map/Level.h"
#include "game/play/rules/PropCtrl.h"
#include "game/play/rules/StreakBonus.h"
#include "game/shop/ADPanel.h"
#include "game/shop/FirstPurPanel.h"
#include "game/services/ANAManager.h"
#include "game/shop/PurchasePanel.h"
#include "game/ui/FlowPanels.h"
#include "tests/game/play/flow/PlayWorld.h"

using namespace game;
using flowtest::C;
using flowtest::LevelJson;
using flowtest::PlayWorld;

namespace {

// A 7 of spades open on the waste after the deal, a queen nothing fits on the board.
std::string PlainLevel() { return LevelJson({{0, 400, 0, CardType::FixedCard, 12, 3}}, {{7, 4}, {9, 1}}, 2); }

// Checks the state that buying stock leaves for undo: two entries, entry 0 being the open waste
// card, and a combo stack holding a single 0. The caller pushes a combo of 4 first, so an old
// entry left in place fails the size check. The ASSERTs also guard the index and top() against
// empty stacks, but they return only from this helper, not from the calling test.
void CheckUndoReseeded(PlayWorld& p) {
    ASSERT_EQ(p.model->revokeCardStack.Count(), 2);
    EXPECT_EQ(p.model->revokeCardStack[0].ID, p.Open()->ID);
    StreakBonus* streak = p.levels->streakBonus.Get();
    ASSERT_EQ(streak->comboStack.size(), 1u);
    EXPECT_EQ(streak->comboStack.top(), 0);
}

}  // namespace

// Rows give the count asked for and the packs owned. Five with 2 packs leaves 1 pack and costs
// nothing; five with none costs 700 coins and raises add5times to 1. Four adds no card and leaves
// the pack count at 2, yet the undo check at the end of the loop expects the same reseeding there
// too.
TEST(PropCtrlAddCard, ThreeIsFreeFiveSpendsAPackOrCoinsOtherCountsAddNothing) {
    struct Case {
        int count, packs;
        int added, packsAfter, coinsSpent, timesAfter;
    } cases[] = {
        {3, 0, 3, 0, 0, 0},
        {5, 2, 5, 1, 0, 0},
        {5, 0, 5, 0, 700, 1},
        {4, 2, 0, 2, 0, 0},
    };
    for (const Case& c : cases) {
        // Joins both inputs into one number that tells the rows apart: 30, 52, 50 and 42.
        SCOPED_TRACE(c.count * 10 + c.packs);
        PlayWorld p;
        p.Deal(PlainLevel());
        PlayerInfo* player = PlayerInfo::GetInstance();
        player->Add5Count(c.packs);
        player->Money(5000);
        StreakBonus* streak = p.levels->streakBonus.Get();
        // A fixed price keeps the expected balance independent of how the game sets it: 5000 - 700
        // = 4300 in the row that pays.
        streak->add5Price = 700;
        streak->add5times = 0;
        streak->comboStack.push(4);
        const int stock = p.model->handCardList.Count();
        PropCtrl::GetInstance()->AddCard(c.count);
        EXPECT_EQ(p.model->handCardList.Count(), stock + c.added);
        EXPECT_EQ(player->Add5Count(), c.packsAfter);
        EXPECT_EQ(player->Money(), 5000 - c.coinsSpent);
        EXPECT_EQ(streak->add5times, c.timesAfter);
        CheckUndoReseeded(p);
        // The counts above are checked straight after the call, with no time run in between; a row
        // ends only when the adding animation has dropped its flag, within 3 seconds.
        ASSERT_TRUE(p.world.RunUntil([&] { return !p.anim->IsAdd5proping; }, 3));
    }
}

// With no stored wild and only 10 coins the request must fail without side effects on money, stock
// or waste. The cohort flag picks just the panel: off opens PurchasePanel, on opens PropSalePanel
// set to the wild. Both passes record the same origin, 4 and FirPurFrom::Wild.
TEST(PropCtrlWildCard, ShortOfBothOpensTheOfferByCohortAndChargesNothing) {
    for (bool cohort : {false, true}) {
        SCOPED_TRACE(cohort);
        PlayWorld p;
        p.Deal(PlainLevel());
        PlayerInfo* player = PlayerInfo::GetInstance();
        player->WildCardCount(0);
        player->IOSCA22300(cohort);
        player->Money(10);
        // These panel fields are static and so not tied to this pass's PlayWorld. Setting them
        // first means the values checked below must come from AddWildCard.
        PurchasePanel::isShowing = false;
        PropSalePanel::Get()->PANEL_ACTIVE_Hide();
        PurchasePanel::from = 0;
        const int stock = p.model->handCardList.Count();
        Card* open = p.Open();
        PropCtrl::GetInstance()->AddWildCard();
        EXPECT_EQ(PurchasePanel::from, 4);
        EXPECT_EQ(FirstPurPanel::firPurFrom, FirPurFrom::Wild);
        EXPECT_EQ(PurchasePanel::isShowing, !cohort);
        EXPECT_EQ(PropSalePanel::Get()->isShowing, cohort);
        if (cohort) {
            EXPECT_EQ(PropSalePanel::Get()->prop, CropAwardType::wild);
        }
        EXPECT_EQ(player->Money(), 10);
        EXPECT_EQ(p.model->handCardList.Count(), stock);
        EXPECT_EQ(p.Open(), open);
        player->IOSCA22300(false);
    }
}

// The first pass owns one wild and keeps all 50000 coins; the second owns none and pays the price.
// Apart from the payment and the money image, both passes expect the same result.
TEST(PropCtrlWildCard, AStoredWildIsSpentElseCoinsAndTheWildBecomesTheWasteTop) {
    for (int stored : {1, 0}) {
        SCOPED_TRACE(stored);
        PlayWorld p;
        p.Deal(PlainLevel());
        PlayerInfo* player = PlayerInfo::GetInstance();
        player->WildCardCount(stored);
        player->Money(50000);
        PlayPanel* panel = PlayPanel::GetInstance();
        // The test supplies this image itself and starts it inactive, so finding it active
        // afterwards shows that AddWildCard switched it on. That is expected only when a stored
        // wild was spent.
        panel->wildCardMoneyImage = eng::GameObject::Create("wildCardMoneyImage");
        panel->wildCardMoneyImage->SetActive(false);
        StreakBonus* streak = p.levels->streakBonus.Get();
        // Read before the purchase, so the balance is compared with the price in force at the
        // moment of buying.
        const int price = streak->WildCardPriceJudge();
        const int wilds = player->levelFlurry.wild;
        const int stock = p.model->handCardList.Count();
        const int plays = ANAManager::GetInstance()->ctrlPlays;
        Card* open = p.Open();
        PropCtrl::GetInstance()->AddWildCard();
        EXPECT_EQ(ANAManager::GetInstance()->ctrlPlays, plays + 1);
        EXPECT_EQ(player->WildCardCount(), 0);
        EXPECT_EQ(player->Money(), stored ? 50000 : 50000 - price);
        EXPECT_EQ(panel->wildCardMoneyImage->ActiveSelf(), stored == 1);
        EXPECT_EQ(player->levelFlurry.wild, wilds + 1);
        // The wild goes to the waste without passing through the stock, so the stock count stays
        // as it was.
        EXPECT_EQ(p.model->handCardList.Count(), stock);
        // Payment and counters are settled as soon as the call returns, but the waste top is
        // examined only after the card's movement has finished.
        ASSERT_TRUE(p.world.RunUntil([&] { return p.Settled(); }, 3));
        ASSERT_NE(p.Open(), nullptr);
        EXPECT_EQ(p.Open()->type, CardType::WildCard);
        EXPECT_NE(p.Open(), open);
    }
}

// Harvest levels 10, 25 and 40 yield token levels 11 and 26, each one past its harvest level; 40
// is the last crop and yields none. The used flags run parallel to that list, so index 1, level
// 26, counts as already taken.
TEST(PropCtrlTimerPlus, TokensSitAfterEachHarvestLevelButTheLastCropsAndReplaceOldOnes) {
    eng::test::World world;
    configs::cropConfig.CropKeys.Clear();
    for (int level : {10, 25, 40}) {
        CropKey key;
        key.harvestLevel = level;
        configs::cropConfig.CropKeys.Add(key);
    }
    PlayerInfo::GetInstance()->IsUseTimerPlusList(eng::List<bool>{false, true});
    // The crop keys and used flags must be in place before this line, because the index list is
    // expected to be filled as soon as the component is added.
    auto props = eng::GameObject::Create("PropCtrl")->AddComponent<PropCtrl>();
    ASSERT_EQ(props->timerPlusLevelIndex.Count(), 2);
    EXPECT_EQ(props->timerPlusLevelIndex[0], 11);
    EXPECT_EQ(props->timerPlusLevelIndex[1], 26);

    auto button = [](int id) {
        auto level = eng::GameObject::Create("Level" + std::to_string(id))->AddComponent<game::Level>();
        level->levelId = id;
        return level;
    };
    // One button for each outcome: 11 gets a token, 26 has had its token used, 12 is no token
    // level, and 41 follows the last crop.
    auto first = button(11), used = button(26), plain = button(12), last = button(41);
    for (auto& l : {first, used, plain, last}) props->GenerateTimerPlus(l.Get());
    ASSERT_TRUE(first->prop);
    auto token = first->prop->GetComponent<TimerPlus>();
    ASSERT_TRUE(token);
    EXPECT_EQ(token->id, 0);
    EXPECT_EQ(token->levelIndex, 11);
    EXPECT_EQ(first->prop->GetTransform()->Parent(), first->GetTransform());
    EXPECT_FALSE(used->prop);
    EXPECT_FALSE(plain->prop);
    EXPECT_FALSE(last->prop);

    // Keeps a handle to the first token to prove that a second call replaces it. After one step
    // the old handle must test false and the button must have one child, not two.
    eng::Ref<eng::GameObject> old = first->prop;
    props->GenerateTimerPlus(first.Get());
    world.Step();
    EXPECT_FALSE(old);
    ASSERT_TRUE(first->prop);
    EXPECT_EQ(first->GetTransform()->ChildCount(), 1);
}

TEST(PropCtrlFarm, TheSpeedUpHoldsUnder7199SecondsAndTheDiscountStartsOrRestarts) {
    eng::test::World world;
    PropCtrl* props = PropCtrl::GetInstance();
    props->HarvestSpeedUp();
    EXPECT_TRUE(CropManager::GetInstance()->isHalfTime);
    struct Case {
        int seconds;
        bool on;
    } cases[] = {{0, true}, {7198, true}, {7199, false}, {-1, false}};
    // Offsets count from the recorded start, so the rows do not depend on the time the fake clock
    // began with. A clock one second before the start counts as inactive.
    const eng::DateTime start = PlayerInfo::GetInstance()->DaoJuHarvestSpeedUpTime();
    for (const Case& c : cases) {
        world.Clock().Set(start + eng::TimeSpan::FromSeconds(c.seconds));
        EXPECT_EQ(props->IsDaoJuHarvestSpeedUp(), c.on) << c.seconds;
        // The query also stores its answer in this field, so the field is checked after the call.
        EXPECT_EQ(props->isDaoJuHarvestSpeedUp, c.on);
    }

    ADPanel::isDiscount = false;
    props->Discount20Min();
    EXPECT_TRUE(ADPanel::isDiscount);
    // A partly run-down count of 300 makes the restart visible: the second call must set it back
    // to 20 * 60 = 1200, not add to it or leave it alone.
    ADPanel::discountTimeCount = 300;
    props->Discount20Min();
    EXPECT_TRUE(ADPanel::isDiscount);
    EXPECT_EQ(ADPanel::discountTimeCount, 1200);
    EXPECT_EQ(ADPanel::discountTimer, 1);
    // Static state outlives the world, so the discount is switched off again for whatever runs
    // next.
    ADPanel::isDiscount = false;
}
