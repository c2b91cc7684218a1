// The pre-level booster chain, the card slot (the entrance, where it settles,
// the swaps with their refusals) and the sweeper card's drop and targets.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/animation/InterfaceCtrl.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/rules/PropCtrl.h"
#include "game/ui/CardSlot.h"
#include "tests/game/play/flow/PlayWorld.h"

using namespace game;
using flowtest::C;
using flowtest::LevelJson;
using flowtest::PlayWorld;

namespace {

// The step of the timed runs, in seconds. A time read off the chain test's loop can be late by up
// to one step, and its tolerance of 0.05 leaves room for five.
constexpr double kDt = 0.01;

// Open 7 of spades after the deal; on the board a 6 of hearts that fits and a queen that does not.
std::string SlotLevel(int stock = 3) {
    // Each listed stock card is the same 7 of spades, so a test can't tell two of them apart by
    // face and has to compare pointers or IDs.
    std::vector<std::pair<int, int>> listed(static_cast<size_t>(stock), {7, 4});
    return LevelJson({{0, -300, 0, CardType::FixedCard, 6, 3}, {1, 400, 0, CardType::FixedCard, 12, 3}}, listed, stock);
}

// Deals with the card slot chosen and waits for the first draw.
void DealWithSlot(PlayWorld& p, const std::string& json) {
    // By index the flags choose the sweeper card, the wild cards and the card slot. They must be
    // set before the deal, because the boosters run before the first draw.
    p.levels->isUseDaoJu = {false, false, true};
    p.Deal(json);
}

// Can be null, so the chain's loop tests the result before it touches the game object. The other
// tests call it only after a deal with the slot chosen.
CardSlot* Slot() { return PlayPanel::GetInstance()->cardslot.Get(); }

}  // namespace

// Runs the eight combinations of the three boosters, each in a fresh world. The loop steps the
// clock by hand and notes when each sign of progress first shows; the checks after it compare the
// gaps between those times, so a booster that starts too early or a missing wait shows up as a
// wrong gap.
TEST(BoosterChain, EachChoiceStartsAfterTheOnesBeforeAndExactlyOneFirstDrawFollows) {
    for (int mask = 0; mask < 8; ++mask) {
        SCOPED_TRACE(mask);
        PlayWorld p;
        // Mask 5 is binary 101 and gives {true, false, true}: the sweeper card and the slot,
        // without the wild cards.
        const std::array<bool, 3> chosen{(mask & 1) != 0, (mask & 2) != 0, (mask & 4) != 0};
        p.levels->isUseDaoJu = chosen;
        auto props = PropCtrl::GetInstance();
        // The use counts are compared as differences, so their starting values don't matter.
        const int sweeps = props->cardSweeperUses, slots = props->cardSlotUses;
        // Enter is used here because Deal waits for the first draw, and the loop has to watch what
        // happens before it.
        ASSERT_TRUE(p.Enter(SlotLevel()));
        // A time of -1 means not seen yet. The "< 0" tests below keep the first sighting and
        // ignore later ones.
        double slotShown = -1, gaming = -1, wildDone = -1, sweeperIn = -1, dropDone = -1, t = 0;
        bool pendingAtSlot = false;
        auto hasSweeper = [&] {
            for (const auto& c : p.model->handCardList)
                if (c && c->type == CardType::SweeperCard) return true;
            return false;
        };
        // If play never starts, the loop gives up after 20 simulated seconds with gaming still at
        // -1, and the assertion after it fails.
        while (t < 20 && gaming < 0) {
            p.world.Step(kDt);
            t += kDt;
            // The slot turning active marks the start of its entrance. At that moment neither of
            // the other two boosters may still be waiting, so their flags are sampled here and
            // checked after the loop.
            if (slotShown < 0 && Slot() && Slot()->GetGameObject()->ActiveSelf()) {
                slotShown = t;
                pendingAtSlot = p.levels->isUseDaoJu[0] || p.levels->isUseDaoJu[1];
            }
            // A cleared flag is the sign that the booster is done. Without the test of chosen, a
            // booster that was never picked would count as done on the first step.
            if (wildDone < 0 && chosen[1] && !p.levels->isUseDaoJu[1]) wildDone = t;
            if (sweeperIn < 0 && hasSweeper()) sweeperIn = t;
            if (dropDone < 0 && chosen[0] && !p.levels->isUseDaoJu[0]) dropDone = t;
            if (p.flow->gameState == GameState::Gaming) gaming = t;
        }
        ASSERT_GT(gaming, 0);
        // The wild fall runs from level load and ends at 5.3 s; the board's two
        // cards give two wild cards.
        int wilds = 0;
        for (const auto& c : p.model->tableCard)
            if (c && c->type == CardType::WildCard) ++wilds;
        EXPECT_EQ(wilds, chosen[1] ? 2 : 0);
        if (chosen[1]) {
            EXPECT_NEAR(wildDone, 5.3, 0.05);
        }
        if (chosen[0]) {
            // The sweeper card is made when its drop starts; the drop lasts 4 s.
            if (chosen[1]) {
                // The card may appear in the very step that ends the wild fall, so equal times
                // pass.
                EXPECT_GE(sweeperIn, wildDone - 1e-9);
            }
            EXPECT_NEAR(dropDone - sweeperIn, 4.0, 0.05);
            if (!chosen[2]) {
                // This gap holds only without the slot. With it, the entrance comes between the
                // drop and the first draw, and the gap is measured from slotShown instead.
                EXPECT_NEAR(gaming - dropDone, 0.5, 0.05);
            }
        }
        // One more second gives a surplus draw or a second use time to show before the counts are
        // read.
        p.world.RunFor(1, kDt);
        EXPECT_EQ(props->cardSweeperUses - sweeps, chosen[0] ? 1 : 0);
        EXPECT_EQ(props->cardSlotUses - slots, chosen[2] ? 1 : 0);
        EXPECT_EQ(slotShown > 0, chosen[2]);
        EXPECT_FALSE(pendingAtSlot);
        // The slot's entrance lasts 3.5 s, and the first draw comes 0.5 s after it.
        if (chosen[2]) {
            EXPECT_NEAR(gaming - slotShown, 4.0, 0.05);
        }
        for (bool pending : p.levels->isUseDaoJu) EXPECT_FALSE(pending);
        // One first draw: one waste card, the stock one shorter.
        EXPECT_EQ(p.model->removeCard.Count(), 1);
        // The sweeper card joined the stock.
        EXPECT_EQ(p.model->handCardList.Count(), chosen[0] ? 3 : 2);
        if (chosen[0] && chosen[2]) {
            // The sweeper's drop alone takes 4 s, so a slot shown any sooner would have overlapped
            // it.
            EXPECT_GT(slotShown, 4.0);
        }
    }
}

TEST(CardSlotEntrance, SettlesBesideTheWasteAndPushesTheUndoButtonByScreenShape) {
    // Here a is the slot's x and b the undo button's x. With fit 0 both change linearly between
    // aspects 562.5 and 750: 656.25 lies halfway, so a is (469 + 320) / 2 = 394.5 and b is (663.8
    // + 487) / 2 = 575.4. With fit 1, aspect 750 gives the same places as 562.5 does with fit 0.
    struct Case {
        float fit, aspect, a, b;
    } cases[] = {
        {1, 750, 469, 663.8f},
        {0, 562.5f, 469, 663.8f},
        {0, 750, 320, 487},
        {0, 656.25f, 394.5f, 575.4f},
    };
    for (const Case& c : cases) {
        const eng::Vector2 ab = CardAnimCtrl::CardSlotSettleX(c.fit, c.aspect);
        EXPECT_NEAR(ab.x, c.a, 1e-3f) << c.fit << " " << c.aspect;
        EXPECT_NEAR(ab.y, c.b, 1e-3f) << c.fit << " " << c.aspect;
    }
    PlayWorld p;
    // Fit and aspect have to be in place before the deal, since the entrance settles the slot by
    // them. These two values pick the table's third row, 320 and 487.
    PlayPanel::GetInstance()->UIfixLength = 0;
    InterfaceCtrl::GetInstance()->AspectRatio = 750;
    DealWithSlot(p, SlotLevel());
    const eng::Vector3 slot = Slot()->GetTransform()->LocalPosition();
    EXPECT_NEAR(slot.x, 320, 0.01f);
    EXPECT_NEAR(slot.y, 128.6992f, 0.01f);  // from the bottom edge
    EXPECT_NEAR(Slot()->GetTransform()->LocalScale().x, 1, 1e-4f);
    const eng::Vector3 undo = PlayPanel::GetInstance()->revokeBtn->GetTransform()->LocalPosition();
    EXPECT_NEAR(undo.x, 487, 0.01f);
    EXPECT_NEAR(undo.y, 110.5f, 0.01f);
    EXPECT_EQ(Slot()->light->wildLights, 1);
    // The drawing test at the end expects the undo button at 663.8, the place the table gives for
    // fit 1.
    PlayPanel::GetInstance()->UIfixLength = 1;
}

// The waste goes from 7 to 7, 6 by one play. The first tap moves the 6 into the empty slot and
// opens the 7 again; the second trades the two, so the 6 is open and the 7 parked.
TEST(CardSlotSwap, TheFirstTapParksTheWasteTopLaterTapsExchangeAndEachCutsTheHistory) {
    PlayWorld p;
    DealWithSlot(p, SlotLevel());
    Card* drawn = p.Open();
    p.TapAndSettle(p.Card(0));  // the 6 of hearts onto the 7
    ASSERT_EQ(p.Open(), p.Card(0));
    // This tap goes through the button's own event and so covers the hookup too; the later ones
    // call BtnClick directly.
    Slot()->btn->onClick.Invoke();
    // The flag is up as soon as the tap returns, and the board refuses to remove cards while it
    // is. The checks at 0.45 s and 0.55 s then bracket the end of the swap.
    EXPECT_TRUE(p.anim->isCardSwaping);
    EXPECT_FALSE(p.anim->IsCanRemoveCard());
    p.world.RunFor(0.45, kDt);
    EXPECT_TRUE(p.anim->isCardSwaping);
    p.world.RunFor(0.1, kDt);
    EXPECT_FALSE(p.anim->isCardSwaping);
    EXPECT_EQ(p.cards->cardSlotCard.Get(), p.Card(0));
    EXPECT_EQ(p.Open(), drawn);
    // The play of the 6 is gone from the history. The one entry left belongs to the card now open.
    ASSERT_EQ(p.model->revokeCardStack.Count(), 1);
    EXPECT_EQ(p.model->revokeCardStack[0].ID, drawn->ID);
    // The dust plays for 0.5 s.
    EXPECT_TRUE(Slot()->huiChen->GetBool("isPlay"));
    p.world.RunFor(0.55, kDt);
    EXPECT_FALSE(Slot()->huiChen->GetBool("isPlay"));

    Slot()->BtnClick();
    p.world.RunFor(0.6, kDt);
    EXPECT_EQ(p.Open(), p.Card(0));
    EXPECT_EQ(p.cards->cardSlotCard.Get(), drawn);
    // The card that leaves the slot must hang under the waste field again, like the rest of that
    // pile.
    EXPECT_EQ(p.Card(0)->GetTransform()->Parent(), PlayPanel::GetInstance()->removeField->GetTransform());
}

// Parking the only waste card leaves the pile empty, so the swap goes on to draw. A stock of 2 has
// one card left after the first draw and that one opens; a stock of 1 has none, and the waste
// stays empty.
TEST(CardSlotSwap, ALoneWasteCardDrawsTheNextStockCardOrNothingOnAnEmptyStock) {
    for (int stock : {2, 1}) {
        SCOPED_TRACE(stock);
        PlayWorld p;
        DealWithSlot(p, SlotLevel(stock));
        Card* drawn = p.Open();
        const int left = p.model->handCardList.Count();
        Slot()->BtnClick();
        p.world.RunFor(0.55, kDt);
        EXPECT_EQ(p.cards->cardSlotCard.Get(), drawn);
        // The follow-up draw starts its own movement, so the test waits for the board to settle
        // before it counts.
        ASSERT_TRUE(p.world.RunUntil([&] { return p.Settled(); }, 3, kDt));
        if (left > 0) {
            EXPECT_EQ(p.model->handCardList.Count(), left - 1);
            ASSERT_NE(p.Open(), nullptr);
            EXPECT_NE(p.Open(), drawn);
        } else {
            EXPECT_EQ(p.Open(), nullptr);
        }
        // The flag must drop even when there was nothing to draw, because a raised one refuses
        // further taps.
        EXPECT_FALSE(p.anim->isCardSwaping);
    }
}

// Raises one blocking state at a time by hand, taps, and expects an unchanged slot and waste. The
// cases share one world, so each has to lower its state again before the next.
TEST(CardSlotSwap, ATapIsRefusedWhileSomethingElseMoves) {
    struct Case {
        const char* name;
        void (*set)(PlayWorld&, bool);
    } cases[] = {
        {"stock draw", [](PlayWorld& p, bool on) { p.anim->isFlopingHandCard = on; }},
        {"sweep", [](PlayWorld& p, bool on) { p.anim->isSweepering = on; }},
        {"swap", [](PlayWorld& p, bool on) { p.anim->isCardSwaping = on; }},
        {"undo", [](PlayWorld& p, bool on) { p.cards->isRevoking = on; }},
        {"jump", [](PlayWorld& p, bool on) { p.anim->isJumping = on; }},
        {"waste top moving",
         [](PlayWorld& p, bool on) { p.Open()->cardState = on ? CardState::removing : CardState::none; }},
    };
    PlayWorld p;
    DealWithSlot(p, SlotLevel());
    Card* open = p.Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set(p, true);
        Slot()->BtnClick();
        // Longer than a whole swap, so a tap that was wrongly accepted would have parked the card
        // by now.
        p.world.RunFor(0.6, kDt);
        EXPECT_EQ(p.cards->cardSlotCard.Get(), nullptr);
        EXPECT_EQ(p.Open(), open);
        c.set(p, false);
    }
}

TEST(CardSweeperDrop, TheStockPlaceOnFirstUseAndLater) {
    eng::test::World world;
    struct First {
        int stock, index;
    } first[] = {{1, 0}, {3, 2}, {6, 5}, {12, 5}};
    // A first use takes index 5, or the last index when the stock is shorter: 3 cards give 2,
    // while 6 and 12 both give 5.
    for (const First& c : first) EXPECT_EQ(CardAnimCtrl::SweeperStockIndex(true, c.stock), c.index) << c.stock;
    for (int n : {1, 2, 8, 21}) {
        int lo = 1000, hi = -1;
        for (int seed = 0; seed < 300; ++seed) {
            // Fixed seeds make the 300 draws the same on each run.
            world.Random().Seed(static_cast<uint64_t>(seed));
            const int i = CardAnimCtrl::SweeperStockIndex(false, n);
            lo = std::min(lo, i);
            hi = std::max(hi, i);
        }
        // Later uses fall in the middle part of the stock. For 8 cards the limits are 8 * 0.25 = 2
        // and 7 * 0.75 = 5.25, cut to 5; for 21 they are 5 and 15. With 1 or 2 cards both limits
        // come to 0.
        EXPECT_GE(lo, static_cast<int>(static_cast<float>(n) * 0.25f)) << n;
        EXPECT_LE(hi, std::max(0, static_cast<int>(static_cast<float>(n - 1) * 0.75f))) << n;
        if (n == 1) {
            EXPECT_EQ(hi, 0);
        }
    }
}

TEST(CardSweeperDrop, AFirstUseOnAShortStockLandsAtItsEndAndPlayStarts) {
    for (int stock : {3, 8}) {
        SCOPED_TRACE(stock);
        PlayWorld p;
        p.anim->isFristUseCardSweeper = true;
        p.levels->isUseDaoJu = {true, false, false};
        ASSERT_TRUE(p.Enter(SlotLevel(stock)));
        ASSERT_TRUE(p.world.RunUntil([&] { return p.flow->gameState == GameState::Gaming; }, 12, kDt));
        p.world.RunFor(1, kDt);
        // Placed at min(5, stock), then the first draw took stock card 0.
        const int at = std::min(5, stock) - 1;
        // One card joined and one was drawn, so the count is back at the listed number.
        ASSERT_EQ(p.model->handCardList.Count(), stock);
        EXPECT_EQ(p.model->handCardList[at]->type, CardType::SweeperCard);
        EXPECT_FALSE(p.levels->isUseDaoJu[0]);
        EXPECT_NE(p.model->handCardList[at]->GetGameObject()->Tag(), "DontFixHandCard");
        // Stock cards lie 15 apart to the left: index 2 belongs at -30 and index 4 at -60.
        EXPECT_NEAR(p.model->handCardList[at]->GetTransform()->LocalPosition().x, -15.f * static_cast<float>(at), 1.f);
    }
}

TEST(CardSweeperDrop, LeavingTheLevelMidDropDeletesTheCardAndStartsNoPlay) {
    PlayWorld p;
    p.levels->isUseDaoJu = {true, false, false};
    ASSERT_TRUE(p.Enter(SlotLevel(4)));
    // Waits for the start of the drop: the fifth card has joined the four of the stock, but the
    // booster's flag is still set.
    ASSERT_TRUE(p.world.RunUntil([&] { return p.anim->flipCardCount == 0 && p.levels->isUseDaoJu[0] &&
                                               p.model->handCardList.Count() == 5; }, 10, kDt));
    p.world.RunFor(1, kDt);
    // Clearing this flag a second into the 4 s drop stands for leaving the level. The 4 s run
    // after it outlasts the rest of the drop, so a callback that still fired would be seen.
    PlayPanel::GetInstance()->isActiving = false;
    p.world.RunFor(4, kDt);
    for (const auto& c : p.model->handCardList) EXPECT_NE(c->type, CardType::SweeperCard);
    EXPECT_NE(p.flow->gameState, GameState::Gaming);
}

TEST(CardSweeperTargets, FreeUnlockedVisibleCardsWithAFreePartnerLeftToRightHigherFirst) {
    PlayWorld p;
    // 5 and 6 are tied; 6 lies under 7, so 5 stays. 3 is locked and 4 hidden below.
    p.Deal(LevelJson({{0, -200, 0, CardType::FixedCard, 12, 3},
                      {1, 100, 0, CardType::FixedCard, 12, 1},
                      {2, 100, 100, CardType::FixedCard, 12, 2},
                      {3, 300, 0, CardType::FixedCard, 11, 1},
                      {4, 400, 0, CardType::FixedCard, 11, 2},
                      {5, 500, 0, CardType::FixedCard, 11, 3},
                      {6, 600, 0, CardType::FixedCard, 11, 4, {7}},
                      {7, 600, 60, CardType::FixedCard, 10, 1},
                      {8, 700, 0, CardType::FixedCard, 10, 2}},
                     {{3, 4}, {3, 4}}, 2, {{5, 6}}));
    p.Card(3)->isLock = true;
    p.Card(4)->isHide = true;
    std::vector<int> ids;
    for (const auto& c : CardAnimCtrl::GetCardSweeperCanRemoveList(CardAnimCtrl::SweeperAimList())) ids.push_back(c->ID);
    // Card 0 is leftmost. Cards 1 and 2 share x = 100 and 2 is higher, so it goes first. Card 5
    // drops out with its covered partner 6, which leaves 7 at 600 and 8 at 700.
    EXPECT_EQ(ids, (std::vector<int>{0, 2, 1, 7, 8}));
}

TEST(CardSlotDraw, AfterTheEntranceTheSlotDrawsRightOfTheWastePile) {
    PlayWorld p;
    DealWithSlot(p, SlotLevel());
    p.world.Step();
    const std::string dump = p.world.Render().Dump();
    // Finds the first entry that starts with the prefix and reads the number after "rect=", its
    // left edge; atoi stops at the comma. The -1 for an entry that isn't drawn fails the
    // assertions below, which print the whole dump.
    auto rectX = [&](const std::string& prefix) {
        const size_t at = dump.find(prefix);
        if (at == std::string::npos) return -1;
        const size_t r = dump.find("rect=", at);
        return std::atoi(dump.c_str() + r + 5);
    };
    const int slot = rectX("PlayScreen/PlayPanel/btnList/cardslot SpriteRenderer");
    const int waste = rectX("PlayScreen/PlayPanel/removeField/");
    ASSERT_GT(slot, 0) << dump;
    ASSERT_GT(waste, 0) << dump;
    EXPECT_GT(slot, waste + 140);
    EXPECT_NEAR(PlayPanel::GetInstance()->revokeBtn->GetTransform()->LocalPosition().x, 663.8f, 0.01f);
}
