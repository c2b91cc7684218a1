// The gift popups as drawn over the dimmed map: the opened mysterious box
// with its two rewards and the charity box's reveal; the SDL backend saves them.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/data/TaskDate.h"
#include "game/events/CharityPanel.h"
#include "game/events/MysteriousGiftPanel.h"
#include "game/ui/EventQueue.h"
#include "tests/game/ui/UiWorld.h"
#include "tests/game/ScreenShot.h"

using namespace game;

namespace {

struct GiftPicture : ::testing::Test {
    uitest::UiWorld w;

    void SetUp() override {
        auto cameraGo = eng::GameObject::Create("Main Camera");
        cameraGo->SetTag("MainCamera");
        cameraGo->GetTransform()->SetPosition({0, 0, -10});
        cameraGo->AddComponent<eng::Camera>()->backgroundColor = {0.31f, 0.56f, 0.27f, 1};
        auto& dic = LocalizationManager::GetInstance()->dic;
        // Each phrase is its own translation, so the render dump can be searched for the same text
        // that serves as the key.
        for (const char* phrase : {"MYSTERIOUS GIFT", "Pick a gift box!", "WATCH TO COLLECT", "CHARITY GIFT", "COLLECT"})
            dic.Set(phrase, phrase);
        dic.Set("赠送窗口文本3", "Here is your gift!");
        dic.Set("享受你的农场时光", "Enjoy your time on the farm!");
        w.world.Step();
        EventQueue::Clear();
        uitest::OpenLevels(20, 200);  // a ticket of 1000
    }
    void TearDown() override {
        // Scripted random numbers are static; any left unused would feed the draws of the next
        // test.
        eng::Random::ClearScripts();
        EventQueue::Clear();
    }

    // The texts and sprites given are drawn after the dim layer, in this order.
    void ExpectDrawnOverTheMask(std::initializer_list<const char*> parts) {
        // Searches the text dump of one rendered frame, where a later position means drawn later.
        // The ASSERT leaves only this helper, so the calling test still goes on to save its
        // picture.
        const std::string dump = w.world.Render().Dump();
        size_t at = dump.find("MaskPanel");
        ASSERT_NE(at, std::string::npos) << dump;
        for (const char* part : parts) {
            // Each search starts where the previous part was found, which is what checks the
            // order: a part drawn only before its predecessor counts as missing.
            const size_t next = dump.find(part, at);
            EXPECT_NE(next, std::string::npos) << part << " is not drawn over the mask\n" << dump;
            // A missing part leaves the position unchanged, so the parts after it are still
            // checked and reported in the same run.
            if (next != std::string::npos) at = next;
        }
        // A sprite missing from its atlas shows up only as a log line, so the logs are checked
        // along with the picture.
        for (const auto& line : w.world.Logs()) EXPECT_EQ(line.text.find("not found in atlas"), std::string::npos);
    }
};

TEST_F(GiftPicture, TheOpenedMysteriousBoxWithItsTwoRewards) {
    PlayerInfo::GetInstance()->Money(100000);
    auto gift = w.ui->GetPanel<MysteriousGiftPanel>();
    gift->ShowPanelAtStart();
    w.world.RunFor(0.6);
    // Scripted after the panel has opened and just before the choice, so that ChooseGift takes
    // these numbers and the opening does not use them up.
    eng::Random::ScriptInts({0, 1, 1, 0});  // 4 undos, 2500 coins
    gift->ChooseGift(1);
    // Long enough for the box to open and the rewards to appear; an earlier dump would lack the
    // amounts.
    w.world.RunFor(3.1);
    ExpectDrawnOverTheMask({"MYSTERIOUS GIFT", "sprite=coin", "sprite=游戏中-后退", "2,500", "× 4", "WATCH TO COLLECT"});
    testshot::Save(w.world, "mysterious-gift-open");
}

TEST_F(GiftPicture, TheCharityReveal) {
    PlayerInfo::GetInstance()->Money(10);
    TaskDate::GetInstance()->IsShowHarvestBtn(true);
    auto charity = w.ui->GetPanel<CharityPanel>();
    charity->ShowPanel();
    w.world.RunFor(0.6);
    charity->ClickAnim();
    // The reveal runs on after the click, so the texts, the amounts and the button are looked for
    // only once this time has passed.
    w.world.RunFor(5.2);
    ExpectDrawnOverTheMask({"CHARITY GIFT", "Here is your gift!", "Enjoy your time on the farm!", "sprite=coin", "6,500",
                            "sprite=free", "× 5", "COLLECT"});
    testshot::Save(w.world, "charity-reveal");
}

}  // namespace
