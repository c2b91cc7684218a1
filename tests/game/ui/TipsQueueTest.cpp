// The tutorial tips the popup queue runs: each points at its hub button and
// hands the queue on, or clears it, as its closing says.
#include <gtest/gtest.h>

#include "UiWorld.h"
#include "game/collections/JigsawRecall.h"
#include "game/core/data/TaskDate.h"
#include "game/ui/EventQueue.h"
#include "game/ui/TipsPanel.h"

using namespace game;

namespace {

struct QueueTips : ::testing::Test {
    uitest::UiWorld w;
    TipsPanel* tips = nullptr;
    int nextRan = 0;
    void SetUp() override {
        EventQueue::Clear();
        tips = TipsPanel::Build(eng::GameObject::FindWithTag("View"));
        for (auto* button : {&w.hub->passBtn, &w.hub->fertileFieldBtn, &w.hub->albumBtn, &w.hub->jigsawRecallBtn}) {
            *button = eng::GameObject::Create<eng::RectTransform>("button", w.hub->GetGameObject());
            dynamic_cast<eng::RectTransform*>((*button)->GetTransform())->SetSizeDelta({120, 120});
            (*button)->AddComponent<eng::Image>();
        }
        w.world.Step();
    }
    void TearDown() override { EventQueue::Clear(); }
    // Queues the tip and a step behind it, and runs the tip.
    void Run(void (TipsPanel::*starter)()) {
        nextRan = 0;
        EventQueue::Clear();
        TipsPanel* panel = tips;
        int* ran = &nextRan;
        EventQueue::AddLast([panel, starter] { (panel->*starter)(); });
        EventQueue::AddLast([ran] { ++*ran; });
        EventQueue::Dequeue();
    }
};

}  // namespace

TEST_F(QueueTips, EachQueuedTipReleasesOrClearsTheQueue) {
    struct Row {
        int index;
        void (TipsPanel::*starter)();
        bool spotReleases;  // the spot hands the queue on (else it clears it or opens a panel)
    };
    const Row rows[] = {{29, &TipsPanel::IsShowFerTileFieldTips, false},
                        {34, &TipsPanel::AlbumOpenedTips, true},
                        {38, &TipsPanel::JigsawRecallTips, true}};
    for (const Row& r : rows) {
        for (const bool spot : {false, true}) {
            Run(r.starter);
            ASSERT_TRUE(tips->isActiving) << r.index;
            EXPECT_EQ(tips->tipsIndex, r.index);
            EXPECT_EQ(nextRan, 0) << r.index;
            tips->TipsOFF(spot);
            EXPECT_EQ(nextRan, !spot || r.spotReleases ? 1 : 0) << r.index << " spot " << spot;
            if (r.index == 29 && spot) {
                EXPECT_EQ(EventQueue::EventCount(), 0);
            }
        }
    }
    EXPECT_TRUE(TaskDate::GetInstance()->IsFerTileFieldTips());
    EXPECT_TRUE(TaskDate::GetInstance()->IsAlbumOpenedTips());
    EXPECT_TRUE(JigsawRecall::Tip());
}

TEST_F(QueueTips, ThePassTipsBackgroundReleasesTheQueueAndAMissingButtonSkipsIt) {
    Run(&TipsPanel::PassTips);
    ASSERT_TRUE(tips->isActiving);
    EXPECT_EQ(tips->tipsIndex, 26);
    tips->TipsOFF(false);
    EXPECT_EQ(nextRan, 1);

    // Without its button the tip is skipped and the queue moves on at once.
    eng::Destroy(w.hub->passBtn);
    w.hub->passBtn = {};
    w.world.Step();
    Run(&TipsPanel::PassTips);
    EXPECT_FALSE(tips->isActiving);
    EXPECT_EQ(nextRan, 1);
}
