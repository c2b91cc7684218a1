// The coin offers as drawn: the shop over the dimmed map with bundle 2 first,
// the first-purchase offer counting down and the sale with a full star bar;
// no picture is missing, and the SDL backend saves them.
#include <gtest/gtest.h>

#include <filesystem>

#include "ShopWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/render/headless/HeadlessRenderer.h"
#include "engine/time/Clock.h"
#if defined(ENG_WITH_SDL)
#include "engine/render/sdl/SdlRenderer.h"
#endif

using namespace game;
using shoptest::ShopWorld;

namespace {

void Shoot(ShopWorld& s, const std::string& name) {
#if defined(ENG_WITH_SDL)
    std::string error;
    auto sdl = eng::SdlRenderer::Offscreen(1920, 1080, &error);
    ASSERT_TRUE(sdl) << error;
    sdl->SetKeepFrames(true);
    eng::SdlRenderer* saved = sdl.get();
    eng::RenderService::Get().SetRenderer(std::move(sdl));
    s.w.world.Step();
    const std::string file = std::string(QB_BUILD_DIR) + "/screens/" + name + ".png";
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    EXPECT_TRUE(saved->SavePng(file));
#else
    (void)s;
    (void)name;
#endif
}

void MapCamera() {
    auto cameraGo = eng::GameObject::Create("Main Camera");
    cameraGo->SetTag("MainCamera");
    cameraGo->GetTransform()->SetPosition({0, 0, -10});
    cameraGo->AddComponent<eng::Camera>()->backgroundColor = {0.31f, 0.56f, 0.27f, 1};
}

void ExpectDrawn(ShopWorld& s, std::initializer_list<const char*> texts) {
    const std::string dump = s.w.world.Render().Dump();
    for (const char* shown : texts) EXPECT_NE(dump.find(shown), std::string::npos) << shown << " is not drawn";
    for (const auto& line : s.w.world.Logs()) EXPECT_EQ(line.text.find("not found in atlas"), std::string::npos) << line.text;
}

TEST(ShopPicture, TheShopShowsBundleTwoFirstAndTheVideoRow) {
    ShopWorld s;
    MapCamera();
    s.SetVideo(true);
    TaskDate::GetInstance()->WatchVideoCount(2);
    PurchasePanel::ShowPanel();
    s.w.world.RunFor(1);
    EXPECT_EQ(s.Shop()->flash_materialIndex, 1);
    EXPECT_TRUE(s.Shop()->MoneyItem[7]->ActiveSelf());
    EXPECT_EQ(s.Shop()->sliderText->text, "2 / 5");
    ExpectDrawn(s, {"SHOP", "50,000", "2 / 5", "$6.99", "MORE"});
    Shoot(s, "shop-main");
}

TEST(ShopPicture, TheFirstPurchaseOfferCountsDown) {
    ShopWorld s;
    MapCamera();
    TaskDate::GetInstance()->IsFristTimeInFriPurPanel(false);
    FirstPurPanel::isHaveShow = true;
    auto offer = s.ui()->GetPanel<FirstPurPanel>();
    TaskDate::GetInstance()->FirstPurStartTime(eng::Clock::Now() - eng::TimeSpan::FromSeconds(12 * 60 + 47));
    FirstPurPanel::FirstPurTimerStrHandle();
    offer->ShowFirstPurPanel();
    s.w.world.RunFor(1);
    ExpectDrawn(s, {"STARTER PACK", "47:12", "50,000", "$0.99"});
    Shoot(s, "first-purchase");
}

TEST(ShopPicture, TheSaleWithAFullStarBar) {
    ShopWorld s;
    MapCamera();
    TaskDate* task = TaskDate::GetInstance();
    task->IsFiftyEightySaleStart(true);
    task->FiftyEightySaleTime(eng::Clock::Now() - eng::TimeSpan::FromSeconds(600));
    task->FiftyEightySaleStarCount(15);
    s.ui()->fiftyEightySalePanel()->FiftyEightySalePanelActive(true);
    s.w.world.RunFor(1);
    ExpectDrawn(s, {"SALE", "150,000", "x9", "x6", "15/15"});
    Shoot(s, "sale-full");
}

}  // namespace
