// The rating prompt, the update prompt's reward form and the share tab as
// drawn over the map; the SDL backend saves them.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Settings.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "game/core/data/Date.h"
#include "game/core/data/LevelDate.h"
#include "game/services/CommentPanel.h"
#include "game/services/SharePanel.h"
#include "game/services/UpdateChecker.h"
#include "game/services/UpdatePushPanel.h"
#include "game/shop/Multi_FuncPanel.h"
#include "game/ui/EventQueue.h"
#include "tests/game/services/ServicesWorld.h"
#include "tests/game/ui/UiWorld.h"
#include "tests/game/ScreenShot.h"

using namespace game;

namespace {

// Draws three service screens in a test world and saves each as a picture through testshot::Save.
// SetUp starts the records before it builds the UI, adds a main camera, steps one frame and
// empties the event queue, so that a test opens just the panel it wants. Each test then moves the
// world's clock forward before it looks, and ExpectDrawn searches a text dump of the rendered
// frame.
struct ServicesPicture : ::testing::Test {
    servicestest::ServicesWorld w{{}, false};

    void SetUp() override {
        w.Start();
        uitest::BuildUi();
        auto cameraGo = eng::GameObject::Create("Main Camera");
        cameraGo->SetTag("MainCamera");
        cameraGo->GetTransform()->SetPosition({0, 0, -10});
        cameraGo->AddComponent<eng::Camera>()->backgroundColor = {0.31f, 0.56f, 0.27f, 1};
        w.world.Step();
        EventQueue::Clear();
        auto& marks = LevelDate::GetInstance()->levelStarMark;
        marks.Clear();
        // Indexes 0 to 29 get 0 and the other 170 get -1, which makes 30 open levels; the 750 on
        // the share tab follows from that count.
        for (int i = 0; i < 200; ++i) marks.Add(i < 30 ? 0 : -1);
    }
    // The flag is static and outlives the fixture's world, so a set flag would carry the reward
    // form into the next test.
    void TearDown() override { UpdateChecker::isUpdated = false; }

    void ExpectDrawn(std::initializer_list<const char*> texts) {
        const std::string dump = w.world.Render().Dump();
        for (const char* shown : texts) EXPECT_NE(dump.find(shown), std::string::npos) << shown << " is not drawn";
    }
};

TEST_F(ServicesPicture, TheRatingPromptWithFourStars) {
    auto panel = MyUIManager::GetInstance()->GetPanel<CommentPanel>();
    panel->ShowCommentPanel();
    w.world.RunFor(2.5);
    panel->SetStarCount(4);
    w.world.Step();
    // Stars count from index 0, so four stars end at stars[3] and stars[4] is the first one off.
    EXPECT_TRUE(panel->stars[3]->GetGameObject()->ActiveInHierarchy());
    EXPECT_FALSE(panel->stars[4]->GetGameObject()->ActiveSelf());
    testshot::Save(w.world, "rating-four-stars");
}

TEST_F(ServicesPicture, TheUpdatePromptInItsRewardForm) {
    Date::GetInstance()->version_Previous = "2.30.0";
    UpdateChecker::Instance();
    w.world.Step();
    // Set by hand in place of a real installed update, and before Show, so that the prompt opens
    // in its reward form.
    UpdateChecker::isUpdated = true;
    UpdatePushPanel::Show("launch");
    w.world.RunFor(1);
    ExpectDrawn({"Thanks for updating", "3,000", "x2", "Collect"});
    testshot::Save(w.world, "update-reward");
}

TEST_F(ServicesPicture, TheShareTab) {
    auto hub = Multi_FuncPanel::GetInstance();
    hub->MULTI_FUNC_PANEL_ACTIVE(true);
    hub->sharePanel->GetGameObject()->SetActive(true);
    hub->sharePanel->SHARE_PANEL_ACTIVE(true);
    w.world.RunFor(1);
    ExpectDrawn({"750"});
    testshot::Save(w.world, "share-tab");
}

}  // namespace
