// Materials: stored properties, instances, and what the SDL backend draws for each program.
#include <gtest/gtest.h>

#include <algorithm>

#include "RenderFixture.h"
#include "engine/render/Material.h"

#if defined(ENG_WITH_SDL)
#include "engine/render/sdl/SdlRenderer.h"
#endif

using namespace eng;
using namespace rendertest;

TEST(Material, StoresEveryPropertyAndInstancesAreIndependent) {
    test::World world;
    auto hole = Materials::Get("Spotlight");
    hole->SetFloat("_Slider", 120);
    hole->SetVector("_Center", {10, 20, 0, 0});
    hole->SetInt("_Stencil", 3);
    hole->SetColor("_Tint", {1, 0, 0, 1});
    // Asking by name again gives the same object, so a value set through one lookup is seen
    // through the others.
    EXPECT_EQ(Materials::Get("Spotlight"), hole);
    EXPECT_EQ(hole->GetFloat("_Slider"), 120);
    EXPECT_EQ(hole->GetVector("_Center"), (Vector4{10, 20, 0, 0}));
    EXPECT_EQ(hole->GetInt("_Stencil"), 3);
    EXPECT_EQ(hole->GetColor("_Tint"), (Color{1, 0, 0, 1}));
    EXPECT_FALSE(hole->HasProperty("_Magnitude"));
    // An unset float reads as 0, so only HasProperty can tell it from a stored 0.
    EXPECT_EQ(hole->GetFloat("_Magnitude"), 0);

    auto mine = Materials::Instance("Spotlight");
    EXPECT_EQ(mine->Name(), "Spotlight (Instance 1)");
    EXPECT_EQ(mine->shader, "Spotlight");
    // Writing to the instance must leave the shared material at 120. The instance is registered
    // under its generated name, which is how an image, holding just a material name, can find it
    // and its shader.
    mine->SetFloat("_Slider", 5);
    EXPECT_EQ(hole->GetFloat("_Slider"), 120);
    EXPECT_EQ(Materials::Find(mine->Name()), mine);
    EXPECT_EQ(Materials::ShaderOf(mine->Name()), "Spotlight");
    EXPECT_EQ(Materials::ShaderOf("GrayWhite"), "GrayWhite");
}

#if defined(ENG_WITH_SDL)
namespace {
// Draws into a 200 x 100 off-screen frame and reads single pixels back. The canvas centre is at
// screen (100, 50), so an image at (-60, 0) is sampled at (40, 50).
class SdlPrograms : public ::testing::Test {
protected:
    test::World world{SmallScreen(200, 100)};
    SdlRenderer* sdl = nullptr;
    Ref<GameObject> canvas;
    std::shared_ptr<Texture2D> texture = std::make_shared<Texture2D>(2, 2);
    SpriteAtlas atlas;

    void SetUp() override {
        std::string error;
        auto r = SdlRenderer::Offscreen(200, 100, &error);
        ASSERT_TRUE(r) << error;
        // Taken before the move below, which hands the renderer to the service. The pointer stays
        // usable only while the service keeps that renderer.
        sdl = r.get();
        RenderService::Get().SetRenderer(std::move(r));
        canvas = MakeCanvas("Canvas");
        // A pure orange texture.
        for (size_t i = 0; i < texture->Pixels().size(); i += 4) {
            texture->Pixels()[i] = 255;
            texture->Pixels()[i + 1] = 128;
            texture->Pixels()[i + 2] = 0;
            texture->Pixels()[i + 3] = 255;
        }
        atlas.Add("orange", Sprite::Create(texture, {0, 0, 2, 2}));
    }

    // The pixel at screen (x, y), origin bottom-left.
    std::array<int, 4> At(int x, int y) {
        auto frame = sdl->LastFrame();
        // Rows are stored from the top, so y is flipped: (40, 50) is row 49, pixel 49 * 200 + 40 =
        // 9840, byte 39360. Nothing checks the range, so x must stay below 200 and y below 100.
        const uint8_t* p = &frame->Pixels()[(static_cast<size_t>(99 - y) * 200 + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

// Alpha is read but not compared.
void ExpectColour(std::array<int, 4> got, std::array<int, 3> want, int tolerance = 3) {
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[k], want[k], tolerance) << "channel " << k;
}
}  // namespace

TEST_F(SdlPrograms, DefaultGreyAndAdditiveFlash) {
    auto plain = MakeImage("plain", canvas, {-60, 0}, {40, 40});
    plain->sprite = atlas.GetSprite("orange");
    auto grey = MakeImage("grey", canvas, {0, 0}, {40, 40});
    grey->sprite = atlas.GetSprite("orange");
    grey->material = "GrayWhite";
    // The grey tint halves the orange to about (128, 64, 0), leaving room for the flash to add it
    // again without clipping. An untinted picture would saturate red and hide the effect.
    auto flash = MakeImage("flash", canvas, {60, 0}, {40, 40}, {0.5f, 0.5f, 0.5f, 1});
    flash->sprite = atlas.GetSprite("orange");
    flash->material = "Flash";
    Materials::Get("Flash")->SetFloat("_Magnitude", 15);  // full strength: the picture added once more
    world.Step();
    ExpectColour(At(40, 50), {255, 128, 0});
    // Weighted luma in integers, with 500 added to round: (76245 + 75136 + 500) / 1000 = 151. Blue
    // is 0 and adds nothing.
    int l = (255 * 299 + 128 * 587 + 500) / 1000;
    ExpectColour(At(100, 50), {l, l, l});
    ExpectColour(At(160, 50), {255, 128, 0}, 4);  // half orange, twice
}

TEST_F(SdlPrograms, RichTextColoursSizesAndCharactersTheFontLacks) {
    auto text = MakeText("rich", canvas, {}, {200, 100}, "<b>Big</b> <color=#FF0000>red</color> <size=30>大</size>", 24,
                         {1, 1, 1, 1});
    world.Step();
    int red = 0, white = 0;
    auto frame = sdl->LastFrame();
    for (size_t i = 0; i < frame->Pixels().size(); i += 4) {
        const uint8_t* p = &frame->Pixels()[i];
        // The wide margins count solid glyph pixels and leave out most blended edges. The test
        // asks for a minimum and not an exact count, since glyph shapes depend on the font.
        if (p[0] > 200 && p[1] < 60 && p[2] < 60) ++red;
        if (p[0] > 200 && p[1] > 200 && p[2] > 200) ++white;
    }
    EXPECT_GT(red, 30);
    EXPECT_GT(white, 30);
    auto logs = world.Logs();
    EXPECT_TRUE(std::none_of(logs.begin(), logs.end(), [](const LogLine& l) { return l.level == LogLevel::Error; }));
}

TEST_F(SdlPrograms, SpotlightCutsItsHoleAndUnknownProgramsWarnOnce) {
    auto dim = MakeImage("dim", canvas, {}, {200, 100}, {0.2f, 0.2f, 0.8f, 1});
    auto hole = Materials::Instance("Spotlight");
    // The offset puts the hole at screen (150, 50) with radius 20. The sample at (100, 50) is 50
    // away and keeps the image's colour, 0.2 * 255 = 51 and 0.8 * 255 = 204.
    hole->SetVector("_Center", {50, 0, 0, 0});  // canvas units from the canvas centre
    hole->SetFloat("_Slider", 20);
    dim->material = hole->Name();
    auto odd = MakeImage("odd", canvas, {-80, 40}, {20, 10}, {1, 1, 1, 1});
    odd->material = "UIEffect/Shiny";
    world.Step();
    // The second frame draws the unknown program again, so a warning repeated per frame would
    // raise the count below to 2.
    world.Step();
    ExpectColour(At(150, 50), {0, 0, 0});  // the clear colour shows through the hole
    ExpectColour(At(100, 50), {51, 51, 204});
    ExpectColour(At(20, 10), {51, 51, 204});
    ExpectColour(At(20, 90), {255, 255, 255});  // drawn as the default
    auto logs = world.Logs();
    EXPECT_EQ(std::count_if(logs.begin(), logs.end(),
                            [](const LogLine& l) { return l.text.find("'UIEffect/Shiny' is not implemented") != std::string::npos; }),
              1);
}
#endif
