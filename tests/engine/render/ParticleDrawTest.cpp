// Particle systems in the frame: the window's backend (here off screen)
// draws world systems and UIParticle systems; headless keeps state only.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "RenderFixture.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/UIParticle.h"
#include "engine/content/Png.h"
#if defined(ENG_WITH_SDL)
#include "engine/render/sdl/SdlRenderer.h"
#endif

using namespace eng;
using namespace rendertest;

namespace {

// A burst of yellow stars in the world and of orange coins in the UI.
void BuildBurst() {
    auto camera = MakeMainCamera();
    camera->backgroundColor = {0.1f, 0.15f, 0.3f, 1};
    auto stars = GameObject::Create("stars")->AddComponent<ParticleSystem>();
    stars->GetTransform()->SetPosition({-0.5f, 0.2f, 0});
    stars->shape = ParticleShape::Star;
    stars->startColor = {1, 0.9f, 0.1f, 1};
    stars->startSize = 0.25f;
    stars->startSpeed = 1.2f;
    stars->startLifetime = 2;
    stars->emissionRate = 0;
    stars->burstCount = 24;
    stars->seed = 7;
    stars->Play();

    auto canvas = MakeCanvas("Canvas");
    auto coinsObject = MakeRect("coins", canvas, {80, -40}, {10, 10});
    auto coins = coinsObject->AddComponent<ParticleSystem>();
    coins->shape = ParticleShape::Coin;
    coins->startColor = {1, 0.5f, 0.05f, 1};
    coins->startSize = 14;
    coins->startSpeed = 70;
    coins->startLifetime = 2;
    coins->emissionRate = 0;
    coins->burstCount = 16;
    coins->seed = 3;
    coinsObject->AddComponent<UIParticle>();
    coins->Play();
}

int CountNear(const Texture2D& t, int r, int g, int b) {
    int n = 0;
    const auto& px = t.Pixels();
    for (size_t i = 0; i + 3 < px.size(); i += 4)
        if (std::abs(px[i] - r) < 40 && std::abs(px[i + 1] - g) < 40 && std::abs(px[i + 2] - b) < 40) ++n;
    return n;
}

}  // namespace

TEST(ParticleDraw, HeadlessKeepsStateOnlyAndTheFramePassHasBothSystems) {
    test::World world{SmallScreen()};
    BuildBurst();
    world.StepFrames(10);
    for (auto& item : Headless().Items()) EXPECT_NE(item.component, "ParticleSystem");
    EXPECT_EQ(Headless().Dump().find("coins"), std::string::npos);
    // What the window's backend is handed: the stars under the camera, the coins on the canvas.
    auto items = render::CollectFrame();
    int stars = 0, coins = 0;
    for (auto& item : items) {
        stars += item.path == "stars" && item.component == "ParticleSystem";
        coins += item.path == "Canvas/coins" && item.kind == DrawItem::Kind::Mesh;
    }
    EXPECT_EQ(stars, 1);
    EXPECT_EQ(coins, 1);
}

#if defined(ENG_WITH_SDL)
TEST(ParticleDraw, TheWindowsBackendDrawsABurst) {
    test::World world{SmallScreen()};
    std::string error;
    auto r = SdlRenderer::Offscreen(320, 240, &error);
    ASSERT_TRUE(r) << error;
    SdlRenderer* sdl = r.get();
    RenderService::Get().SetRenderer(std::move(r));
    BuildBurst();
    world.StepFrames(15);
    auto frame = sdl->LastFrame();
    ASSERT_TRUE(frame);
    png::Save(*frame, std::string(QB_BUILD_DIR) + "/particle-burst.png");
    EXPECT_GT(CountNear(*frame, 255, 230, 25), 200);  // the stars
    EXPECT_GT(CountNear(*frame, 255, 128, 13), 200);  // the coins
}
#endif
