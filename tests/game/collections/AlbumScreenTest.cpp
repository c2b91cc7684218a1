// The pack-opening panel as drawn from the served album bundle: the stands on
// the dimmed map, then the six placed cards of a grade-5 pack with their
// stars. The SDL backend saves both pictures.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/RenderService.h"
#include "engine/render/headless/HeadlessRenderer.h"
#include "tests/game/collections/AlbumUiWorld.h"
#if defined(ENG_WITH_SDL)
#include "engine/render/sdl/SdlRenderer.h"
#endif

namespace {

namespace fs = std::filesystem;
using albumtest::Pick;
constexpr int P = Pick;

albumtest::AlbumOptions Served() {
    albumtest::AlbumOptions o;
    o.bundleFile = fs::path(QB_BUILD_DIR) / "content/served/quillbrook_farm/album.ab";
    return o;
}

int Count(const std::vector<eng::DrawItem>& items, const std::string& sprite, const std::string& under) {
    int n = 0;
    for (const auto& item : items) n += item.sprite == sprite && item.path.find(under) != std::string::npos;
    return n;
}

#if defined(ENG_WITH_SDL)
void SavePicture(albumtest::AlbumUi& w, const std::string& name) {
    std::string error;
    auto sdl = eng::SdlRenderer::Offscreen(1920, 1080, &error);
    ASSERT_TRUE(sdl) << error;
    sdl->SetKeepFrames(true);
    eng::SdlRenderer* saved = sdl.get();
    eng::RenderService::Get().SetRenderer(std::move(sdl));
    w.Step();
    const std::string file = std::string(QB_BUILD_DIR) + "/screens/" + name + ".png";
    fs::create_directories(fs::path(file).parent_path());
    EXPECT_TRUE(saved->SavePng(file));
}
#endif

TEST(AlbumScreen, StandsThenTheSixPlacedCardsWithTheirStars) {
    ASSERT_TRUE(fs::exists(Served().bundleFile));
    for (bool cards : {false, true}) {
        albumtest::AlbumUi w(Served());
        w.Start();
        w.Ctrl()->AddPacksCount(5, 1);
        w.Ctrl()->AddPacksCount(2, 3);
        auto panel = w.Panel();
        ASSERT_TRUE(panel);
        panel->AlbumPackOpen_PANEL_ACTIVE(true);
        w.RunFor(0.6);
        auto items = w.World().Render().Items();
        if (!cards) {
            for (int g = 1; g <= 5; ++g) EXPECT_EQ(Count(items, "卡包图标" + std::to_string(g), "/packs/pack"), 1) << g;
#if defined(ENG_WITH_SDL)
            SavePicture(w, "album-pack-stands");
#endif
            continue;
        }
        // F5, F4, then grades 1, 2, 3 and 1: sixteen stars in all.
        eng::Random::ScriptInts({P, 1, P, 1, 1, P, 2, P, 3, P, 1, P});
        w.World().Tap("View/AlbumPackOpenPanel/view/packs/pack5");
        w.RunFor(2.5 + 6 * 0.5 + 0.8 + 0.5);
        items = w.World().Render().Items();
        int frames = 0;
        for (const auto& s : {"底框123", "底框4", "底框5"}) frames += Count(items, s, "/cards/StampCard");
        EXPECT_EQ(frames, 6);
        EXPECT_EQ(Count(items, "星星", "/cards/StampCard"), 16);
#if defined(ENG_WITH_SDL)
        SavePicture(w, "album-pack-cards");
#endif
    }
}

}  // namespace
