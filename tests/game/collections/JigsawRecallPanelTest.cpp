// The jigsaw screen: the box draw and its grants, the picture shown, and the
// navigation through the popup queue.
#include <gtest/gtest.h>

#include "engine/math/Random.h"
#include "engine/ui/DrawOrder.h"
#include "game/collections/JigsawRecall.h"
#include "game/collections/JigsawRecallBuyPanel.h"
#include "game/collections/JigsawRecallCompletePanel.h"
#include "game/collections/JigsawRecallPanel.h"
#include "game/collections/JigsawRecallTipPanel.h"
#include "game/core/data/DataFile.h"
#include "game/play/flow/MyGameManager.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/play/rules/StreakBonus.h"
#include "game/ui/EventQueue.h"
#include "tests/game/collections/JigsawWorld.h"
#include "tests/game/ui/UiWorld.h"
#if defined(ENG_WITH_SDL)
#include <filesystem>

#include "engine/render/RenderService.h"
#include "engine/render/sdl/SdlRenderer.h"
#endif
#include "tests/game/ScreenShot.h"

namespace {

namespace DataFile = game::DataFile;
using game::JigsawRecall;
using game::JigsawRecallPanel;
using game::PlayerInfo;
using jigsawtest::JigsawWorld;

// Builds the jigsaw screen with chapter 0 running. The constructor's order matters: the main
// bundle is opened before LoadRes reads its chapter, and the boxes and the UI come once the
// chapter has started, so the panel is built over finished state.
struct Screen : JigsawWorld {
    uitest::UiParts ui;
    eng::Ref<JigsawRecallPanel> panel;

    explicit Screen(int boxes = 3) : JigsawWorld(200) {
        jigsawtest::ChapterContent main("Main");
        main.panel = true;
        OpenMain(main);
        JigsawRecall::LoadRes();
        JigsawRecall::Start();
        JigsawRecall::Box(boxes);
        ui = uitest::BuildUi();
        // Drops whatever the set-up queued, so that a test counting dequeued events sees only the
        // ones it added.
        game::EventQueue::Clear();
        world->Step();
        panel = ui.ui->GetPanel<JigsawRecallPanel>();
        EXPECT_TRUE(panel);
    }
    // Scripted random values are static state that outlives the screen. Without clearing, a value
    // left unused here would be drawn by the next test.
    ~Screen() { eng::Random::ClearScripts(); }

    // Starts from an empty table and adds through AddJigsaw, the way a draw does. The count
    // therefore stops at 50, where a chapter is full, and other chapters lose their entries.
    void Pieces(int n) {
        JigsawRecall::jigsaws.Clear();
        for (int i = 0; i < n; ++i) JigsawRecall::AddJigsaw(0);
    }
    // Fixes both random values before the tap. The integer r is the draw that picks the prize, and
    // the float u is the share of the ticket that a coin box pays; for the other prizes u does not
    // change the result.
    void Open(int r, float u = 0.5f) {
        eng::Random::ScriptInts({r});
        eng::Random::ScriptFloats({u});
        panel->GiftBtnClick();
    }
    static PlayerInfo* Player() { return PlayerInfo::GetInstance(); }
};

// A snapshot of what a box can grant. Tests take one before the tap and compare differences, so
// the starting amounts of the save do not matter.
struct Counts {
    int add5, wildFall, wildCard, revoke, money, pieces;
    static Counts Now() {
        auto* p = PlayerInfo::GetInstance();
        return {p->Add5Count(), p->WildFallCount(), p->WildCardCount(), p->RevokeCount(), p->Money(),
                JigsawRecall::GetJigsaw(0)};
    }
    // What a reload reads: a key never written keeps the value from before.
    static Counts Saved(const Counts& was) {
        // These five come from the data file, so a grant that only changed memory would show no
        // difference. The pieces are read from the jigsaw state instead.
        return {DataFile::Load<int>("add5Count", was.add5), DataFile::Load<int>("wildFallCount", was.wildFall),
                DataFile::Load<int>("wildCardCount", was.wildCard), DataFile::Load<int>("revokeCount", was.revoke),
                DataFile::Load<int>("money", was.money), JigsawRecall::GetJigsaw(0)};
    }
};

// Pieces fill the upper half of the draws. With a chapter running the range is 0 to 17, and draws
// 9 to 17 give a piece. With none running the range shrinks to 0 to 8, so a piece cannot come up.
TEST(JigsawScreen, DrawRangeAndWhatEachDrawGrants) {
    Screen s;
    EXPECT_EQ(JigsawRecallPanel::DrawRange(), 18);
    JigsawRecall::Active(false);
    EXPECT_EQ(JigsawRecallPanel::DrawRange(), 9) << "no chapter running: no pieces";
    JigsawRecall::Active(true);

    // The expected price uses the same 200 levels the screen was built with. A ticket of 2500 at
    // the share 0.5 makes a coin box pay 1250.
    const int ticket = static_cast<int>(game::StreakBonus::TicketPriceJudgeTemp(200));
    // r: the draw; the expected change of +5, wild fall, wild card, coins and pieces.
    struct Row { int r, add5, fall, wild; bool coins; int pieces; };
    // Draws 6 and 8 are the outer ones of the coin prizes, 9 and 17 those of the pieces. The two
    // piece rows bring chapter 0 to only 2 pieces, far from the 9 that complete a picture, so no
    // completion reward disturbs the other columns.
    const Row rows[] = {{0, 1, 0, 0, false, 0}, {1, 0, 1, 0, false, 0}, {2, 0, 0, 1, false, 0},
                        {3, 1, 0, 0, false, 0}, {5, 0, 0, 1, false, 0}, {6, 0, 0, 0, true, 0},
                        {8, 0, 0, 0, true, 0},  {9, 0, 0, 0, false, 1}, {17, 0, 0, 0, false, 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.r);
        JigsawRecall::Box(1);
        const Counts before = Counts::Now();
        s.Open(row.r, 0.5f);
        // Granted and saved in the tap itself, before any frame runs.
        const Counts after = Counts::Saved(before);
        // The box count must have dropped both in memory and in the saved key.
        EXPECT_EQ(JigsawRecall::Box(), 0);
        EXPECT_EQ(DataFile::Load<int>("JigsawRecallBox"), 0);
        EXPECT_EQ(after.add5 - before.add5, row.add5);
        EXPECT_EQ(after.wildFall - before.wildFall, row.fall);
        EXPECT_EQ(after.wildCard - before.wildCard, row.wild);
        EXPECT_EQ(after.money - before.money, row.coins ? ticket / 2 : 0);
        EXPECT_EQ(after.pieces - before.pieces, row.pieces);
        // The opening has to finish before the next row, because a tap made while a box is opening
        // is ignored.
        s.world->RunFor(5);
        EXPECT_FALSE(s.panel->opening);
    }
}

// The second argument is the share of the ticket price, so 2500 at 0.6 gives 1500. The first two
// checks are the lowest and the highest share.
TEST(JigsawScreen, CoinBoxesPayHalfToThreeQuartersOfTheTicket) {
    EXPECT_EQ(JigsawRecallPanel::BoxCoins(2000, 0.5f), 1000);
    EXPECT_EQ(JigsawRecallPanel::BoxCoins(2000, 0.75f), 1500);
    EXPECT_EQ(JigsawRecallPanel::BoxCoins(2500, 0.6f), 1500);
}

TEST(JigsawScreen, ShowsTheRunningPictureAndBar) {
    Screen s;
    // Pieces collected, the picture shown and the bar.
    struct Row { int pieces, level; float bar; };
    // Each picture owns a third of the bar, filled by its own share of pieces: 5 of 9 gives 5/27.
    // At 30 pieces the first two pictures have used 9 + 16 = 25, which leaves 5 of 25 in the last
    // third, or 5/75 above 2/3. A full chapter has a full bar and shows the first picture again.
    const Row rows[] = {{5, 0, 5.f / 27}, {9, 1, 1.f / 3}, {30, 2, 5.f / 75 + 2.f / 3}, {50, 0, 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pieces);
        s.Pieces(row.pieces);
        // Changing the piece count does not redraw the panel by itself here; SetIndex sets
        // picture, bar and marks from the current state.
        s.panel->SetIndex(0);
        EXPECT_EQ(s.panel->level, row.level);
        EXPECT_NEAR(s.panel->progressIm->FillAmount(), row.bar, 1e-5);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(s.panel->progressGos[k]->ActiveSelf(), JigsawRecall::IsComplete(0, k));
    }
    s.Pieces(5);
    s.panel->SetIndex(0);
    // Pieces appear in index order, so with 5 collected the masks 0 to 4 are opaque and the rest
    // are transparent.
    for (size_t i = 0; i < s.panel->masks0.size(); ++i)
        EXPECT_EQ(s.panel->masks0[i]->color.a, i < 5 ? 1.f : 0.f) << i;
    EXPECT_EQ(s.panel->pictureMask->masks.size(), 5u) << "only the collected pieces show";
}

TEST(JigsawScreen, CompletingAPicturePaysItsRewardOnceAndAtOnce) {
    struct Row { int before, coins, revoke, add5, wild, level; };
    // The counts stand one short of 9, 25 and 50, the totals that complete the first, second and
    // third picture. The first pays the chapter's coins, the second two revokes and two +5, the
    // third four +5 and a wild card. The last row stays on level 2 because the panel keeps the
    // finished third picture in view, although SetIndex on 50 pieces gives level 0.
    const Row rows[] = {{8, 1, 0, 0, 0, 1}, {24, 0, 2, 2, 0, 2}, {49, 0, 0, 4, 1, 2}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.before);
        // A new screen for every row resets the boxes to 3 and the pieces to none.
        Screen s;
        s.Pieces(row.before);
        s.panel->PANEL_ACTIVE_Show(0);
        const Counts before = Counts::Now();
        const int chapterCoins = JigsawRecall::GetRewardCoins(0);
        // Draw 9 is the lowest that gives a piece, and that piece completes the picture.
        s.Open(9);
        const Counts saved = Counts::Saved(before);
        EXPECT_EQ(saved.pieces, row.before + 1);
        EXPECT_EQ(saved.money - before.money, row.coins * chapterCoins);
        EXPECT_EQ(saved.revoke - before.revoke, row.revoke);
        EXPECT_EQ(saved.add5 - before.add5, row.add5);
        EXPECT_EQ(saved.wildCard - before.wildCard, row.wild);
        s.panel->GiftBtnClick();  // a second tap while the box opens
        // Three boxes less the one that is opening. A count of 1 would mean that the second tap
        // had taken another.
        EXPECT_EQ(JigsawRecall::Box(), 2);

        s.world->RunFor(8);
        EXPECT_FALSE(s.panel->opening);
        // Read again after the opening has run out, since a reward paid both in the tap and at the
        // end of the animation would show up only now.
        EXPECT_EQ(Counts::Saved(before).money - before.money, row.coins * chapterCoins) << "paid once";
        EXPECT_EQ(s.panel->level, row.level);
        if (row.before == 49) {
            EXPECT_TRUE(s.ui.ui->GetPanel<game::JigsawRecallCompletePanel>()->isShowing);
        }
    }
}

// Reward and box count are saved in the tap and do not wait for the animation, so removing the
// screen at either moment loses nothing.
TEST(JigsawScreen, ATeardownMidOpeningKeepsTheBoxAndItsReward) {
    for (double at : {0.5, 2.0}) {
        SCOPED_TRACE(at);
        Screen s;
        s.Pieces(8);
        const Counts before = Counts::Now();
        // The ninth piece completes the first picture, so the expected money includes the
        // chapter's coins.
        const int money = before.money + JigsawRecall::GetRewardCoins(0);
        s.Open(9);
        s.world->RunFor(at);
        // The screen and its pending animations go away without a pause or a quit.
        eng::Destroy(s.panel->GetGameObject());
        s.world->Step();
        // Reads the state back from the save, so the checks below do not pass on values left in
        // memory.
        JigsawWorld::Reset();
        EXPECT_EQ(JigsawRecall::Box(), 2);
        EXPECT_EQ(JigsawRecall::GetJigsaw(0), 9);
        // The default of -1 makes the check fail if the money was not saved.
        EXPECT_EQ(DataFile::Load<int>("money", -1), money);
    }
}

TEST(JigsawScreen, WithoutBoxesTheOffersOpenAndCloseDequeuesOnce) {
    Screen s(0);
    int ran = 0;
    // Two events are queued so that a second dequeue would be noticed: with one event, ran would
    // stay at 1 either way.
    game::EventQueue::AddLast([&] { ++ran; });
    game::EventQueue::AddLast([&] { ++ran; });
    s.panel->PANEL_ACTIVE_Show(0);
    s.world->RunFor(1);
    s.panel->GiftBtnClick();
    auto offers = s.ui.ui->GetPanel<game::JigsawRecallBuyPanel>();
    EXPECT_TRUE(offers->isShowing);
    EXPECT_TRUE(offers->needTip);
    // Going to the offers keeps the jigsaw screen's turn in the queue; only closing the screen
    // passes it on.
    EXPECT_EQ(ran, 0);
    offers->PANEL_ACTIVE_Hide();  // back through the tip notice
    s.world->RunFor(1);
    s.ui.ui->GetPanel<game::JigsawRecallTipPanel>()->CloseClick();
    s.world->RunFor(1);
    s.panel->CloseBtnClick();
    // The second click lands while the first close is under way and must not run the next event as
    // well.
    s.panel->CloseBtnClick();
    EXPECT_EQ(ran, 1);
}

TEST(JigsawScreen, TheBackKeyDoesNothingOnTheJigsawPanels) {
    Screen s;
    auto flow = eng::GameObject::Create("Play")->AddComponent<game::MyGameManager>();
    int ran = 0;
    game::EventQueue::AddLast([&] { ++ran; });
    s.panel->PANEL_ACTIVE_Show(0);
    s.world->RunFor(1);
    // Makes sure the jigsaw panel is the current one, otherwise the back key would be tested
    // against some other state.
    ASSERT_EQ(s.ui.ui->panelState, JigsawRecallPanel::PanelID);
    flow->BackBtn();
    s.world->RunFor(1);
    EXPECT_TRUE(s.panel->isShowing);
    EXPECT_TRUE(s.panel->GetGameObject()->ActiveSelf());
    // The queue must not move either, since a dequeue would open the next popup over a screen that
    // is still showing.
    EXPECT_EQ(ran, 0);
}

}  // namespace

namespace {

// The coloured picture draws above the grey one, only through the collected pieces' masks.
TEST(JigsawScreen, TheCollectedPiecesDrawAboveTheGreyPicture) {
    Screen s;
    game::LocalizationManager::GetInstance()->dic.Set("Story Jigsaw", "Story Jigsaw");
    s.Pieces(5);
    s.panel->PANEL_ACTIVE_Show(0);
    s.world->RunFor(1);
    const auto order = eng::ui::CollectDrawOrder();
    // Gives the position of the first graphic with that name, or -1 if it is not drawn. A higher
    // position is drawn later and so lies on top.
    auto at = [&](const std::string& name) {
        for (size_t i = 0; i < order.size(); ++i)
            if (order[i].graphic->GetGameObject()->Name() == name) return static_cast<int>(i);
        return -1;
    };
    // With the grey picture known to be at 0 or above, a missing graphic at -1 fails the
    // comparisons below too.
    ASSERT_GE(at("gray"), 0);
    EXPECT_GT(at("colour"), at("gray"));
    EXPECT_GT(at("mask0"), at("gray"));
    const auto& colour = order[static_cast<size_t>(at("colour"))];
    // Being on top is not enough: without this mask the coloured picture would cover the grey one
    // completely.
    EXPECT_EQ(colour.softMask, s.panel->pictureMask.Get());
    EXPECT_EQ(s.panel->giftCountText->text, "×3");
    EXPECT_EQ(s.panel->timeText->text, JigsawRecall::EndCountdown());
    testshot::Save(*s.world, "jigsaw");
}

}  // namespace
