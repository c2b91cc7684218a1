// The jigsaw notices through the queue and the hub, and the chapter list.
#include <gtest/gtest.h>

#include <cmath>

#include <set>

#include "engine/ui/EventData.h"
#include "game/collections/JigsawRecallCompletePanel.h"
#include "game/collections/JigsawRecallEndPanel.h"
#include "game/collections/JigsawRecallPreviewPanel.h"
#include "game/collections/JigsawRecallStatrPanel.h"
#include "game/collections/JigsawRecallTipPanel.h"
#include "game/core/data/DataFile.h"
#include "tests/game/collections/JigsawPanelsWorld.h"
#if defined(ENG_WITH_SDL)
#include <filesystem>

#include "engine/render/RenderService.h"
#include "engine/render/sdl/SdlRenderer.h"
#endif
#include "tests/game/ScreenShot.h"

namespace {

namespace DataFile = game::DataFile;
using game::EventQueue;
using game::JigsawRecall;
using game::JigsawRecallPanel;
using game::JigsawRecallPreviewPanel;
using jigsawtest::PanelsWorld;

eng::TimeSpan Hours(double h) { return eng::TimeSpan::FromHours(h); }

// Leftover boxes are paid out at 1000 coins each when the panel is shown, so 4 boxes give 4000.
// The OK button only closes the panel and lets the queue go on.
TEST(JigsawNotices, AChapterEndCreditsItsBoxesWhenShown) {
    for (int boxes : {4, 0}) {
        SCOPED_TRACE(boxes);
        PanelsWorld w(true, boxes);
        // Loose fragments are cleared at the chapter's end and bring no coins: the payout below
        // depends on the boxes alone.
        JigsawRecall::BoxFragment(6);
        auto* p = PanelsWorld::Player();
        const int money = p->Money();
        int released = 0;
        // This event waits in the queue and counts how often it is let through, which shows
        // whether closing the panel releases the queue exactly once.
        EventQueue::AddLast([&] { ++released; });
        auto end = w.Panel<game::JigsawRecallEndPanel>();
        end->PANEL_ACTIVE_Show();
        EXPECT_EQ(end->coinText->text, std::to_string(boxes * 1000));
        EXPECT_FALSE(JigsawRecall::Active());
        // Saved at once: a process end before OK keeps the coins.
        EXPECT_EQ(DataFile::Load<int>("JigsawRecallBox", -1), 0);
        EXPECT_EQ(DataFile::Load<int>("JigsawRecallBoxFragment", -1), 0);
        // The default is the old amount because with 0 boxes nothing is added and the key need not
        // have been saved.
        EXPECT_EQ(DataFile::Load<int>("money", money), money + boxes * 1000);
        w.world->RunFor(1);
        end->PANEL_ACTIVE_Hide();
        end->PANEL_ACTIVE_Hide();  // a second OK does nothing
        w.world->RunFor(3);
        EXPECT_EQ(DataFile::Load<int>("money", money), money + boxes * 1000) << "OK adds nothing more";
        EXPECT_EQ(released, 1) << "the last chapter's end: the queue goes on";
    }
}

TEST(JigsawNotices, TheNewChapterNoticeCountsDownAndStartsOnlyWhenReady) {
    PanelsWorld w(true);
    w.PutChapterFile(2, {"Second"});
    // The reset and the fresh load make the game pick up the second chapter from disk as it would
    // at a start.
    PanelsWorld::Reset();
    JigsawRecall::LoadRes();
    ASSERT_EQ(JigsawRecall::DataCount(), 2);
    auto& clock = w.world->Clock();
    // The clock now moves only when the test sets it, so the countdown text can be compared to the
    // second while frames keep running.
    clock.SetFollowFrames(false);
    int released = 0;
    EventQueue::AddLast([&] { ++released; });

    auto end = w.Panel<game::JigsawRecallEndPanel>();
    end->PANEL_ACTIVE_Show();
    w.world->RunFor(1);
    end->PANEL_ACTIVE_Hide();  // a chapter waits: the new-chapter notice follows
    w.world->RunFor(1);
    auto start = w.Panel<game::JigsawRecallStatrPanel>();
    ASSERT_TRUE(start->isActiving);
    // The queue is still held: the end notice hands over to the new-chapter notice, and only
    // closing that one releases the waiting event.
    EXPECT_EQ(released, 0);
    EXPECT_TRUE(start->timeGo->ActiveSelf());
    EXPECT_EQ(start->jigsawRecallTitleText->text, "Second");

    const eng::DateTime closed = JigsawRecall::endTime;
    // The wait is 24 hours from the chapter's end, so three hours later 21:00:00 remain, and one
    // second after that 20:59:59.
    clock.Set(closed + Hours(3));
    start->Refresh();
    EXPECT_EQ(start->timeText->text, "21:00:00");
    clock.Set(closed + Hours(3) + eng::TimeSpan::FromSeconds(1));
    // Refresh is not called this time. Running a little over one second shows that the panel
    // updates its text by itself.
    w.world->RunFor(1.05);
    EXPECT_EQ(start->timeText->text, "20:59:59");
    // An early OK closes the notice and lets the queue go on, but starts no chapter.
    start->OkClick();
    EXPECT_FALSE(JigsawRecall::Active()) << "too early: nothing starts";
    EXPECT_EQ(released, 1);
    start->OkClick();
    EXPECT_EQ(released, 1) << "a second OK does nothing";

    // Exactly 24 hours counts as ready: the countdown is hidden, and OK starts the chapter and
    // opens the screen at its index, 1.
    clock.Set(closed + Hours(24));
    start->PANEL_ACTIVE_Show();
    EXPECT_FALSE(start->timeGo->ActiveSelf());
    w.world->RunFor(1);
    start->OkClick();
    EXPECT_TRUE(JigsawRecall::Active());
    w.world->RunFor(1);
    EXPECT_TRUE(w.Shown<JigsawRecallPanel>());
    EXPECT_EQ(w.Panel<JigsawRecallPanel>()->index, 1);
}

// Chapter 1 has just been completed. If chapter 0 still lacks pieces, closing the notice opens the
// screen on chapter 0; if both are full, it opens the chapter list.
TEST(JigsawNotices, CompletionLeadsToTheChapterToFillElseTheList) {
    for (bool earlierIncomplete : {true, false}) {
        SCOPED_TRACE(earlierIncomplete);
        PanelsWorld w(true);
        PanelsWorld::Chapters(2);
        JigsawRecall::PlayIndex(1);
        // A full chapter has 50 pieces, so 20 leaves it incomplete.
        PanelsWorld::Pieces(0, earlierIncomplete ? 20 : 50);
        PanelsWorld::Pieces(1, 50);
        // The text is set here so that the check can see the chapter's title put in place of {0}.
        game::LocalizationManager::GetInstance()->dic.Set("JigsawCompletedTip", "You completed the chapter {0}!");
        auto done = w.Panel<game::JigsawRecallCompletePanel>();
        done->PANEL_ACTIVE_Show(1);
        EXPECT_EQ(done->contentText->text, "You completed the chapter Chapter 1!");
        w.world->RunFor(1);
        done->PANEL_ACTIVE_Hide();
        w.world->RunFor(1);
        EXPECT_EQ(w.Shown<JigsawRecallPanel>(), earlierIncomplete);
        EXPECT_EQ(w.Shown<JigsawRecallPreviewPanel>(), !earlierIncomplete);
        if (earlierIncomplete) {
            EXPECT_EQ(w.Panel<JigsawRecallPanel>()->index, 0);
        }
    }
}

TEST(JigsawNotices, TheTipGoesToPlayOrBackToTheScreen) {
    PanelsWorld w(true, 0);
    auto tip = w.Panel<game::JigsawRecallTipPanel>();
    tip->PANEL_ACTIVE_Show();
    w.world->RunFor(1);
    tip->CloseClick();
    w.world->RunFor(1);
    EXPECT_TRUE(w.Shown<JigsawRecallPanel>());
    // The screen is closed first so that it does not stay open into the second half of the test.
    w.Panel<JigsawRecallPanel>()->PANEL_ACTIVE_Hide();

    // Two events are queued so that the count of 0 after GoClick proves the queue was emptied, not
    // merely moved on by one.
    EventQueue::AddLast([] {});
    EventQueue::AddLast([] {});
    tip->PANEL_ACTIVE_Show();
    w.world->RunFor(1);
    tip->GoClick();
    EXPECT_EQ(EventQueue::EventCount(), 0);
    EXPECT_FALSE(tip->isShowing);
}

TEST(JigsawNotices, TheHubButtonRoutes) {
    enum Want { Screen, List, End, Start, Download };
    struct Row { const char* name; bool running, timeUp, allComplete, waiting, bundle; Want want; };
    // The rows also fix which condition wins: a missing bundle comes before the running chapter,
    // and a full set of pieces sends a running chapter to the list instead of the screen.
    const Row rows[] = {{"time up", true, true, false, false, true, End},
                        {"running", true, false, false, false, true, Screen},
                        {"running, all complete", true, false, true, false, true, List},
                        {"a chapter waiting", false, false, false, true, true, Start},
                        {"none", false, false, false, false, true, List},
                        {"bundle missing", true, false, false, false, false, Download}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        PanelsWorld w(r.running);
        if (r.waiting) PanelsWorld::Chapters(2);
        // With a single chapter loaded, index 1 lies past the last one, so no chapter is left
        // waiting and the button falls back to the list.
        if (!r.running && !r.waiting) JigsawRecall::PlayIndex(1);
        if (r.allComplete) PanelsWorld::Pieces(0, 50);
        w.world->Clock().SetFollowFrames(false);
        // Time runs out by moving the clock one hour past the end; the chapter itself is still
        // marked as running when the button is clicked.
        if (r.timeUp) w.world->Clock().Set(JigsawRecall::endTime + Hours(1));
        if (!r.bundle) {
            auto* loader = game::LoadAssetBundle::GetInstance();
            loader->JigsawRecallMainAB->Unload(true);
            loader->JigsawRecallMainAB = {};
        }
        w.ui.hub->JigsawRecallButtonClick();
        w.world->RunFor(1);
        // Each of the four panels is checked in every row, so a second panel opened by mistake
        // fails too. For Download all four must stay closed.
        EXPECT_EQ(w.Shown<JigsawRecallPanel>(), r.want == Screen);
        EXPECT_EQ(w.Shown<JigsawRecallPreviewPanel>(), r.want == List);
        EXPECT_EQ(w.Shown<game::JigsawRecallEndPanel>(), r.want == End);
        EXPECT_EQ(w.Shown<game::JigsawRecallStatrPanel>(), r.want == Start);
    }
}

// ---- the chapter list ----

struct List : PanelsWorld {
    eng::Ref<JigsawRecallPreviewPanel> list;
    // A plain pointer to the view inside the panel, valid only as long as the panel held by list
    // exists.
    game::JigsawRecallScrollView* view = nullptr;
    explicit List(int chapters) {
        // The chapters have to be in place before the panel is fetched and shown, since the cards
        // are made from them.
        PanelsWorld::Chapters(chapters);
        list = Panel<JigsawRecallPreviewPanel>();
        view = list->scrollView.Get();
    }
    void Show() {
        list->PANEL_ACTIVE_Show();
        world->RunFor(1);
    }
    std::string State(int index) {
        // Only cards in or near the view exist, so a chapter scrolled out of sight gives "(not
        // shown)" instead of a state.
        for (auto& cell : view->showCells)
            if (cell->index == index) return cell->stateText->text;
        return "(not shown)";
    }
    // A drag of `dx` over `seconds`.
    void Drag(float dx, double seconds) {
        eng::PointerEventData e;
        view->OnPointerDown(e);
        view->OnBeginDrag(e);
        const int steps = 5;
        for (int i = 0; i < steps; ++i) {
            // The content is moved directly and the event carries no position. The view therefore
            // has to judge the drag by how far its content went and how long that took.
            view->m_Content->SetAnchoredPosition({view->ContentX() + dx / steps, 0});
            world->RunFor(seconds / steps);
        }
        view->OnEndDrag(e);
        view->OnPointerUp(e);
        // Three seconds let the snap after the release come to rest before positions are compared.
        world->RunFor(3);
    }
    bool Centred(int index) {
        // The target is the position stored for that card, with less than one unit of error
        // allowed.
        return std::fabs(view->ContentX() - view->cellContentPoss[static_cast<size_t>(index)]) < 1;
    }
};

// The list opens on the chapter being played. Chapter 0 with 20 of 50 pieces is uncomplete, 1 is
// in progress and 2 is not reached yet. Once both reached chapters are full, no card is in
// progress and the list opens at 0.
TEST(JigsawList, CardStatesAndWhereItOpens) {
    List l(4);
    JigsawRecall::PlayIndex(1);
    PanelsWorld::Pieces(0, 20);
    // Each key is translated to itself, so the states can be compared by key whatever language is
    // loaded.
    for (const char* key : {"IN PROGRESS", "LOCK", "UNCOMPLETE", "COMPLETE"})
        game::LocalizationManager::GetInstance()->dic.Set(key, key);
    l.Show();
    EXPECT_EQ(l.list->ShowIndex(), 1);
    EXPECT_TRUE(l.Centred(1));
    EXPECT_EQ(l.State(0), "UNCOMPLETE");
    EXPECT_EQ(l.State(1), "IN PROGRESS");
    EXPECT_EQ(l.State(2), "LOCK");
    EXPECT_TRUE(l.view->m_ScrollRect->Enabled()) << "on once shown";

    PanelsWorld::Pieces(0, 50);
    PanelsWorld::Pieces(1, 50);
    l.list->CloseClick();
    l.world->RunFor(1);
    // Scrolling is switched off on close and comes back with the next show.
    EXPECT_FALSE(l.view->m_ScrollRect->Enabled());
    l.Show();
    EXPECT_EQ(l.list->ShowIndex(), 0) << "all complete: card 0";
    EXPECT_EQ(l.State(0), "COMPLETE");
    EXPECT_EQ(l.State(1), "COMPLETE");
    testshot::Save(*l.world, "jigsaw-list");
}

TEST(JigsawList, FlicksMoveOneCardAndSlowDragsSnapToTheNearest) {
    List l(6);
    JigsawRecall::PlayIndex(5);
    PanelsWorld::Pieces(5, 10);
    l.Show();
    ASSERT_EQ(l.list->ShowIndex(), 5);
    // Jumps straight to card 2, so the drags below have neighbours on both sides.
    l.view->NormalizedPosition(2, true);
    const float w = l.view->cellSize.x;
    // Half a card's width in 0.1 s counts as a flick and moves on by one card, from 2 to 3.
    l.Drag(-0.5f * w, 0.1);  // a quick flick to the left
    EXPECT_EQ(l.view->Index(), 3);
    EXPECT_TRUE(l.Centred(3));
    l.Drag(0.03f * w, 0.1);  // too short to count
    EXPECT_EQ(l.view->Index(), 3);
    // At this speed distance decides: 1.4 card widths on from card 3 lies nearer to card 4 than to
    // card 5.
    l.Drag(-1.4f * w, 1.0);  // slow: the nearest card
    EXPECT_EQ(l.view->Index(), 4);
    EXPECT_TRUE(l.Centred(4));
    for (auto& cell : l.view->showCells)
        if (cell->index == 4) {
            // The centred card is drawn at full size.
            EXPECT_NEAR(cell->GetTransform()->LocalScale().x, 1.f, 1e-3);
        }
}

TEST(JigsawList, ATapScrollsThenOpensAReachedCard) {
    List l(4);
    JigsawRecall::PlayIndex(1);
    l.Show();
    // The card is looked up again for each tap because scrolling can give a card object to another
    // chapter. If the index is not in view, the result is an empty reference.
    auto cell = [&](int index) {
        for (auto& c : l.view->showCells)
            if (c->index == index) return c;
        return eng::Ref<game::JigsawRecallItem>();
    };
    ASSERT_EQ(l.view->Index(), 1);
    cell(2)->OnClick();  // a side card: only scrolls
    l.world->RunFor(3);
    EXPECT_TRUE(l.Centred(2));
    EXPECT_FALSE(l.Shown<JigsawRecallPanel>());
    // Card 2 is now centred, so this tap would open it, but play has reached only chapter 1.
    cell(2)->OnClick();  // beyond the chapter reached: nothing
    l.world->RunFor(1);
    EXPECT_FALSE(l.Shown<JigsawRecallPanel>());
    // Two taps are needed to open chapter 1 from here: the first brings its card to the middle,
    // and the second opens the screen and closes the list.
    cell(1)->OnClick();
    l.world->RunFor(3);
    cell(1)->OnClick();
    l.world->RunFor(1);
    EXPECT_TRUE(l.Shown<JigsawRecallPanel>());
    EXPECT_EQ(l.Panel<JigsawRecallPanel>()->index, 1);
    EXPECT_FALSE(l.list->isShowing);
}

TEST(JigsawList, ContentAsWideAsTheViewStaysFinite) {
    List l(1);
    // One card whose padding makes the content exactly the viewport's width.
    const float V = l.view->m_View->SizeDelta().x;
    const float w = l.view->itemPfb->GetComponent<game::JigsawRecallItem>()->SizeDelta().x;
    // The padding on both sides plus the card add up to the view's width: with V = 1000 and w =
    // 400 that is 300 + 400 + 300. The scroll length is then 0, and a position divided by it would
    // not be finite.
    l.view->padding = {(V - w) / 2, (V - w) / 2, 0, 0};
    // The padding has to be set before the show, which lays out the cards.
    l.Show();
    EXPECT_EQ(l.view->length, 0.f);
    EXPECT_EQ(l.view->NormalizedPosition(0, true), 0.f);
    EXPECT_TRUE(std::isfinite(l.view->cellContentPoss[0]));
    EXPECT_EQ(l.view->ContentX(), 0.f);
    ASSERT_EQ(l.view->showCells.size(), 1u);
    EXPECT_EQ(l.view->showCells[0]->GetTransform()->LocalScale().x, 1.f);
}

TEST(JigsawList, AHundredChaptersKeepOnlyTheCardsInView) {
    List l(100);
    JigsawRecall::PlayIndex(99);
    PanelsWorld::Pieces(0, 1);
    l.Show();
    std::set<const game::JigsawRecallItem*> made;
    // The steps of three make 34 stops from card 0 to card 99. New cards at each stop would make
    // the set of pointers grow far beyond the number in view.
    for (int i = 0; i < 100; i += 3) {
        l.view->NormalizedPosition(i, true);
        EXPECT_LE(static_cast<int>(l.view->showCells.size()), l.view->showCellsCount);
        for (auto& c : l.view->showCells) made.insert(c.Get());
    }
    EXPECT_LE(static_cast<int>(made.size()), l.view->showCellsCount + 1) << "cards are reused";
}

}  // namespace
