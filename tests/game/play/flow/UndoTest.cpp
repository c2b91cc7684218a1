// Undo: round trips of each move kind through the undo button, the gates,
// the history cut, the price table and the faults the undo must not make.
#include <algorithm>
#include <map>

#include <gtest/gtest.h>

#include "PlayWorld.h"
#include "game/core/data/PlayerInfo.h"
#include "game/play/board/CardPool.h"
#include "game/play/rules/BallBasket.h"
#include "game/play/rules/CordLock.h"
#include "game/play/rules/Rope.h"
#include "game/play/rules/StreakBonus.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MyUIManager.h"
#include "game/ui/PanelState.h"

using namespace game;
using flowtest::C;
using flowtest::LevelJson;
using flowtest::PlayWorld;

namespace {

// The model as the undo must restore it.
struct Snapshot {
    struct CardState {
        int token, face, rank, suit, listID, x, y;
        // Ids of the cards lying over this one, sorted by Take, so two snapshots differ only when
        // the set differs.
        std::vector<int> up;
        bool operator==(const CardState&) const = default;
    };
    // Keyed by card id, so Describe prints cards in the same order however fieldCard is arranged.
    std::map<int, CardState> cards;
    std::vector<int> stock, waste, table;
    // Stays -1 while no card is open.
    int open = -1;
    bool operator==(const Snapshot&) const = default;
};

// Keeps the list's order and writes an empty ref as -1, so a hole left in a list shows up as a
// difference instead of being skipped.
std::vector<int> Ids(const CardList& list) {
    std::vector<int> out;
    for (const auto& c : list) out.push_back(c ? c->ID : -1);
    return out;
}

std::string Join(const std::vector<int>& v) {
    std::string out;
    for (int i : v) out += std::to_string(i) + ",";
    return out;
}

// Readable, so that a failing round trip shows what differs.
std::string Describe(const Snapshot& s) {
    std::string out;
    for (const auto& [id, c] : s.cards)
        out += "card " + std::to_string(id) + " at " + std::to_string(c.token) + " face " + std::to_string(c.face) +
               " " + std::to_string(c.rank) + "/" + std::to_string(c.suit) + " list " + std::to_string(c.listID) +
               " (" + std::to_string(c.x) + "," + std::to_string(c.y) + ") under " + Join(c.up) + "\n";
    return out + "stock " + Join(s.stock) + " waste " + Join(s.waste) + " table " + Join(s.table) + " open " +
           std::to_string(s.open);
}

// Flattens the live model into plain numbers, so the result stays valid after cards move or are
// destroyed. Stock and waste keep their order because order matters there; the table and the
// covering lists are sorted and compared as sets.
Snapshot Take(PlayWorld& p) {
    Snapshot s;
    for (const auto& c : p.model->fieldCard) {
        if (!c) continue;
        std::vector<int> up = Ids(c->upCardList);
        std::sort(up.begin(), up.end());
        // The open card is compared on its own; the waste codes below it count alike.
        const int token = c->tokenFactor == TokenFactor::OpenCard ? TokenFactor::Waste : c->tokenFactor;
        s.cards[c->ID] = {token, c->faceUp, c->rank, c->suit, c->listID, c->x, c->y, up};
    }
    s.stock = Ids(p.model->handCardList);
    s.waste = Ids(p.model->removeCard);
    s.table = Ids(p.model->tableCard);
    std::sort(s.table.begin(), s.table.end());
    s.open = p.Open() ? p.Open()->ID : -1;
    return s;
}

// Gives stored undos and plenty of coins, so a test that only cares about restoring the board is
// not stopped by the price. The gate test sets revokeCount back to 0 afterwards.
void Prepare() {
    // The undo button shows once level 1 has stars.
    LevelDate::GetInstance()->levelStarMark[0] = 1;
    PlayerInfo::GetInstance()->revokeCount = 5;
    PlayerInfo::GetInstance()->money = 100000;
}

// Taps undo once the button has faded in, then lets everything land.
void Undo(PlayWorld& p) {
    // The ASSERT macros need a function returning void, and a failure leaves only this helper: the
    // caller still goes on to its own comparison.
    ASSERT_TRUE(p.world.RunUntil([] { return PlayPanel::GetInstance()->revokeBtnAlpha == 1.f; }, 2));
    ASSERT_TRUE(PlayPanel::GetInstance()->RevokeBtnClick());
    // Both conditions are needed. A table card's return is tracked by isRevoking, while a drawn
    // card goes back without setting that flag.
    ASSERT_TRUE(p.world.RunUntil([&] { return p.Settled() && !p.cards->isRevoking; }, 5));
    p.world.RunFor(0.7);
}

// Edits the level text in place, turning an empty ball basket into one holding a single card of
// rank 4. Both searched pieces must occur exactly as spelled here, since std::string::replace
// throws out_of_range when find returns npos.
std::string WithBalls(std::string json) {
    const std::string from = "\"ballCardCount\":0";
    json.replace(json.find(from), from.size(), "\"ballCardCount\":1");
    const std::string list = "\"BallCardList\":[]";
    json.replace(json.find(list), list.size(), "\"BallCardList\":[{\"rank\":4,\"suit\":2}]");
    return json;
}

}  // namespace

TEST(Undo, EachMoveKindRoundTripsThroughTheUndoButton) {
    // In each level the first stock entry, rank 3, becomes the open card at the deal. The cards
    // tapped on the table or in the basket have rank 4, so they can be played on it; the draw case
    // offers only a 9 and taps the stock.
    struct Case {
        const char* name;
        std::string level;
        // The value 100 picks the first card of the ball basket.
        int tap;  // card id, or -1 for the stock
    } cases[] = {
        {"draw", LevelJson({{0, 0, 0, CardType::FixedCard, 9, 1}}, {{3, 4}, {7, 4}}, 2), -1},
        {"uncovering play",
         LevelJson({{0, 0, 0, CardType::FixedCard, 5, 1, {1}}, {1, 0, 60, CardType::FixedCard, 4, 2},
                    {2, 400, 0, CardType::FixedCard, 11, 3}},
                   {{3, 4}, {7, 4}}, 2),
         1},
        {"ball card", WithBalls(LevelJson({{0, 0, 0, CardType::FixedCard, 2, 1}}, {{3, 4}, {7, 4}}, 2)), 100},
        {"tied pair",
         LevelJson({{0, -200, 0, CardType::FixedCard, 4, 2}, {1, 200, 0, CardType::FixedCard, 10, 1},
                    {2, 0, 300, CardType::FixedCard, 12, 3}},
                   {{3, 4}, {7, 4}}, 2, {{0, 1}}),
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayWorld p;
        Prepare();
        LevelDate::GetInstance()->firstTry = true;
        p.Deal(c.level);
        const Snapshot before = Take(p);
        Card* tapped = nullptr;
        if (c.tap == -1) tapped = p.model->handCardList[0].Get();
        else if (c.tap == 100) tapped = InterfaceCtrl::GetInstance()->ballBasket->cards[0].Get();
        else tapped = p.Card(c.tap);
        ASSERT_NE(tapped, nullptr);
        // The id is kept because the later checks look the card up again in the stock or the
        // basket.
        const int id = tapped->ID;
        p.TapAndSettle(tapped);
        // Proves the tap changed the model; otherwise the comparison after the undo would pass
        // without testing anything.
        ASSERT_NE(Describe(Take(p)), Describe(before));
        Undo(p);
        // Compares the texts rather than the structs, so a failure prints the differing cards.
        EXPECT_EQ(Describe(Take(p)), Describe(before));
        // The deal itself leaves one record and each move adds to it, so a full undo ends at 1,
        // not 0. For the tied pair this also shows that the records of both cards were taken.
        EXPECT_EQ(p.model->revokeCardStack.Count(), 1);
        // A pairing flag left set would block the next press, as the gate test below shows.
        EXPECT_FALSE(p.anim->isPairing);
        if (c.tap == -1) {  // back at the front, face down; the next draw takes it again
            EXPECT_EQ(p.model->handCardList[0]->ID, id);
            EXPECT_EQ(p.model->handCardList[0]->faceUp, 0);
            p.TapAndSettle(p.model->handCardList[0].Get());
            EXPECT_EQ(p.Open()->ID, id);
        }
        if (c.tap == 100) {
            // Snapshot does not read the basket, so the ball card's return is checked here.
            EXPECT_EQ(InterfaceCtrl::GetInstance()->ballBasket->cards[0]->ID, id);
        }
        // Back at the floor the button fades out.
        p.world.RunFor(0.6);
        // The draw case has just drawn again, so it has a move to undo and its button is left out
        // of this check.
        if (c.tap != -1) {
            EXPECT_FALSE(PlayPanel::GetInstance()->revokeBtn->ActiveSelf());
        }
    }
}

TEST(Undo, AFreedAddNCardIsTakenBackWithThePlayAndItsDealtCardsAreDeleted) {
    // Two stock sizes, because the dealt cards join whatever stock is left: 3 becomes 8 and 6
    // becomes 11.
    for (int stockLeft : {3, 6}) {
        SCOPED_TRACE(stockLeft);
        PlayWorld p;
        Prepare();
        // One entry more than stockLeft, since the deal opens the first. For 3 that is four
        // entries: the rank 3 card opens and three 7s remain.
        std::vector<std::pair<int, int>> stock(static_cast<size_t>(stockLeft + 1), {7, 4});
        stock[0] = {3, 4};
        // Card 0, an add-N card of rank 5, lies under card 1.
        p.Deal(LevelJson({{0, 0, 0, CardType::AddNCard, 5, 0, {1}}, {1, 0, 60, CardType::FixedCard, 4, 2},
                          {2, 400, 0, CardType::FixedCard, 11, 3}},
                         stock, stockLeft + 1));
        const Snapshot before = Take(p);
        const int pool = p.model->cardPool->current_Card_Count;
        // Playing the 4 on the open 3 uncovers card 0, whose rank 5 puts five cards into the stock
        // without a further tap.
        p.TapAndSettle(p.Card(1));
        ASSERT_EQ(p.model->handCardList.Count(), stockLeft + 5);
        // One press undoes both records.
        Undo(p);
        EXPECT_EQ(Describe(Take(p)), Describe(before));
        // The snapshot sees only cards in the model's lists; the pool's count shows that the five
        // dealt cards gave back what they took.
        EXPECT_EQ(p.model->cardPool->current_Card_Count, pool);
        for (const auto& c : p.model->fieldCard) EXPECT_NE(c->GetGameObject()->Tag(), "DontFixHandCard");
    }
}

TEST(Undo, NoUndoAndNothingPaidUnderABlockingAnimationOrOutsidePlay) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing. Each one raises
        // a single blocker after a valid play, so that blocker alone explains the refusal.
        void (*set)(PlayWorld&);
    } cases[] = {
        {"jump", [](PlayWorld& p) { p.anim->isJumping = true; }},
        {"pair", [](PlayWorld& p) { p.anim->isPairing = true; }},
        {"add-N deal", [](PlayWorld& p) { p.anim->isAddCardTweening = true; }},
        {"added cards", [](PlayWorld& p) { p.anim->isAddCarding = true; }},
        {"sweeper", [](PlayWorld& p) { p.anim->isSweepering = true; }},
        {"paint", [](PlayWorld& p) { p.anim->isPainting = true; }},
        {"award", [](PlayWorld& p) { p.anim->isAwardCarding = true; }},
        {"board scroll", [](PlayWorld&) { InterfaceCtrl::GetInstance()->isPanelMoving = true; }},
        {"win count", [](PlayWorld& p) { p.flow->gameState = GameState::Account; }},
        {"other panel", [](PlayWorld&) { MyUIManager::GetInstance()->panelState = static_cast<int>(PanelState::setPanel); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayWorld p;
        Prepare();
        // With no stored undo the press would have to be paid in coins, which gives the money
        // check below its meaning.
        PlayerInfo::GetInstance()->revokeCount = 0;
        // At this ticket the first undo costs 100, far below the 100000 coins from Prepare, so the
        // refusal cannot come from a lack of money.
        p.levels->streakBonus->ticket = 1000;
        p.Deal(LevelJson({{0, 0, 0, CardType::FixedCard, 4, 2}, {1, 400, 0, CardType::FixedCard, 11, 3}},
                         {{3, 4}, {7, 4}}, 2));
        p.TapAndSettle(p.Card(0));
        ASSERT_TRUE(p.world.RunUntil([] { return PlayPanel::GetInstance()->revokeBtnAlpha == 1.f; }, 2));
        c.set(p);
        // Read right before the press, so nothing the play did to the purse is counted.
        const int coins = PlayerInfo::GetInstance()->Money();
        EXPECT_FALSE(PlayPanel::GetInstance()->RevokeBtnClick());
        EXPECT_EQ(PlayerInfo::GetInstance()->Money(), coins);
        // The deal's record and the one of card 0 are both still there.
        EXPECT_EQ(p.model->revokeCardStack.Count(), 2);
        InterfaceCtrl::GetInstance()->isPanelMoving = false;
    }
}

TEST(Undo, ATableCardsReturnHoldsTapsAndADrawnCardsReturnDoesNot) {
    PlayWorld p;
    Prepare();
    p.Deal(LevelJson({{0, 0, 0, CardType::FixedCard, 4, 2}, {1, 400, 0, CardType::FixedCard, 11, 3}},
                     {{3, 4}, {7, 4}, {8, 1}}, 3));
    p.TapAndSettle(p.Card(0));
    ASSERT_TRUE(p.world.RunUntil([] { return PlayPanel::GetInstance()->revokeBtnAlpha == 1.f; }, 2));
    ASSERT_TRUE(PlayPanel::GetInstance()->RevokeBtnClick());
    // Set within the press itself, before any frame runs, so no tap can slip in ahead of the
    // return.
    EXPECT_TRUE(p.cards->isRevoking);
    p.world.RunFor(0.25);
    // Midway the card is between the waste and its slot, on the board above the HUD.
    Card* back = p.Card(0);
    const float x = back->GetTransform()->Position().x;
    // The card's parent is its slot. The lower bound allows 0.01 for rounding; the upper one is
    // strict, so the card must have left the waste by now.
    EXPECT_GT(x, p.Card(0)->GetTransform()->Parent()->Position().x - 0.01f);
    EXPECT_LT(x, PlayPanel::GetInstance()->removeField->GetTransform()->Position().x);
    EXPECT_EQ(InterfaceCtrl::GetInstance()->board->GetTransform()->SiblingIndex(),
              InterfaceCtrl::GetInstance()->board->GetTransform()->Parent()->ChildCount() - 1);
    // The stock card could be drawn at any other time; only the running return makes this call
    // fail.
    EXPECT_FALSE(p.cards->RemoveCard(p.model->handCardList[0].Get(), false));
    ASSERT_TRUE(p.world.RunUntil([&] { return !p.cards->isRevoking; }, 2));

    // Long enough for the button to fade out at the floor of the history, so the next wait for
    // full alpha belongs to the new draw.
    p.world.RunFor(0.6);
    p.TapAndSettle(p.model->handCardList[0].Get());
    ASSERT_TRUE(p.world.RunUntil([] { return PlayPanel::GetInstance()->revokeBtnAlpha == 1.f; }, 2));
    ASSERT_TRUE(PlayPanel::GetInstance()->RevokeBtnClick());
    EXPECT_FALSE(p.cards->isRevoking);
}

TEST(Undo, TheHistoryCutKeepsTheLastThreeWasteCardsAndCleansTheListsLater) {
    PlayWorld p;
    Prepare();
    p.Deal(LevelJson({{0, 0, 0, CardType::FixedCard, 4, 2}, {1, 100, 0, CardType::FixedCard, 5, 1},
                      {2, 200, 0, CardType::FixedCard, 6, 2}, {3, 300, 0, CardType::FixedCard, 7, 1},
                      {4, 500, 0, CardType::FixedCard, 12, 1}},
                     {{3, 4}}, 1));
    // The ranks 4, 5, 6, 7 climb from the open 3, so each tap is a legal play. Card 4, a 12, stays
    // behind and keeps the table from emptying.
    for (int id : {0, 1, 2, 3}) p.TapAndSettle(p.Card(id));
    // The opening card plus four plays.
    ASSERT_EQ(p.model->removeCard.Count(), 5);
    // Refs rather than raw pointers: they turn false once their card is destroyed, which is what
    // the checks after the step read.
    eng::Ref<Card> first = p.model->removeCard[0], second = p.model->removeCard[1], third = p.model->removeCard[2];
    p.model->ClearRemoveCard();
    p.world.Step();
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    // The third card leaves the list but its object lives on: of five cards two are destroyed,
    // while the list shrinks to the last one.
    EXPECT_TRUE(third);
    ASSERT_EQ(p.model->removeCard.Count(), 1);
    EXPECT_EQ(p.model->removeCard[0]->ID, 3);
    // The history shrinks with the waste to a single record, the same floor as after a deal, so no
    // undo is offered.
    ASSERT_EQ(p.model->revokeCardStack.Count(), 1);
    EXPECT_EQ(p.model->revokeCardStack[0].ID, 3);
    EXPECT_FALSE(PlayPanel::GetInstance()->isCanRevoke);
    // The board's lists may hold empty refs right after the cut; they are dropped a little later,
    // hence the wait.
    p.world.RunFor(0.15);
    for (auto* list : p.model->board)
        for (const auto& c : *list) EXPECT_TRUE(c);

    // With the sweeper's list pending the whole waste stays.
    p.anim->cardSweeperCanRemoveList.Add(p.Card(4));
    const int waste = p.model->removeCard.Count();
    p.model->ClearRemoveCard();
    EXPECT_EQ(p.model->removeCard.Count(), waste);
    p.anim->cardSweeperCanRemoveList.Clear();
}

TEST(Undo, NestedUndosOverAnEmptyHistoryEndQuietlyAndTheSweptWasteWalkStopsAtItsFirstCard) {
    PlayWorld p;
    Prepare();
    p.Deal(LevelJson({{0, 0, 0, CardType::FixedCard, 4, 2}, {1, 100, 0, CardType::FixedCard, 5, 1},
                      {2, 500, 0, CardType::FixedCard, 12, 1}},
                     {{3, 4}}, 1));
    // Removes even the record the deal left, so the call below meets a truly empty history and
    // must leave the open card alone.
    p.model->revokeCardStack.Clear();
    p.cards->RevokeCard(true);
    EXPECT_EQ(p.Open()->rank, 3);

    // A waste of the sweeper card and two swept cards.
    p.TapAndSettle(p.Card(0));
    p.TapAndSettle(p.Card(1));
    p.model->removeCard[0]->type = CardType::SweeperCard;
    p.model->removeCard[1]->GetGameObject()->SetTag("SweeperRemoveCard");
    p.model->removeCard[2]->GetGameObject()->SetTag("SweeperRemoveCard");
    // Taken as a base because the counter is compared by its growth.
    const int undos = PlayerInfo::GetInstance()->levelFlurry.Undo;
    p.cards->RevokeCard(true);
    ASSERT_NE(p.Open(), nullptr);
    // One call takes back both plays: the swept tag makes the walk go on, and it ends at the first
    // waste card, which stays open.
    EXPECT_EQ(PlayerInfo::GetInstance()->levelFlurry.Undo, undos + 2);
}

TEST(Undo, AWildSentToTheButtonTakesOneStoredWildBackButNeverBelowZero) {
    for (int stored : {2, 0}) {
        PlayWorld p;
        Prepare();
        p.Deal(LevelJson({{0, 0, 0, CardType::FixedCard, 4, 2}, {1, 500, 0, CardType::FixedCard, 12, 1}},
                         {{3, 4}}, 1));
        p.TapAndSettle(p.Card(0));
        p.Card(0)->GetGameObject()->SetTag("DoubleRandomWildCard");
        PlayerInfo::GetInstance()->wildCardCount = stored;
        p.cards->RevokeCard(true);
        // With 2 stored, 1 remains; with 0 the result is held at 0 instead of -1.
        EXPECT_EQ(PlayerInfo::GetInstance()->WildCardCount(), std::max(0, stored - 1));
    }
}

TEST(UndoPrice, TicketsGiveThreeRisingPricesAndStoredUndosCostNoCoins) {
    struct Case {
        double ticket;
        // The figures equal 10, 20 and 30 percent of the ticket, rounded down to a multiple of 50:
        // 2900 gives 290, 580 and 870, hence 250, 550 and 850. A fourth undo costs the same as the
        // third.
        int prices[4];
    } cases[] = {{1000, {100, 200, 300, 300}},
                 {2200, {200, 400, 650, 650}},
                 {2700, {250, 500, 800, 800}},
                 {2900, {250, 550, 850, 850}}};
    PlayWorld p;
    PlayerInfo* player = PlayerInfo::GetInstance();
    for (const Case& c : cases) {
        StreakBonus& streakBonus = *p.levels->streakBonus;
        // The price step depends on this count, so each ticket has to start again from 0.
        streakBonus.revokeTimes = 0;
        streakBonus.ticket = c.ticket;
        player->revokeCount = 0;
        player->money = 10000;
        int paid = 0;
        for (int k = 0; k < 4; ++k) {
            // The price is judged before it is handled, because the handling call takes no price
            // of its own.
            EXPECT_EQ(streakBonus.RevokePriceJudge(), c.prices[k]) << c.ticket << " undo " << k;
            streakBonus.RevokePriceHandle();
            paid += c.prices[k];
            // Checked after every payment. For ticket 1000 the purse goes 9900, 9700, 9400, 9100.
            EXPECT_EQ(player->Money(), 10000 - paid);
        }
    }
    StreakBonus& streakBonus = *p.levels->streakBonus;
    streakBonus.revokeTimes = 0;
    streakBonus.ticket = 1000;
    player->revokeCount = 2;
    player->money = 500;
    streakBonus.RevokePriceJudge();
    streakBonus.RevokePriceHandle();
    EXPECT_EQ(player->RevokeCount(), 1);
    EXPECT_EQ(player->Money(), 500);
    // An undo from the store does not advance the price step, so the next paid one still costs the
    // lowest price.
    EXPECT_EQ(streakBonus.revokeTimes, 0);
}

TEST(Undo, ATiedPartnerComesBackOneFrameLaterAndItsRopeStopsAfterBothRest) {
    PlayWorld p;
    Prepare();
    p.Deal(LevelJson({{0, -200, 0, CardType::FixedCard, 4, 2}, {1, 200, 0, CardType::FixedCard, 10, 1},
                      {2, 0, 300, CardType::FixedCard, 12, 3}},
                     {{3, 4}, {7, 4}}, 2, {{0, 1}}));
    p.TapAndSettle(p.Card(0));
    // The partner must have left the table with the tapped card, or its return would prove
    // nothing.
    ASSERT_FALSE(p.model->tableCard.Contains(eng::Ref<Card>(p.Card(1))));
    ASSERT_TRUE(p.world.RunUntil([] { return PlayPanel::GetInstance()->revokeBtnAlpha == 1.f; }, 2));
    ASSERT_TRUE(PlayPanel::GetInstance()->RevokeBtnClick());
    // The partner's record was pushed last: it returns first, the other card a frame later.
    const int firstBack = p.model->tableCard.Contains(eng::Ref<Card>(p.Card(1))) ? 1 : 0;
    // Card 2, which never left, and the first of the pair.
    EXPECT_EQ(p.model->tableCard.Count(), 2);
    // Stays set while the second card is still due, which bridges the frame between the two
    // returns.
    EXPECT_TRUE(p.anim->isPairing);
    Rope* rope = p.Card(0)->cordLock->rope.Get();
    ASSERT_NE(rope, nullptr);
    EXPECT_TRUE(rope->UpdateAni);
    p.world.Step();
    p.world.Step();
    EXPECT_TRUE(p.model->tableCard.Contains(eng::Ref<Card>(p.Card(1 - firstBack))));
    EXPECT_FALSE(p.anim->isPairing);
    ASSERT_TRUE(p.world.RunUntil([&] { return p.Settled() && !p.cards->isRevoking; }, 3));
    p.world.Step();
    p.world.Step();
    // The rope has to keep updating while either end moves; it may stop only after both cards have
    // landed.
    EXPECT_FALSE(rope->UpdateAni);
}
