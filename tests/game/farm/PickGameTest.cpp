// The pick game on the real main scene: the deal's kinds, substitutions and
// amounts, picks and the extra pick, the collection's credits and timeline,
// the continuation after it, and the bigger basket bought while picking.
#include <array>
#include <map>
#include <string>

#include "engine/math/Random.h"
#include "game/animation/ObjAnimCtrl.h"
#include "game/farm/CollectUpgradePanel.h"
#include "game/core/Ctrl.h"
#include "game/core/data/DataFile.h"
#include "game/events/MissionManager.h"
#include "game/events/PassPanel.h"
#include "game/events/PassTipsPanel.h"
#include "game/shop/ADManager.h"
#include "game/ui/MainPanel.h"
#include "game/ui/NoAdsPanel.h"
#include "game/ui/WaitPanel.h"
#include "tests/game/farm/BasketScene.h"

namespace {

using game::CollectPanel;
using game::cropAward;
using K = game::CropAwardType;

// Drives the pick panel in a full game scene, moving time forward by hand between steps. The base
// fixture builds the scene, Start opens the basket and lets its reveal finish, and each test then
// taps slots by their scene path or calls the panel's methods directly. Tests that need an exact
// outcome script the random source or write a slot's fields. The player, level marks, event queue
// and ad manager are shared singletons, so set the flags a panel reads before the call that reads
// them.
class PickGame : public baskettest::BasketScene {
protected:
    // Borrowed from Ctrl after the base scene is up. Tests that need a video clear thereIsNoAds
    // themselves.
    game::ADManager* ads = nullptr;

    // The base scene has to exist first, because the ad manager is taken from it. Starting with no
    // video keeps the extra-pick button out of tests that don't ask for it.
    void SetUp() override {
        BasketScene::SetUp();
        ads = game::Ctrl::GetInstance()->adManager.Get();
        ads->thereIsNoAds = true;
        ads->rewardVideoType = game::RewardVideoType::none;
    }
    // Scripted numbers are cleared through a static call, not through this world, so values a test
    // left unused must not reach the next one.
    void TearDown() override {
        eng::Random::ClearScripts();
        BasketScene::TearDown();
    }
    // Crop 1's golden basket, its pick game open and revealed.
    void Start(int stars = 20) {
        Crop1(stars);
        game::ObjAnimCtrl::GetInstance()->PlayerHeadStaticAnim();  // the map's buttons take the new stars
        game::EventQueue::Clear();  // the day's launch popups stay out of the taps
        game::BasketPanel::StartPickGame();
        // The reveal has to finish before slots are tapped, so every test that uses Start begins
        // on a settled panel.
        world.RunFor(3);
    }
    // A kind that was not dealt reads as 0 through the map's operator[], so callers can check for
    // absent kinds directly.
    std::map<K, int> Kinds() {
        std::map<K, int> n;
        for (auto& s : Pick()->cropAwards) ++n[s->cropAwardType1];
        return n;
    }
    // Goes through the scene's tap handling, unlike Picked, which only writes fields. The count
    // drops at the tap, but the slot's jump needs RunFor to land.
    void TapSlot(int i) { world.Tap(Pick()->cropAwards[static_cast<size_t>(i)]->GetGameObject()->Path()); }
    // A missing sprite gives an empty name, so the comparison fails instead of dereferencing null.
    std::string CountSprite() { return Pick()->pickCountImage->sprite ? Pick()->pickCountImage->sprite->Name() : ""; }
    // Slot i holds `kind` x `count` and is picked.
    void Picked(int i, K kind, int count) {
        // Only the three fields change: the pick count, the slot's picture and its label stay as
        // dealt.
        cropAward* s = Pick()->cropAwards[static_cast<size_t>(i)].Get();
        s->cropAwardType1 = kind;
        s->awardCount = count;
        s->isPicked = true;
    }
    // Clears the flags only. Picks already spent are not given back.
    void Unpick() {
        for (auto& s : Pick()->cropAwards) s->isPicked = false;
    }
};

TEST_F(PickGame, EveryDealFillsEachSlotOnceEvenWithAScriptedSource) {
    Start();
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        world.Random().Seed(seed);
        Pick()->Init(3);
        int dealt = 0;
        for (int d : Pick()->awardsDistribute) dealt += d;
        // The distribution must add up to the 18 slots. Together with no slot left at none, this
        // shows that none was skipped.
        EXPECT_EQ(dealt, 18) << seed;
        EXPECT_EQ(Kinds()[K::none], 0) << seed;
    }
    // A source that always returns 0 still completes the deal.
    world.Random().ScriptInts(std::vector<int>(60, 0));
    // A deal that simply redrew on a taken slot could hit the same one again and again with a
    // constant source.
    Pick()->Init(3);
    auto kinds = Kinds();
    EXPECT_EQ(kinds[K::none], 0);
    EXPECT_EQ(kinds[K::freePlay], 4);
}

TEST_F(PickGame, AboveCropTenTheCardSlotGoesToASecondSweeperOnHalfTheDraws) {
    Progress(195);  // crop 11 grows; every kind is open
    Open();
    game::BasketPanel::StartPickGame();
    // The boundary is inclusive: 50 still gives the second sweeper, 51 gives the card slot. Either
    // way the pair fills two slots, and with the 11 and 5 counted below the deal comes to 18.
    for (auto [draw, sweepers, slots] : {std::array{50, 2, 0}, std::array{51, 1, 1}}) {
        // Just one number is scripted, so the test relies on the substitution being the first
        // integer drawn in the deal.
        world.Random().ScriptInts({draw});
        Pick()->Init(3);
        auto kinds = Kinds();
        EXPECT_EQ(kinds[K::cardSweeper], sweepers) << draw;
        EXPECT_EQ(kinds[K::cardSlot], slots) << draw;
        EXPECT_EQ(kinds[K::freePlay] + kinds[K::add5] + kinds[K::undo], 11) << draw;
        EXPECT_EQ(kinds[K::money] + kinds[K::wild] + kinds[K::wildFall], 5) << draw;
    }
}

TEST_F(PickGame, LockedBoostersBecomeCoinsByTheOpenLevels) {
    struct Case {
        int open, money, sweeper, wildFall, slot;
    };
    // Each row adds up to five, since a locked booster is replaced by one coin slot: 5, then 4+1,
    // 3+1+1 and 2+1+1+1. The rows sit on both sides of the steps at 16, 36 and 61 open levels.
    const Case cases[] = {{15, 5, 0, 0, 0}, {16, 4, 1, 0, 0}, {35, 4, 1, 0, 0},
                          {36, 3, 1, 1, 0}, {60, 3, 1, 1, 0}, {61, 2, 1, 1, 1}};
    Crop1(20);
    game::BasketPanel::StartPickGame();
    auto& marks = game::LevelDate::GetInstance()->levelStarMark;
    for (const Case& c : cases) {
        // Marks below index 14 stay as Crop1 left them. With open = 15 only index 14 is set to 0,
        // and everything after it is locked with -1.
        for (int i = 14; i < marks.Count(); ++i) marks[i] = i < c.open ? 0 : -1;
        Pick()->Init(3);
        auto kinds = Kinds();
        EXPECT_EQ(kinds[K::money], c.money) << c.open;
        EXPECT_EQ(kinds[K::cardSweeper], c.sweeper) << c.open;
        EXPECT_EQ(kinds[K::wildFall], c.wildFall) << c.open;
        EXPECT_EQ(kinds[K::cardSlot], c.slot) << c.open;
    }
}

TEST_F(PickGame, AmountsFollowTheDrawAndCoinsAreWholeHundredsInThousands) {
    Start();
    cropAward* slot = Pick()->cropAwards[0].Get();
    // Each entry is kind, draw, expected count. Kinds 1 and 2 go from 1 to 2 at a draw of 50, and
    // kind 3 goes from 2 to 3 at the same point.
    for (auto [kind, r, count] : {std::array{1, 49, 1}, {1, 50, 2}, {2, 49, 1}, {2, 50, 2}, {3, 49, 2}, {3, 50, 3}, {5, 0, 1}}) {
        world.Random().ScriptInts({r});
        slot->InitCropAward(1, kind);
        EXPECT_EQ(slot->awardCount, count) << kind << " " << r;
        EXPECT_EQ(slot->countText->text, "x" + std::to_string(count));
    }
    struct Coin {
        int r, crop;
        int amount;
        const char* label;
    };
    // With a base of 1000, crop 5 pays 1.5, 2.5 or 4 times the base, changing at draws 34 and 67.
    // Crop 11 pays less for the same draw: 67 gives 3000 instead of 4000.
    const Coin coins[] = {{0, 5, 1500, "1.5K"}, {33, 5, 1500, "1.5K"}, {34, 5, 2500, "2.5K"}, {66, 5, 2500, "2.5K"},
                          {67, 5, 4000, "4K"},   {67, 11, 3000, "3K"},  {50, 11, 2000, "2K"}};
    for (const Coin& c : coins) {
        const int amount = cropAward::CoinAmount(c.r, c.crop, 1000);
        EXPECT_EQ(amount, c.amount) << c.r << " " << c.crop;
        EXPECT_EQ(cropAward::CoinLabel(amount), c.label);
    }
    // Draw 40 falls in the 2.5 band: 1234 x 2.5 = 3085, cut down to 3000.
    EXPECT_EQ(cropAward::CoinAmount(40, 5, 1234), 3000) << "truncated to whole hundreds";
    // The label does not round to hundreds itself; that is done by CoinAmount.
    EXPECT_EQ(cropAward::CoinLabel(4350), "4.35K");
    world.Random().ScriptInts({0});
    slot->InitCropAward(1, static_cast<int>(K::money));
    EXPECT_EQ(slot->countText->text, cropAward::CoinLabel(slot->awardCount));
    // The base is the game's own here, so only the form of the amount is checked, not its value.
    EXPECT_EQ(slot->awardCount % 100, 0);
    EXPECT_GT(slot->awardCount, 0);
}

TEST_F(PickGame, PicksCountDownAndPickedSlotsOrNoPicksAreIgnored) {
    Start();  // golden: five picks
    ASSERT_EQ(Pick()->pickCount, 5);
    EXPECT_EQ(CountSprite(), "5");
    TapSlot(0);
    EXPECT_EQ(Pick()->pickCount, 4);
    EXPECT_EQ(CountSprite(), "4");
    EXPECT_TRUE(Pick()->cropAwards[0]->isPicked);
    TapSlot(0);
    EXPECT_EQ(Pick()->pickCount, 4) << "a picked slot";
    for (int i = 1; i <= 4; ++i) TapSlot(i);
    EXPECT_EQ(Pick()->pickCount, 0);
    TapSlot(10);
    EXPECT_FALSE(Pick()->cropAwards[10]->isPicked) << "no picks left";
    // The last pick is already spent, but the button waits for the jumps to land, so it is checked
    // on both sides of the wait.
    EXPECT_FALSE(Pick()->collectBtn->GetGameObject()->ActiveSelf());
    world.RunFor(0.85);  // the jumps land
    EXPECT_TRUE(Pick()->collectBtn->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(Pick()->oneMorePickBtn->GetGameObject()->ActiveSelf()) << "no video: no extra-pick button";
}

TEST_F(PickGame, FastPicksOfferTheExtraPickOnceAndItIsGrantedOnce) {
    ads->thereIsNoAds = false;
    Start();
    for (int i = 0; i < 5; ++i) TapSlot(i);  // all five land together
    world.RunFor(0.85);
    // The button is shown by a delayed call: still pending at 0.85 s, done by 1.35 s.
    EXPECT_TRUE(Pick()->IsInvoking("ShowOneMorePickBtn"));
    world.RunFor(0.5);
    EXPECT_TRUE(Pick()->oneMorePickBtn->GetGameObject()->ActiveSelf());
    // Stands in for another jump landing late; it must not schedule the button again.
    Pick()->PickEnd();
    EXPECT_FALSE(Pick()->IsInvoking("ShowOneMorePickBtn")) << "shown once";

    // The video's grant: one more pick, then no further one in this game.
    Pick()->OneMorePick();
    // The repeated grant is ignored, so the count is 1 and not 2.
    Pick()->OneMorePick();
    EXPECT_EQ(Pick()->pickCount, 1);
    EXPECT_EQ(CountSprite(), "1");
    world.RunFor(1.1);
    EXPECT_FALSE(Pick()->oneMorePickBtn->GetGameObject()->ActiveSelf());
    TapSlot(7);
    world.RunFor(0.9);
    EXPECT_FALSE(Pick()->IsInvoking("ShowOneMorePickBtn"));
    TapSlot(8);
    EXPECT_FALSE(Pick()->cropAwards[8]->isPicked) << "no picks left after the extra one";
    EXPECT_TRUE(Pick()->collectBtn->GetGameObject()->ActiveSelf());
}

TEST_F(PickGame, WithoutAVideoTheExtraPickOnlyShowsTheNotice) {
    Start();
    for (int i = 0; i < 5; ++i) TapSlot(i);
    world.RunFor(0.9);
    Pick()->OneMorePickBtnClick();
    auto* notice = game::NoAdsPanel::GetInstance();
    EXPECT_EQ(notice->tipsType, game::TipsType::NoAdv);
    EXPECT_EQ(Pick()->pickCount, 0);
    EXPECT_EQ(ads->rewardVideoType, game::RewardVideoType::none);

    // With a video the button asks for the extra-pick video.
    ads->thereIsNoAds = false;
    // Taken just before the click, so the check counts this request alone.
    const int shown = player->RewardVideoShowTimes();
    Pick()->OneMorePickBtnClick();
    EXPECT_EQ(player->RewardVideoShowTimes(), shown + 1);
    bool asked = false;
    for (const auto& line : world.Logs()) asked = asked || line.text.find("reward video more_pick_btn") != std::string::npos;
    EXPECT_TRUE(asked);
}

TEST_F(PickGame, BiggerBasketPlayersSeeTheUnpickedSlotsAtTheEndOfPicks) {
    player->isCollectUpgrade = true;
    Start();
    // Read from the panel rather than assumed to be five, as the upgrade flag was set before the
    // basket opened.
    const int picks = Pick()->pickCount;
    for (int i = 0; i < picks; ++i) TapSlot(i);
    world.RunFor(0.9);
    EXPECT_TRUE(Pick()->isShowUnPickedAward);
    // The last of the 18 slots, beyond the ones tapped above.
    cropAward* unpicked = Pick()->cropAwards[17].Get();
    EXPECT_FALSE(unpicked->cropImage->GetGameObject()->ActiveSelf());
    EXPECT_NEAR(unpicked->propImage->color.a, 0.5f, 1e-4);
    EXPECT_TRUE(Pick()->cropAwards[0]->cropImage->GetGameObject()->ActiveSelf());
}

TEST_F(PickGame, CollectingCreditsEachKindThroughItsSaverMarksTheBasketAndCloses) {
    Start();
    Unpick();
    // kinds, keys and owned() share one order; a new booster must go at the same index in all
    // three.
    const K kinds[] = {K::freePlay, K::add5, K::undo, K::wild, K::cardSweeper, K::wildFall, K::cardSlot};
    const char* keys[] = {"freePlayCount", "add5Count", "revokeCount", "wildCardCount", "cardSweeperCount", "wildFallCount",
                          "cardSlotCount"};
    auto owned = [&] {
        return std::array{player->FreePlayCount(), player->Add5Count(),     player->RevokeCount(), player->WildCardCount(),
                          player->CardSweeperCount(), player->WildFallCount(), player->CardSlotCount()};
    };
    const auto before = owned();
    // Slot i holds i + 1, so every kind has a different amount and a credit sent to the wrong
    // counter shows up.
    for (int i = 0; i < 7; ++i) Picked(i, kinds[i], i + 1);
    Picked(9, K::money, 1500);
    Picked(12, K::money, 2500);
    const int coins = player->Money();
    Pick()->CollectBtnClick();
    EXPECT_TRUE(Pick()->isCollecting);
    EXPECT_EQ(player->Money(), coins) << "coins go in after the last slot";
    world.RunFor(1.85);  // nine slots: the loop ends at 1.8 s
    EXPECT_EQ(player->Money(), coins + 4000);
    EXPECT_EQ(game::DataFile::Load<int>("money"), coins + 4000);
    EXPECT_FALSE(player->IsBasketComplete(0)) << "the last prize is still flying";
    world.RunFor(1.05);  // each glow lands 1 s after it leaves, the last at 2.8 s
    const auto after = owned();
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(after[i], before[i] + i + 1) << keys[i];
        // The default of -1 makes a key that was never saved fail the check.
        EXPECT_EQ(game::DataFile::Load<int>(keys[i], -1), before[i] + i + 1) << keys[i];
    }
    EXPECT_TRUE(player->IsBasketComplete(0));
    EXPECT_EQ(player->Money(), coins + 4000) << "credited once";
    EXPECT_TRUE(Pick()->isActiving);
    // Now 4.55 s after the click, just past the close at 4.5 s.
    world.RunFor(1.65);  // 1.8 + 2.7 s
    EXPECT_FALSE(Pick()->isActiving);
}

TEST_F(PickGame, ACollectionWithoutCoinsCreditsNoneAndAReloadKeepsTheLandedPrizes) {
    Start();
    Unpick();
    Picked(0, K::freePlay, 2);
    Picked(1, K::undo, 3);
    const int coins = player->Money(), free = player->FreePlayCount(), undo = player->RevokeCount();
    Pick()->CollectBtnClick();
    // Glows leave 0.2 s apart and fly for 1 s: the first lands at 1.2 s and the second at 1.4 s,
    // so 1.3 s falls between them.
    world.RunFor(1.3);  // the first glow has landed, the second flies
    EXPECT_EQ(game::DataFile::Load<int>("freePlayCount", -1), free + 2);
    // The old count is the default, so a key not saved yet passes as well as one holding the old
    // value.
    EXPECT_EQ(game::DataFile::Load<int>("revokeCount", undo), undo);
    auto used = game::DataFile::Load<eng::List<bool>>("isUseBasketList");
    EXPECT_TRUE(used.Count() == 0 || !used[0]) << "the basket stays unused in the save";
    world.RunFor(3);
    EXPECT_EQ(player->Money(), coins);
    EXPECT_EQ(player->RevokeCount(), undo + 3);
}

TEST_F(PickGame, TheCohortsOfferComesBeforeCollectingAndItsCloseCollects) {
    Start();
    // With both flags set, the collect click opens the offer instead of starting the collection.
    player->_Google_CA_GB_22600 = true;
    player->showCollectUpgrade = true;
    Pick()->CollectBtnClick();
    EXPECT_FALSE(Pick()->isCollecting);
    auto offer = game::MyUIManager::GetInstance()->GetPanel<game::CollectUpgradePanel>();
    EXPECT_TRUE(offer->isActiving);
    EXPECT_EQ(offer->from, 1);
    world.RunFor(0.5);
    offer->CloseClick();
    EXPECT_TRUE(Pick()->isCollecting);
    Pick()->SaleBtnClick();
    EXPECT_FALSE(offer->isActiving) << "the sale button waits while collecting";
}

TEST_F(PickGame, TheBiggerBasketBoughtWhilePickingAddsPicksByTheGrade) {
    struct Case {
        game::BasketType grade;
        int added;
        const char* inside;
    };
    // The grade is the one before the purchase, while the sprite belongs to the next grade up.
    const Case cases[] = {{game::BasketType::steel, 2, "golden篮子里面"}, {game::BasketType::golden, 5, "ruby篮子里面"}};
    Start();
    for (const Case& c : cases) {
        game::BasketPanel::basketType = static_cast<int>(c.grade);
        // Read again for each case because the picks add up: 5 becomes 7, then 12.
        const int picks = Pick()->pickCount;
        Pick()->UpgradeAni();
        // isCollecting also serves as a lock while the upgrade animation plays, though no prize is
        // being collected.
        EXPECT_TRUE(Pick()->isCollecting);
        world.RunFor(0.7);
        EXPECT_EQ(Pick()->pickCount, picks + c.added);
        EXPECT_EQ(Pick()->basketInImage->sprite->Name(), c.inside);
        world.RunFor(0.5);
        EXPECT_FALSE(Pick()->isCollecting);
    }
}

TEST_F(PickGame, AfterClosingTheGameGoesOnAtOnceOrThroughTheQueue) {
    Start();
    // Marks the first basket as used, which lets the close move on to crop 2.
    player->SaveBasketDate(0);
    Pick()->COLLECT_PANEL_ACTIVE(false);
    world.RunFor(1);
    // The basket is now crop 2's (levels 15 to 30): with an empty queue level 15 is entered at once.
    EXPECT_EQ(Basket()->cropIndex, 2);
    EXPECT_EQ(levels->currentLevel, 15);
    world.RunFor(1.1);  // the head's hop to the level ends

    game::MyGameManager::GetInstance()->gameState = game::GameState::Selecting;
    // Moved away from 15 so that entering it again can be seen.
    levels->currentLevel = 3;
    int ran = 0;
    game::EventQueue::AddLast([&] { ++ran; });
    // Runs the waiting event and puts its own continuation behind it, so the level stays at 3
    // until the next Dequeue.
    Pick()->OutAnimComplete();
    EXPECT_EQ(ran, 1) << "the queue advanced once";
    EXPECT_EQ(game::EventQueue::EventCount(), 1) << "the continuation waits at its end";
    EXPECT_EQ(levels->currentLevel, 3);
    game::EventQueue::Dequeue();
    EXPECT_EQ(levels->currentLevel, 15);
}

TEST_F(PickGame, TheContinuationEntersTheNextRangeGivesTheMapBackOrOpensTheWaitPanel) {
    Start();
    auto* flow = game::MyGameManager::GetInstance();
    auto* hub = game::MyUIManager::GetInstance()->mainPanel.Get();
    // The next range's first level on this map.
    Basket()->startLevelIndex = 14;
    levels->currentLevel = 3;
    Pick()->LoadStartIndexLevel();
    // startLevelIndex counts from 0, so index 14 is level 15.
    EXPECT_EQ(levels->currentLevel, 15);
    // At the map's last level with the next map not on the device: only selectable again.
    flow->gameState = game::GameState::Selecting;
    auto& marks = game::LevelDate::GetInstance()->levelStarMark;
    // Index 189, level 190, is the open one; everything before it is finished and everything after
    // it is locked.
    for (int i = 0; i < marks.Count(); ++i) marks[i] = i < 189 ? 3 : i == 189 ? 0 : -1;
    Basket()->startLevelIndex = 170;
    hub->isSelecting = false;
    // Both values are set to what the call must change or leave alone: isSelecting turns true, the
    // level stays at 3.
    levels->currentLevel = 3;
    Pick()->LoadStartIndexLevel();
    EXPECT_TRUE(hub->isSelecting);
    EXPECT_EQ(levels->currentLevel, 3);
    // The next range on another map: the end-of-map dialog.
    Basket()->startLevelIndex = 190;
    Pick()->LoadStartIndexLevel();
    EXPECT_TRUE(game::WaitPanel::GetInstance()->isActiving);
    EXPECT_EQ(flow->gameState, game::GameState::Selecting);
}

TEST_F(PickGame, TheSeasonEndStepAdvancesOpensTheSeasonEndOrTheNewSeasonGuide) {
    auto* missions = game::MissionManager::GetInstance();
    auto ui = game::MyUIManager::GetInstance();
    int ran = 0;
    missions->isRefreshAll = false;
    game::EventQueue::AddLast([&] { ++ran; });
    CollectPanel::DisActiveAtStart();
    EXPECT_EQ(ran, 1);

    missions->isRefreshAll = true;
    player->passGrade = 2;
    CollectPanel::DisActiveAtStart();
    // With a pass grade the season end is only scheduled, and the refresh flag stays set for it.
    EXPECT_TRUE(ui->GetPanel<game::PassPanel>()->IsInvoking("ShowSeasonEndPanel"));
    EXPECT_TRUE(missions->isRefreshAll);

    // The flag is still true from the call above. Without a grade there is no season end to show,
    // so the step clears the flag itself.
    player->passGrade = 0;
    CollectPanel::DisActiveAtStart();
    EXPECT_FALSE(missions->isRefreshAll);
    EXPECT_TRUE(ui->GetPanel<game::PassTipsPanel>()->IsInvoking("ShowNewSeasonGuide"));
}

TEST_F(PickGame, TheDrawnGameShowsItsSlotsThenTheFlyingPrizes) {
    Start();
    std::string dump = world.Render().Dump();
    for (const char* part : {"basketInImage", "basketOut", "cropAward0", "cropAward17", "propImage", "pickCountImage"})
        EXPECT_NE(dump.find(part), std::string::npos) << part;
    for (int i = 0; i < 5; ++i) TapSlot(i);
    world.RunFor(0.9);
    // Called directly, so the bigger-basket offer that CollectBtnClick can open first does not
    // come in between.
    Pick()->RealCollectBtnClick();
    // At 1 s the first glow, which lands at 1.2 s, is still in the air, so lightImage must be in
    // the drawn frame.
    world.RunFor(1);
    dump = world.Render().Dump();
    EXPECT_NE(dump.find("collectBtn"), std::string::npos);
    EXPECT_NE(dump.find("lightImage"), std::string::npos);
    testshot::Save(world, "pick-game-collecting");
}

}  // namespace
