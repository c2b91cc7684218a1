// A fixed scene drawn off screen by the SDL backend and compared with the
// committed reference picture. QB_WRITE_REFERENCE=1 writes the reference anew.
#if defined(ENG_WITH_SDL)
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "RenderFixture.h"
#include "engine/content/Png.h"
#include "engine/render/ProceduralSprites.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"

using namespace eng;
using namespace rendertest;

namespace {

const std::string kReference = std::string(QB_SOURCE_DIR) + "/tests/engine/render/reference/scene.png";

std::shared_ptr<Texture2D> ReadPng(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return png::Decode(bytes);
}

struct Difference {
    int over = 0;       // pixels with a channel beyond the tolerance
    int largest = 0;
};

Difference Compare(const Texture2D& a, const Texture2D& b, int tolerance) {
    Difference d;
    for (size_t i = 0; i < a.Pixels().size(); i += 4) {
        int worst = 0;
        for (size_t k = 0; k < 4; ++k) worst = std::max(worst, std::abs(a.Pixels()[i + k] - b.Pixels()[i + k]));
        d.largest = std::max(d.largest, worst);
        if (worst > tolerance) ++d.over;
    }
    return d;
}

class OffscreenScene : public ::testing::Test {
protected:
    test::World world{SmallScreen()};
    std::unique_ptr<SpriteAtlas> cards = render::ProceduralAtlas("cards", {"card/3/12", "card/back"}, 1);
    SdlRenderer* sdl = nullptr;

    void SetUp() override {
        std::string error;
        auto r = SdlRenderer::Offscreen(320, 240, &error);
        ASSERT_TRUE(r) << error;
        sdl = r.get();
        RenderService::Get().SetRenderer(std::move(r));
        BuildScene();
    }

    void BuildScene() {
        auto camera = MakeMainCamera();
        camera->backgroundColor = {0.12f, 0.35f, 0.22f, 1};
        auto canvas = MakeCanvas("Canvas");
        // Overlapping translucent images: red under green under blue.
        MakeImage("red", canvas, {-110, 60}, {80, 80}, {0.9f, 0.1f, 0.1f, 0.8f});
        MakeImage("green", canvas, {-80, 40}, {80, 80}, {0.1f, 0.8f, 0.2f, 0.5f});
        auto group = MakeRect("group", canvas, {-50, 20}, {80, 80});
        group->AddComponent<CanvasGroup>()->alpha = 0.5f;
        MakeImage("blue", group, {}, {80, 80}, {0.1f, 0.3f, 0.95f, 1});
        // A mask: the child is wider than its parent and is cut at the parent's rect.
        auto window = MakeImage("window", canvas, {60, 70}, {100, 60}, {1, 1, 1, 1});
        window->GetGameObject()->AddComponent<Mask>();
        MakeImage("stripe", window->GetGameObject(), {0, 0}, {200, 20}, {0.95f, 0.6f, 0.1f, 1});
        // Rotated text.
        auto label = MakeText("label", canvas, {-60, -70}, {160, 40}, "Quillbrook", 26, Color::White());
        label->GetTransform()->SetLocalEulerAngles({0, 0, 20});
        // A card face from the procedural provider, as an image, and a card back in the world.
        auto face = MakeImage("face", canvas, {90, -40}, {70, 109});
        face->sprite = cards->GetSprite("card/3/12");
        auto back = GameObject::Create("back");
        back->GetTransform()->SetPosition({0.1f, -0.3f, 0});
        back->GetTransform()->SetLocalScale({0.5f, 0.5f, 1});
        back->GetTransform()->SetLocalEulerAngles({0, 0, -15});
        back->AddComponent<SpriteRenderer>()->sprite = cards->GetSprite("card/back");
    }
};

}  // namespace

TEST_F(OffscreenScene, MatchesTheReferencePicture) {
    world.Step();
    auto frame = sdl->LastFrame();
    ASSERT_TRUE(frame);
    ASSERT_EQ(frame->Width(), 320);
    ASSERT_EQ(frame->Height(), 240);
    const char* write = std::getenv("QB_WRITE_REFERENCE");
    if (write && std::string(write) == "1") {
        std::filesystem::create_directories(std::filesystem::path(kReference).parent_path());
        ASSERT_TRUE(png::Save(*frame, kReference));
        GTEST_SKIP() << "reference written to " << kReference;
    }
    auto reference = ReadPng(kReference);
    ASSERT_TRUE(reference) << "no reference picture at " << kReference << " (QB_WRITE_REFERENCE=1 writes it)";
    ASSERT_EQ(reference->Width(), frame->Width());
    ASSERT_EQ(reference->Height(), frame->Height());
    // Font rasterisers differ a little between versions; the shapes must not.
    Difference d = Compare(*frame, *reference, 24);
    EXPECT_LE(d.over, 320 * 240 / 500) << "largest channel difference " << d.largest;
    if (d.over > 320 * 240 / 500) png::Save(*frame, std::string(QB_BUILD_DIR) + "/render-scene-actual.png");
}

#endif
