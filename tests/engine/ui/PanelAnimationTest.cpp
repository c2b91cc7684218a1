/*
 * Checks on which frames a panel's show and hide animations fire their events, and what state they
 * leave the panel in. Listeners write each event with its frame count, and the tests step the
 * world and compare the list. At 1/60 s a frame, showing takes 18 frames and hiding 12.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PanelAnimation.h"

using namespace eng;
using namespace uitest;

namespace {
class PanelAnimationTest : public UiTest {
protected:
    Ref<GameObject> panel = MakeImage("Panel", canvasGo, {0, 0}, {600, 400});
    Ref<PanelAnimation> anim = panel->AddComponent<PanelAnimation>();
    // Hides the inherited events member, so in these tests the name means this log and not the
    // event system.
    std::vector<std::string> events;

    void SetUp() override {
        anim->onShowStarted.Add([this] { events.push_back("started@" + std::to_string(Time::FrameCount())); });
        anim->onShowFinished.Add([this] { events.push_back("shown@" + std::to_string(Time::FrameCount())); });
        anim->onHideFinished.Add([this] {
            // The " active" suffix would break the comparisons, so they also prove that the panel
            // is switched off before this event fires.
            events.push_back("hidden@" + std::to_string(Time::FrameCount()) + (panel->ActiveSelf() ? " active" : ""));
        });
        // Switched off directly and not through Hide, so the log starts empty.
        panel->SetActive(false);
        world.Step();
    }
    int Frame() { return Time::FrameCount(); }
};
}  // namespace

TEST_F(PanelAnimationTest, ShowAndHideFireOnTheirFrames) {
    int k = Frame();
    anim->Show();
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_FLOAT_EQ(panel->GetTransform()->LocalScale().x, 0);
    world.StepFrames(17);
    EXPECT_EQ(events, (std::vector<std::string>{"started@" + std::to_string(k)}));
    world.Step();  // 18 frames of 1/60 s: 0.3 s
    EXPECT_EQ(events.back(), "shown@" + std::to_string(k + 18));
    EXPECT_FLOAT_EQ(panel->GetTransform()->LocalScale().x, 1);

    int h = Frame();
    anim->Hide();
    world.StepFrames(11);
    EXPECT_TRUE(panel->ActiveSelf());
    world.Step();  // 0.2 s
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(events.back(), "hidden@" + std::to_string(h + 12));
    EXPECT_FLOAT_EQ(panel->GetTransform()->LocalScale().x, 1);  // ready for the next show
}

TEST_F(PanelAnimationTest, RepeatedHideRestartsAndShowCancelsAHide) {
    anim->Show();
    world.RunFor(0.5);
    events.clear();

    anim->Hide();
    world.StepFrames(6);
    int again = Frame();
    // Left alone, the first hide would finish 6 frames from here; the 11 quiet frames show that
    // its timer was restarted.
    anim->Hide();
    world.StepFrames(11);
    EXPECT_TRUE(events.empty());
    world.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"hidden@" + std::to_string(again + 12)}));

    events.clear();
    anim->Show();
    world.RunFor(0.5);
    anim->Hide();
    world.StepFrames(5);
    int k = Frame();
    anim->Show();  // the hide is dropped without its event
    world.RunFor(1.0);
    // RunFor(0.5) is 30 frames and 5 more follow, so the first show began at k - 35. No "hidden"
    // entry may appear between the pairs.
    EXPECT_EQ(events, (std::vector<std::string>{"started@" + std::to_string(k - 5 - 30), "shown@" + std::to_string(k - 5 - 30 + 18),
                                                "started@" + std::to_string(k), "shown@" + std::to_string(k + 18)}));
    EXPECT_TRUE(panel->ActiveSelf());
}

TEST_F(PanelAnimationTest, FadeUsesTheGroupAndTimeScaleFreezesIt) {
    anim->style = PanelAnimation::Style::Fade;
    anim->Show();
    // Fetched after Show, which provides the group; the test adds none itself.
    auto group = panel->GetComponent<CanvasGroup>();
    ASSERT_TRUE(group);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    world.StepFrames(9);
    // Halfway through, a linear fade would be at exactly 0.5, so this expects one that starts
    // fast.
    EXPECT_GT(group->alpha, 0.5f);
    EXPECT_LT(group->alpha, 1);

    Time::SetTimeScale(0);
    world.StepFrames(60);
    EXPECT_LT(group->alpha, 1);
    Time::SetTimeScale(1);
    world.StepFrames(9);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_EQ(events.size(), 2u);
}
