// The sweep of a drawn sweeper card: when the targets start and score, the
// award speed-up threshold, the chain lock it blows away and the one undo
// that brings everything back, an empty stock, and a level left mid-sweep.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/animation/CardAnimCtrl.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/rules/Lock.h"
#include "game/play/rules/LockCtrl.h"
#include "game/play/rules/StreakBonus.h"
#include "tests/game/play/flow/PlayWorld.h"
#include "tests/game/play/rules/LockLevels.h"

using namespace game;
using flowtest::C;
using flowtest::LevelJson;
using flowtest::PlayWorld;

namespace {

// Follows a sweep from the draw of the sweeper card to its end, in steps of 0.01 s so that gaps of
// 0.1 s can be measured. A test deals a level, puts a sweeper on the stock with PutSweeperOnStock
// and starts it with DrawSweeper, in that order. From then on isSweepering tells whether the sweep
// is running, cardSweeperCanRemoveList holds its targets, and the streak bonus records the hits.
// The later tests end the sweep by undo, with no targets, with no stock left, or by leaving the
// level.
constexpr double kDt = 0.01;

// n free cards in a row, and card 99 under the first.
std::string Row(int n, int stock = 3) {
    std::vector<C> cards;
    for (int i = 0; i < n; ++i)
        cards.push_back({i, -700 + 110 * i, 0, CardType::FixedCard, 1 + i % 12, 1 + i % 4});
    // Card 99 goes in at the front, before the card 0 that lies on it, so a row of n deals n + 1
    // table cards: Row(12) gives 13, of which 12 can be swept at first.
    cards.insert(cards.begin(), C{99, -700, -40, CardType::FixedCard, 13, 2, {0}});
    return LevelJson(cards, std::vector<std::pair<int, int>>(static_cast<size_t>(stock), {13, 4}), stock);
}

// A sweeper card on top of the stock, as its drop leaves it.
Card* PutSweeperOnStock(PlayWorld& p) {
    Card* card = p.model->GenerateHandCard(CardType::SweeperCard, 100, 1, 13, 0);
    eng::Ref<Card> ref(card);
    // Taking the card out and putting it back leaves a single entry at index 0, the end from which
    // DrawSweeper takes it.
    p.model->handCardList.Remove(ref);
    p.model->handCardList.Insert(0, ref);
    card->GetTransform()->SetLocalPosition({0, 0, 0});
    card->SetFaceUp(0);
    p.model->ShowCardUI(*card);
    return card;
}

// Draws the sweeper card and runs until its sweep starts; returns false when it never does.
bool DrawSweeper(PlayWorld& p) {
    p.cards->RemoveCard(p.model->handCardList[0].Get(), false);
    return p.world.RunUntil([&] { return p.anim->isSweepering; }, 2, kDt);
}

// Called after the world exists and before the deal, so these values are in place when the level
// starts.
void Prepare() {
    LevelDate::GetInstance()->levelStarMark[0] = 1;  // the undo button shows
    PlayerInfo::GetInstance()->revokeCount = 5;
    PlayerInfo::GetInstance()->money = 100000;
}

}  // namespace

TEST(Sweep, TwelveTargetsStartAndScoreOnTimeAndOneUndoBringsThemBack) {
    PlayWorld p;
    Prepare();
    p.Deal(Row(12));
    PutSweeperOnStock(p);
    ASSERT_TRUE(DrawSweeper(p));
    StreakBonus* streak = p.levels->streakBonus.Get();
    ASSERT_NE(streak, nullptr);
    ASSERT_EQ(p.anim->cardSweeperCanRemoveList.Count(), 12);
    // -1 means not started yet, so only the first frame in which a card has moved to the waste
    // field is recorded.
    std::vector<double> started(12, -1);
    std::vector<double> hits;
    std::vector<int> hitIndex;
    size_t marks = streak->mark.size();
    eng::Transform* waste = PlayPanel::GetInstance()->removeField->GetTransform();
    double t = 0;
    while (p.anim->isSweepering && t < 10) {
        p.world.Step(kDt);
        t += kDt;
        for (int k = 0; k < 12; ++k)
            if (started[k] < 0 && p.anim->cardSweeperCanRemoveList[k]->GetTransform()->Parent() == waste) started[k] = t;
        if (streak->mark.size() > marks) {
            hits.push_back(t);
            // The index is read right after the hit: 0 means that this hit completed an award and
            // the count began again.
            hitIndex.push_back(streak->currentHitsIndex);
        }
        // Updated every frame and not just on a hit, so that if the marks are emptied after an
        // award, the next hit still counts as growth.
        marks = streak->mark.size();
    }
    ASSERT_FALSE(p.anim->isSweepering);
    // The first seven 0.1 s apart from 0.2 s, the other five together at 0.85 s.
    for (int k = 0; k < 12; ++k) EXPECT_NEAR(started[k], k < 7 ? 0.2 + 0.1 * k : 0.85, 0.025) << k;
    // A hit that completes an award pauses 0.6 s, any other 0.1 s.
    // (The first hit comes in the frame the sweep starts.)
    ASSERT_GE(hits.size(), 11u);
    for (size_t i = 0; i + 1 < hits.size(); ++i)
        EXPECT_NEAR(hits[i + 1] - hits[i], hitIndex[i] == 0 ? 0.6 : 0.1, 0.025) << i;
    // Swept: on the waste list, tagged, and the card under the first is free.
    for (const auto& c : p.anim->cardSweeperCanRemoveList) {
        EXPECT_TRUE(p.model->removeCard.Contains(c));
        EXPECT_EQ(c->GetGameObject()->Tag(), "SweeperRemoveCard");
        EXPECT_EQ(c->tokenFactor, TokenFactor::Waste);
    }
    ASSERT_EQ(p.model->tableCard.Count(), 1);
    EXPECT_EQ(p.model->tableCard[0]->tokenFactor, TokenFactor::Free);

    ASSERT_TRUE(p.world.RunUntil([&] { return p.Settled(); }, 3, kDt));
    // The undo is clicked only after the table has settled and a further 0.6 s has passed, so it
    // does not meet cards still moving.
    p.world.RunFor(0.6, kDt);
    ASSERT_TRUE(PlayPanel::GetInstance()->RevokeBtnClick());
    ASSERT_TRUE(p.world.RunUntil([&] { return p.Settled() && !p.cards->isRevoking; }, 5, kDt));
    // The twelve swept cards and card 99 are all back after a single click.
    EXPECT_EQ(p.model->tableCard.Count(), 13);
}

TEST(Sweep, TheAwardSpeedUpStartsAtHitsumPlusFourForCoins) {
    // With HITSUM at 4 the threshold is 4 + 4 = 8 targets, so 7 lies just below it and 8 exactly
    // on it.
    for (int n : {7, 8}) {
        SCOPED_TRACE(n);
        PlayWorld p;
        p.Deal(Row(n));
        StreakBonus* streak = p.levels->streakBonus.Get();
        streak->HITSUM = 4;
        streak->nextAwardType = AwardType::Money;
        PutSweeperOnStock(p);
        ASSERT_TRUE(DrawSweeper(p));
        // A short run only: the flag has to be read early, because it is cleared again when the
        // sweep ends.
        p.world.RunFor(0.05, kDt);
        EXPECT_EQ(streak->sweeperComboSpeedUp, n >= 8);
        ASSERT_TRUE(p.world.RunUntil([&] { return !p.anim->isSweepering; }, 10, kDt));
        EXPECT_FALSE(streak->sweeperComboSpeedUp);
    }
}

TEST(Sweep, WithNoTargetItEndsAfter3Point5sBlowingTheLockAwayAndTheUndoBringsBackCardsAndLock) {
    const int Fixed = CardType::FixedCard;
    struct Case {
        const char* name;
        bool target;
    } cases[] = {{"nothing to take", false}, {"one free card beside the lock", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayWorld p;
        Prepare();
        std::vector<locktest::List> lists = {{{{0, -340, 0, Fixed, 5, 1}, {1, -500, 0, Fixed, 6, 4}}, {{1, 0}}}};
        lists.push_back({{{10, 200, 0, Fixed, 11, 2}}});
        p.Deal(locktest::Level(lists, {{4, 2}, {10, 1}, {8, 3}}, 4));
        EXPECT_TRUE(p.Card(10)->isLock);  // behind the lock
        // Locking both front cards by hand leaves the sweep nothing to take, while the big lock
        // itself is unchanged.
        if (!c.target) p.Card(0)->isLock = p.Card(1)->isLock = true;
        eng::Ref<Lock> lock = LockCtrl::GetInstance()->currentBigLock;
        ASSERT_TRUE(lock);
        PutSweeperOnStock(p);
        ASSERT_TRUE(DrawSweeper(p));
        EXPECT_EQ(p.anim->cardSweeperCanRemoveList.Count(), c.target ? 2 : 0);
        double t = 0;
        while (p.anim->isSweepering && t < 8) {
            p.world.Step(kDt);
            t += kDt;
        }
        // The length is the same with two targets as with none.
        EXPECT_NEAR(t, 3.5, 0.03);
        EXPECT_TRUE(lock->isSwiperRemove);
        EXPECT_TRUE(lock->isComplete);
        EXPECT_FALSE(p.Card(10)->isLock);
        if (!c.target) continue;
        ASSERT_TRUE(p.world.RunUntil([&] { return p.Settled(); }, 3, kDt));
        p.world.RunFor(0.6, kDt);
        ASSERT_TRUE(PlayPanel::GetInstance()->RevokeBtnClick());
        ASSERT_TRUE(p.world.RunUntil([&] { return p.Settled() && !p.cards->isRevoking; }, 5, kDt));
        // The lock gets another 1.2 s to return after the cards have settled.
        p.world.RunFor(1.2, kDt);
        EXPECT_TRUE(p.model->tableCard.Contains(eng::Ref<Card>(p.Card(0))));
        EXPECT_TRUE(p.model->tableCard.Contains(eng::Ref<Card>(p.Card(1))));
        // The very same lock object must be current again, not a new one in its place.
        EXPECT_EQ(LockCtrl::GetInstance()->currentBigLock.Get(), lock.Get());
        EXPECT_FALSE(lock->isSwiperRemove);
        EXPECT_FALSE(lock->isComplete);
        EXPECT_TRUE(p.Card(10)->isLock);
    }
}

TEST(Sweep, AnEmptyStockGivesNoDrawAndNoError) {
    PlayWorld p;
    // The single stock card becomes the opening card, so the hand list is empty once the level is
    // dealt.
    p.Deal(Row(3, 1));
    ASSERT_TRUE(p.model->handCardList.Empty());
    Card* open = p.Open();
    PutSweeperOnStock(p);
    // Emptied after the setup, so only what the draw and the sweep log is examined.
    eng::Log::ClearCaptured();
    ASSERT_TRUE(DrawSweeper(p));
    ASSERT_TRUE(p.world.RunUntil([&] { return !p.anim->isSweepering; }, 10, kDt));
    for (const auto& line : eng::Log::Captured()) EXPECT_NE(line.level, eng::LogLevel::Error) << line.text;
    EXPECT_TRUE(p.model->handCardList.Empty());
    EXPECT_EQ(p.Open(), open);
}

TEST(Sweep, LeavingMidSweepStopsItQuietlyAndTheNextLevelDeals) {
    PlayWorld p;
    p.Deal(Row(12));
    PutSweeperOnStock(p);
    ASSERT_TRUE(DrawSweeper(p));
    // By now all twelve cards have started, but twelve hits at least 0.1 s apart need 1.1 s or
    // more, so scoring is still under way.
    p.world.RunFor(1, kDt);
    PlayPanel::GetInstance()->PLAY_PANEL_ACTIVE(false);
    StreakBonus* streak = p.levels->streakBonus.Get();
    const int coins = PlayerInfo::GetInstance()->Money();
    // The streak bonus may already be gone after leaving, so it is read only if it exists.
    const size_t marks = streak ? streak->mark.size() : 0;
    const int hits = streak ? streak->currentHitsIndex : 0;
    eng::Log::ClearCaptured();
    // Long enough for leftover steps of the sweep to fire; none of them may add coins or hits.
    p.world.RunFor(5, kDt);
    for (const auto& line : eng::Log::Captured()) EXPECT_NE(line.level, eng::LogLevel::Error) << line.text;
    EXPECT_EQ(PlayerInfo::GetInstance()->Money(), coins);
    if (streak) {
        EXPECT_EQ(streak->mark.size(), marks);
        EXPECT_EQ(streak->currentHitsIndex, hits);
    }
    p.Deal(Row(4));
    EXPECT_FALSE(p.anim->isSweepering);
    // Four cards in the row plus card 99. The waste list holds just the opening card, so nothing
    // from the abandoned sweep is left in it.
    EXPECT_EQ(p.model->tableCard.Count(), 5);
    EXPECT_EQ(p.model->removeCard.Count(), 1);
}
