// Chain locks and suit locks, played through taps on inline level files: which
// small lock a card cuts, the cut's second, completion and its undo, the lock
// loss, the layout of the closed small locks and the chain's ends.
#include <gtest/gtest.h>

#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/data/PlayerInfo.h"
#include "game/play/rules/CordLock.h"
#include "game/play/rules/Lock.h"
#include "game/play/rules/LockCtrl.h"
#include "game/play/rules/LockSuits.h"
#include "game/play/rules/Rope.h"
#include "game/ui/LockLosePanel.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MyUIManager.h"
#include "tests/game/play/rules/LockLevels.h"

using namespace game;
using flowtest::C;
using flowtest::PlayWorld;

using locktest::List;

namespace {

// Plain numbers for the level tables; the first test casts them to LockType, so their values must
// agree with that enum.
constexpr int Suit = 0, Rank = 1, Colour = 2;
constexpr int Fixed = CardType::FixedCard;

// These helpers look the lock up again on each call, so they follow the current deal. They
// dereference without a check, so the index must name a lock that the level has.
LockCtrl& Locks() { return *LockCtrl::GetInstance(); }
Lock& LockAt(int i) { return *Locks().bigLocks[i]; }
SmallLock& Small(int lock, int i) { return *LockAt(lock).smallLocks[i]; }
bool LockLost() { return MyUIManager::GetInstance()->lockLosePanel()->isActiving; }

void Prepare() {
    LevelDate::GetInstance()->levelStarMark[0] = 1;  // the undo button shows
    PlayerInfo::GetInstance()->revokeCount = 5;
    PlayerInfo::GetInstance()->money = 100000;
}

// The ASSERT lines leave this helper alone when they fail, not the test that called it; the test
// goes on and its later checks then fail as well.
void Undo(PlayWorld& p) {
    ASSERT_TRUE(p.world.RunUntil([] { return PlayPanel::GetInstance()->revokeBtnAlpha == 1.f; }, 2));
    ASSERT_TRUE(PlayPanel::GetInstance()->RevokeBtnClick());
    ASSERT_TRUE(p.world.RunUntil([&] { return p.Settled() && !p.cards->isRevoking; }, 5));
    // The cards are settled by now, but the lock's parts may still be moving or fading. The extra
    // time lets callers read positions and alphas at rest.
    p.world.RunFor(1.2);
}

// Two lists, the first closed by a suit-1 and a suit-4 small lock; the open card is 4 of suit 2.
std::string TwoLocks(bool spare = true) {
    // Card 1 lies left of card 0, off the path card 0 flies.
    std::vector<C> first = {{0, -340, 0, Fixed, 5, 1}, {1, -500, 0, Fixed, 6, 4}};
    // The queen fits neither small lock and plays on neither the 5 nor the 6, so it keeps list 0
    // from running out. Without it the two cutting cards are the whole list.
    if (spare) first.push_back({2, -180, 0, Fixed, 12, 2});
    // From the open 4, the 5 of suit 1 opens the first small lock, and the 6 of suit 4, played on
    // that 5, opens the second. List 1 has no lock of its own but waits behind this one.
    return locktest::Level({{first, {{1, Suit}, {4, Suit}}}, {{{10, -80, 0, Fixed, 11, 2}, {11, 80, 0, Fixed, 2, 3}}}},
                 {{4, 2}, {10, 1}, {8, 3}, {3, 3}}, 6);
}

}  // namespace

// Each row pairs a small lock with a card. A colour lock of point 2 takes suits 2 and 4, and rank
// 1301 opens both a 13 lock and a 1 lock. A small lock that is not shown takes nothing, even with
// a matching suit.
TEST(ChainLock, WhatASmallLockOpensFor) {
    PlayWorld p;
    auto go = eng::GameObject::Create("probe");
    auto sl = go->AddComponent<SmallLock>();
    auto card = eng::GameObject::Create("card")->AddComponent<Card>();
    struct Case {
        int type, point, rank, suit;
        bool shown, fits;
    } cases[] = {
        {Colour, 2, 3, 2, true, true},   {Colour, 2, 3, 4, true, true},   {Colour, 2, 3, 1, true, false},
        {Colour, 1, 3, 3, true, true},   {Colour, 1, 3, 1, false, false}, {Rank, 13, 13, 1, true, true},
        {Rank, 13, 1301, 2, true, true}, {Rank, 1, 1301, 2, true, true},  {Rank, 13, 12, 1, true, false},
        {Suit, 3, 7, 3, true, true},     {Suit, 3, 7, 1, true, false},    {Suit, 3, 7, 3, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << c.type << " point " << c.point << " card " << c.rank << "/" << c.suit);
        sl->lockType = static_cast<LockType>(c.type);
        sl->point = c.point;
        go->SetActive(c.shown);
        card->rank = c.rank;
        card->suit = c.suit;
        EXPECT_EQ(Lock::Fits(*sl, *card), c.fits);
    }
}

TEST(ChainLock, OnlyTheUpperOfTwoFittingSmallLocksAndNeverWildAddNOrAHiddenLock) {
    PlayWorld p;
    // Both small locks ask for suit 1, so a single card fits the two of them and the test can see
    // that it cuts just the upper one.
    p.Deal(locktest::Level({{{{0, -500, 0, Fixed, 5, 1}, {1, -340, 0, CardType::WildCard}, {2, -180, 0, CardType::AddNCard, 1}},
                   {{1, Suit}, {1, Suit}}},
                  {{{10, -80, 0, Fixed, 11, 2}}}},
                 {{4, 2}, {9, 1}}, 4));
    Lock& lock = LockAt(0);
    ASSERT_EQ(Locks().currentBigLock.Get(), &lock);
    for (int id : {1, 2}) EXPECT_FALSE(lock.LockHandle(p.Card(id))) << id;
    // The lock is hidden for a card that would otherwise fit. The refusal must leave nothing
    // behind, because the same card is tapped for a real cut below.
    lock.isHide = true;
    EXPECT_FALSE(lock.LockHandle(p.Card(0)));
    lock.isHide = false;

    p.Tap(p.Card(0));
    p.world.Step();
    EXPECT_TRUE(Small(0, 0).isRemoving);
    EXPECT_FALSE(Small(0, 1).isRemoving);
    // The cutting card is recorded on the lock's stack as soon as the cut starts; undo empties
    // this stack again.
    ASSERT_EQ(lock.removerevokeCardStack.size(), 1u);
    EXPECT_EQ(lock.removerevokeCardStack.back().Get(), p.Card(0));
    EXPECT_EQ(p.Card(0)->cardState, CardState::removingLock);
}

TEST(ChainLock, ACutHoldsItsSecondAndTheSmallLockOpensWhenItsFadeEnds) {
    PlayWorld p;
    Prepare();
    p.Deal(TwoLocks());
    p.Tap(p.Card(0));
    p.world.Step();
    ASSERT_TRUE(Locks().isCutingLock);
    EXPECT_FALSE(p.cards->CanRevokeCard()) << "no undo while a card cuts";
    // Kept to show that a cut does not scroll a fixed board.
    const float boardX = InterfaceCtrl::GetInstance()->board->GetTransform()->Position().x;
    // Timeline from the tap: the card reaches the small lock at 0.5 s and the fade starts, at 0.9
    // s both the fade and the cut are still running, and at 1.1 s both are over.
    p.world.RunFor(0.9);
    EXPECT_TRUE(Small(0, 0).isRemoving) << "it fades from the card's arrival at 0.5 s";
    EXPECT_FALSE(Small(0, 0).isComplete);
    EXPECT_TRUE(Locks().isCutingLock) << "the card is still on its way to the waste";
    EXPECT_FALSE(p.cards->CanRevokeCard());
    p.world.RunFor(0.2);
    EXPECT_FALSE(Locks().isCutingLock);
    EXPECT_TRUE(Small(0, 0).isComplete) << "the fade has ended";
    EXPECT_FALSE(Small(0, 0).GetGameObject()->ActiveSelf());
    // The suit-4 small lock is still closed, and a big lock is complete only when none of its
    // small locks is left.
    EXPECT_FALSE(LockAt(0).isComplete);
    EXPECT_EQ(p.Card(0)->cardState, CardState::none);
    EXPECT_EQ(p.Open(), p.Card(0));
    EXPECT_FLOAT_EQ(InterfaceCtrl::GetInstance()->board->GetTransform()->Position().x, boardX) << "a fixed board";
    EXPECT_FALSE(LockLost());
}

TEST(ChainLock, OverlappingCutsAreCountedAndTheSecondCompletesTheFirstRemoval) {
    PlayWorld p;
    p.Deal(TwoLocks());
    p.Tap(p.Card(0));
    p.world.Step();
    p.world.RunFor(0.2);
    p.Tap(p.Card(1));  // 6 of suit 4 on the 5 that is flying: fits the second small lock
    p.world.Step();
    EXPECT_EQ(Locks().isCutingLockCount, 2);
    // The second card was tapped at 0.2 s and arrives 0.5 s later, at 0.7 s. So the first small
    // lock is still fading at 0.6 s and is complete at 0.75 s, earlier than its own fade would
    // have ended.
    p.world.RunFor(0.4);
    EXPECT_FALSE(Small(0, 0).isComplete);
    p.world.RunFor(0.15);
    EXPECT_TRUE(Small(0, 0).isComplete) << "completed when the second card reached its small lock, before its own end";
    EXPECT_FALSE(Small(0, 1).isComplete);
    // At 1.05 s the first card's second is over while the second card's still runs. The count
    // drops to 1, and isCutingLock must stay true until it reaches 0.
    p.world.RunFor(0.3);
    EXPECT_EQ(Locks().isCutingLockCount, 1);
    EXPECT_TRUE(Locks().isCutingLock);
    ASSERT_TRUE(p.world.RunUntil([] { return !Locks().isCutingLock; }, 2));
    EXPECT_TRUE(LockAt(0).isComplete);
    EXPECT_EQ(Locks().bigLocksStack.size(), 1u);
    for (int id : {10, 11}) EXPECT_FALSE(p.Card(id)->isLock) << id;
    p.world.RunFor(1.5);
    EXPECT_FLOAT_EQ(LockAt(0).cloud->GetComponent<eng::SpriteRenderer>()->color.a, 0.f);
    EXPECT_FLOAT_EQ(LockAt(0).lockHeadImage->color.a, 0.f);
    EXPECT_FLOAT_EQ(LockAt(0).lockTailImage->color.a, 0.f);
    // The chain's end pieces are made static once they have faded, so physics no longer moves
    // them. Undoing a completion makes them dynamic again.
    EXPECT_EQ(LockAt(0).lockHeadImage->GetGameObject()->GetComponent<eng::Rigidbody2D>()->bodyType,
              eng::RigidbodyType2D::Static);
}

TEST(ChainLock, FiveSmallLocksCloseUpAndTheChainEndsFollow) {
    PlayWorld p;
    p.Deal(locktest::Level({{{{0, -500, 0, Fixed, 5, 1}, {1, -340, 0, Fixed, 12, 2}},
                   {{1, Suit}, {2, Suit}, {3, Suit}, {4, Suit}, {2, Colour}}},
                  {{{10, -80, 0, Fixed, 11, 2}}}},
                 {{4, 2}, {9, 1}}, 4));
    Lock& lock = LockAt(0);
    p.world.RunFor(0.6);
    // Slots for five closed small locks, about 100.8 apart. The chain's head sits 96 above the
    // first of them and its tail 69 below the last.
    const float heads[] = {148, 47.2f, -53.5f, -154.3f, -255};
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(Small(0, i).GetTransform()->LocalPosition().y, heads[i], 1e-3) << i;
    EXPECT_NEAR(lock.lockHeadImage->GetTransform()->LocalPosition().y, 148 + 96, 1e-3);
    EXPECT_NEAR(lock.lockTailImage->GetTransform()->LocalPosition().y, -255 - 69, 1e-3);

    p.Tap(p.Card(0));
    p.world.Step();
    p.world.RunFor(1.8);
    // With four left the column closes up and is centred anew: the second small lock moves from
    // 47.2 to 114.05 and becomes the top one. The loop starts at 1 because small lock 0 is open,
    // hence four[i - 1].
    const float four[] = {114.05f, 13.1f, -87.4f, -187.1f};
    for (int i = 1; i < 5; ++i) EXPECT_NEAR(Small(0, i).GetTransform()->LocalPosition().y, four[i - 1], 1e-3) << i;
    EXPECT_EQ(lock.smActiveCount, 4);
    EXPECT_NEAR(lock.lockHeadImage->GetTransform()->LocalPosition().y, 114.05f + 96, 1e-3);
    EXPECT_NEAR(lock.lockTailImage->GetTransform()->LocalPosition().y, -187.1f - 69, 1e-3);
    EXPECT_EQ(lock.GetLastActiveSmallLock(), &Small(0, 4));
}

TEST(ChainLock, CompletionAdvancesTheLockAndItsUndoPutsEverythingBack) {
    PlayWorld p;
    Prepare();
    p.Deal(locktest::Level({{{{0, -500, 0, Fixed, 5, 1}, {1, -340, 0, Fixed, 12, 4}}, {{1, Suit}}},
                  {{{10, -80, 0, Fixed, 7, 2}}, {{2, Suit}}},
                  {{{20, -80, 0, Fixed, 9, 3}}, {{3, Suit}}},
                  {{{30, -80, 0, Fixed, 11, 4}}}},
                 {{4, 2}, {9, 1}, {2, 2}}, 5));
    // Three of the four lists have small locks, so there are three big locks; the last list has
    // none of its own.
    ASSERT_EQ(Locks().bigLocks.Count(), 3);
    EXPECT_TRUE(p.Card(10)->isLock);
    EXPECT_TRUE(p.Card(20)->isLock);
    p.TapAndSettle(p.Card(0));
    ASSERT_TRUE(p.world.RunUntil([] { return !Locks().isCutingLock; }, 2));
    EXPECT_TRUE(LockAt(0).isComplete);
    // Completion moves on by one lock: list 1 becomes playable, while list 2 stays closed behind
    // the next lock.
    EXPECT_EQ(Locks().currentBigLock.Get(), &LockAt(1));
    EXPECT_FALSE(p.Card(10)->isLock);
    EXPECT_TRUE(p.Card(20)->isLock);

    Undo(p);
    EXPECT_FALSE(LockAt(0).isComplete);
    EXPECT_EQ(Locks().currentBigLock.Get(), &LockAt(0));
    // A completed lock is pushed on this stack, and undo takes it off again. The current lock goes
    // back to the first one, and list 1 is locked once more.
    EXPECT_TRUE(Locks().bigLocksStack.empty());
    EXPECT_TRUE(p.Card(10)->isLock);
    EXPECT_FALSE(Small(0, 0).isComplete);
    EXPECT_TRUE(Small(0, 0).GetGameObject()->ActiveSelf());
    // Both records of the cut have to be emptied, or the lock would still count a removal that was
    // taken back.
    EXPECT_TRUE(LockAt(0).removeSmallLocks.empty());
    EXPECT_TRUE(LockAt(0).removerevokeCardStack.empty());
    for (auto* piece : {&LockAt(0).lockHeadImage, &LockAt(0).lockTailImage}) {
        EXPECT_EQ((*piece)->GetGameObject()->GetComponent<eng::Rigidbody2D>()->bodyType, eng::RigidbodyType2D::Dynamic);
        EXPECT_FLOAT_EQ((*piece)->color.a, 1.f);
    }
    EXPECT_FLOAT_EQ(LockAt(0).cloud->GetComponent<eng::SpriteRenderer>()->color.a, 1.f);
    EXPECT_EQ(p.Card(0)->tokenFactor, TokenFactor::Free);
}

TEST(ChainLock, UndoOfAPlainCutClosesTheSmallLockAgain) {
    PlayWorld p;
    Prepare();
    p.Deal(TwoLocks());
    p.TapAndSettle(p.Card(0));
    ASSERT_TRUE(p.world.RunUntil([] { return !Locks().isCutingLock; }, 2));
    ASSERT_TRUE(Small(0, 0).isComplete);
    Undo(p);
    EXPECT_FALSE(Small(0, 0).isComplete);
    EXPECT_TRUE(Small(0, 0).smallLockImage->GetGameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(Small(0, 0).Body()->color.a, 1.f);
    EXPECT_EQ(p.Card(0)->tokenFactor, TokenFactor::Free);
    // Both small locks are closed again: the two-lock slots.
    EXPECT_NEAR(Small(0, 0).GetTransform()->LocalPosition().y, 18.05f, 1e-3);
    // Two closed small locks sit at 18.05 and -82.2, and the tail hangs from the lower one, which
    // has index 1.
    EXPECT_NEAR(Small(0, 1).GetTransform()->LocalPosition().y, -82.2f, 1e-3);
    EXPECT_EQ(LockAt(0).lockTailIndex, 1);
}

TEST(ChainLock, AListThatRunsOutBeforeAClosedLockLosesOnceTheCutHasEnded) {
    PlayWorld p;
    // Without the spare card, list 0 is used up by the very two cards that open its small locks.
    // The empty list must not count as a loss while the second cut is still running.
    p.Deal(TwoLocks(false));
    p.Tap(p.Card(0));
    p.world.Step();
    p.world.RunFor(0.2);
    p.Tap(p.Card(1));  // the last card of list 0 cuts the last small lock
    p.world.Step();
    ASSERT_TRUE(p.world.RunUntil([] { return !Locks().isCutingLock; }, 2));
    EXPECT_TRUE(LockAt(0).isComplete) << "a cut that opens the last small lock is no loss";
    EXPECT_FALSE(LockLost());
}

TEST(ChainLock, OnlyAWildCardLeftBeforeAClosedLockLosesOnTheFrameTheCutEnds) {
    PlayWorld p;
    // List 0: one card that opens one of two small locks, and a wild card.
    p.Deal(locktest::Level({{{{0, -500, 0, Fixed, 5, 1}, {1, -340, 0, CardType::WildCard}}, {{1, Suit}, {3, Suit}}},
                            {{{10, -80, 0, Fixed, 11, 2}}}},
                           {{4, 2}, {9, 1}}, 4));
    p.Tap(p.Card(0));
    p.world.Step();
    ASSERT_TRUE(Locks().isCutingLock);
    EXPECT_TRUE(p.flow->CheckIsLockLose(&LockAt(0)) == false) << "never during a cut";
    // Both conditions are needed, since the cut and the fade end separately. The loss is checked
    // on each frame before stepping, so it may not come early, and right after the loop it must
    // already be there without a further step.
    while (Locks().isCutingLock || Small(0, 0).isRemoving) {
        EXPECT_FALSE(LockLost());
        p.world.Step();
    }
    EXPECT_TRUE(LockLost()) << "on the frame the small lock's fade ends, the cut being over";
    LockAt(0).isHide = true;
    EXPECT_FALSE(p.flow->CheckIsLockLose(&LockAt(0))) << "a hidden lock never loses";
}

TEST(ChainLock, ATiedCuttingCardPlaysItsPartnerAfterTheCutOrHidesTheRope) {
    // Each round gets a new world, so taking the partner away in the second leaves no trace in the
    // first.
    for (bool partnerGone : {false, true}) {
        SCOPED_TRACE(partnerGone ? "partner gone" : "partner on the board");
        PlayWorld p;
        // The last argument ties cards 0 and 1 together. The partner is a 9, no neighbour of the
        // 5, so it can reach the waste through the tie but not by an ordinary play.
        p.Deal(locktest::Level({{{{0, -500, 0, Fixed, 5, 1}, {1, -340, 0, Fixed, 9, 3}, {2, -180, 0, Fixed, 12, 2}}, {{1, Suit}}},
                      {{{10, -80, 0, Fixed, 11, 2}}}},
                     {{4, 2}, {9, 1}}, 4, 2, {{0, 1}}));
        p.Tap(p.Card(0));
        p.world.Step();
        // The partner is taken out of the table list while the cut runs, so the pairing step after
        // the cut finds nobody to play and has to stop the rope instead.
        if (partnerGone) p.model->tableCard.Remove(eng::Ref<Card>(p.Card(1)));
        ASSERT_TRUE(p.world.RunUntil([] { return !Locks().isCutingLock; }, 2));
        if (partnerGone) {
            EXPECT_FALSE(p.Card(0)->cordLock->rope->UpdateAni);
            EXPECT_FALSE(p.anim->isPairing);
        } else {
            ASSERT_TRUE(p.world.RunUntil([&] { return p.Settled(); }, 2));
            EXPECT_EQ(p.Open(), p.Card(1)) << "the partner follows onto the waste";
        }
    }
}

TEST(SuitLock, AMatchingSuitIsSpentOnItsLockAndALaterOnePlaysTheCard) {
    PlayWorld p;
    Prepare();
    // Suit-locked 6 with hearts (1) and spades (4) locked; the stock gives 5 of hearts, then 7 of hearts.
    std::string json = locktest::Level({{{{0, 0, 0, CardType::LockSuitsCard, 6, 2}, {1, 400, 0, Fixed, 4, 3}}}},
                             {{5, 1}, {7, 1}, {2, 2}}, 3, 0);
    // The card is written out once without locked suits to find its text in the level, and then
    // again with suits 1 and 4. Both must be formatted alike, or find fails and replace throws.
    const std::string plain = locktest::Card({0, 0, 0, CardType::LockSuitsCard, 6, 2});
    json.replace(json.find(plain), plain.size(), locktest::Card({0, 0, 0, CardType::LockSuitsCard, 6, 2}, {1, 4}));
    p.Deal(json);
    p.Card(0)->rank = 6;  // the deal leaves a suit-locked card's value to the steering
    p.Card(0)->suit = 2;
    auto locks = p.Card(0)->GetGameObject()->GetComponentInChildren<LockSuits>();
    ASSERT_TRUE(locks);
    // The result is the suit's place in the list of locked suits: 0 for hearts, 1 for spades, and
    // -1 for a suit that is not locked.
    EXPECT_EQ(locks->JudgeIsCanUnlock(1), 0);
    EXPECT_EQ(locks->JudgeIsCanUnlock(4), 1);
    EXPECT_EQ(locks->JudgeIsCanUnlock(2), -1);

    p.TapAndSettle(p.Card(0));
    // An opened suit is set to 0 in place and not erased, so spades keep index 1 and still match
    // their own icon.
    EXPECT_EQ(locks->lockSuits, (std::vector<int>{0, 4}));
    EXPECT_EQ(locks->activeLockCount, 1);
    EXPECT_FALSE(locks->lockSuitsImage[0]->GetGameObject()->ActiveSelf()) << "the opened suit's icon goes";
    EXPECT_TRUE(p.model->tableCard.Contains(eng::Ref<Card>(p.Card(0))));
    EXPECT_LE(p.model->revokeCardStack.Count(), 1) << "the spent card cut the undo history";
    // The open 5 was spent on the lock, and the next stock card, the 7, turns up without a tap.
    ASSERT_TRUE(p.world.RunUntil([&] { return p.Open() && p.Open()->rank == 7; }, 3));
    p.world.RunFor(4.5);  // the spent card's flight passes over the board

    // The 6 is a neighbour of the 7, and hearts are no longer locked, so the card plays although
    // the spade lock is still closed.
    p.TapAndSettle(p.Card(0));
    EXPECT_EQ(p.Open(), p.Card(0)) << "a heart now plays the card";
}

TEST(ChainLock, EveryLockPictureIsInThePlayPanelAtlas) {
    PlayWorld p;
    const eng::SpriteAtlas* atlas = p.model->atlasPlayPanelUI.Get();
    ASSERT_TRUE(atlas);
    // The names are built the way the locks number their pictures: 4 suits, 13 ranks, 2 colours
    // and 4 small suit icons, 23 in all. Each is checked on its own, so a failure names the
    // missing picture.
    std::vector<std::string> names;
    for (int n = 1; n <= 4; ++n) names.push_back("特殊玩法-加锁-花色" + std::to_string(n));
    for (int n = 1; n <= 13; ++n) names.push_back("特殊玩法-加锁-" + std::to_string(n));
    for (int n = 1; n <= 2; ++n) names.push_back("特殊玩法-加锁-颜色" + std::to_string(n));
    for (int n = 1; n <= 4; ++n) names.push_back("s" + std::to_string(n));
    for (const auto& n : names) EXPECT_TRUE(atlas->Has(n)) << n;
    EXPECT_TRUE(LockCtrl::GetInstance()->preLock && LockCtrl::GetInstance()->preSmallLock && LockCtrl::GetInstance()->lockHUICHEN);
    EXPECT_TRUE(eng::Templates::Has("Obstacles/LockSuits"));
}
