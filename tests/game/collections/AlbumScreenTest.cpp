// The pack-opening panel as drawn from the served album bundle: the stands on
// the dimmed map, then the six placed cards of a grade-5 pack with their
// stars. The SDL backend saves both pictures.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/RenderService.h"
#include "engine/render/headless/HeadlessRenderer.h"
#include "game/collections/AlbumCatalogPanel.h"
#include "game/collections/AlbumPackCompletePanel.h"
#include "game/collections/AlbumStarCenterPanel.h"
#include "tests/game/collections/AlbumUiWorld.h"
#include "tests/game/ScreenShot.h"

namespace {

namespace fs = std::filesystem;
using albumtest::Pick;
// A card choice within a grade, used in the scripted draws below. It is 0, which stays valid
// however few cards a grade has.
constexpr int P = Pick;

// A non-empty bundleFile makes AlbumWorld copy this built bundle to the device path instead of
// packing one from MiniPacks, so the pack and card names come from the served content.
albumtest::AlbumOptions Served() {
    albumtest::AlbumOptions o;
    o.bundleFile = fs::path(QB_BUILD_DIR) / "content/served/quillbrook_farm/album.ab";
    return o;
}

// The sprite name must match exactly, while the path only has to contain the given text.
// "/cards/StampCard" therefore also matches objects below a card, such as its stars.
int Count(const std::vector<eng::DrawItem>& items, const std::string& sprite, const std::string& under) {
    int n = 0;
    for (const auto& item : items) n += item.sprite == sprite && item.path.find(under) != std::string::npos;
    return n;
}

TEST(AlbumScreen, StandsThenTheSixPlacedCardsWithTheirStars) {
    ASSERT_TRUE(fs::exists(Served().bundleFile));
    // Each picture gets its own world, since the first pass stops at the stands. The two worlds
    // share one scratch folder name, so the first must be gone before the second is built, which
    // the loop scope ensures.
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
            // All five stands are expected, although packs were added for two grades only.
            for (int g = 1; g <= 5; ++g) EXPECT_EQ(Count(items, "卡包图标" + std::to_string(g), "/packs/pack"), 1) << g;
            testshot::Save(w, "album-pack-stands");
            continue;
        }
        // F5, F4, then grades 1, 2, 3 and 1: sixteen stars in all.
        eng::Random::ScriptInts({P, 1, P, 1, 1, P, 2, P, 3, P, 1, P});
        // The draws have to be scripted before this tap, because it is what opens the pack.
        w.World().Tap("View/AlbumPackOpenPanel/view/packs/pack5");
        // The sum is 6.8 seconds. The items are fetched again afterwards, since the earlier list
        // dates from before the tap.
        w.RunFor(2.5 + 6 * 0.5 + 0.8 + 0.5);
        items = w.World().Render().Items();
        int frames = 0;
        // Only the total over the three frame sprites is checked: one card each for F5 and F4 plus
        // four of lower grade make 6.
        for (const auto& s : {"底框123", "底框4", "底框5"}) frames += Count(items, s, "/cards/StampCard");
        EXPECT_EQ(frames, 6);
        // One star per grade point: 5 + 4 + 1 + 2 + 3 + 1 = 16.
        EXPECT_EQ(Count(items, "星星", "/cards/StampCard"), 16);
        testshot::Save(w, "album-pack-cards");
    }
}

// The catalogue with its nine thumbnails and stars, a pack page of nine
// cards, the star center's shelf and a completion screen.
TEST(AlbumScreen, CatalogueAPackPageTheStarCenterAndACompletion) {
    ASSERT_TRUE(fs::exists(Served().bundleFile));
    albumtest::AlbumUi w(Served());
    w.Start();
    w.Ctrl()->SetAlbumFirstTimeOpened();
    w.Ctrl()->AddStarsCount(120);
    auto catalog = w.ui.ui->GetPanel<game::AlbumCatalogPanel>();
    ASSERT_TRUE(catalog);
    catalog->AlbumCatalog_PANEL_ACTIVE(true);
    w.RunFor(1);
    auto items = w.World().Render().Items();
    EXPECT_EQ(Count(items, "星星", "/catalog/stars"), 1);
    EXPECT_TRUE(catalog->m_RedPoint->ActiveSelf());
    testshot::Save(w, "album-catalogue");
    const auto first = w.Ctrl()->GetAllStampName()[0];
    // Cards are recorded under their sprite name. This has to happen before the thumbnail is
    // tapped, so that the page opens with its first card collected and the second not.
    w.Ctrl()->AlbumData().AddStampCardCollected(first, w.Ctrl()->GetStampPackConfigByIndex(0)->stampCards[0].sprite);
    w.World().Tap(catalog->m_StampThumbnails[0]->m_StampThumbnailButton->GetGameObject()->Path());
    w.RunFor(1);
    ASSERT_TRUE(catalog->m_StampPackDetail);
    const auto& page = catalog->m_StampPackDetail->m_StampCardGroups[0]->m_StampCards;
    EXPECT_EQ(page.size(), 9u);
    EXPECT_TRUE(page[0]->m_StampCardData.isCollected);
    EXPECT_FALSE(page[1]->m_StampCardData.isCollected);
    testshot::Save(w, "album-pack-page");
    catalog->OpenStarCenter();
    w.RunFor(1);
    auto center = w.ui.ui->GetPanel<game::AlbumStarCenterPanel>();
    ASSERT_TRUE(center && center->isActivating);
    testshot::Save(w, "album-star-center");
    center->AlbumStarCenter_PANEL_ACTIVE(false);
    catalog->AlbumCatalog_PANEL_ACTIVE(false);
    // Completes the pack by recording all its cards; the first one, recorded earlier, is simply
    // added again.
    for (const auto& card : w.Ctrl()->GetStampPackConfigByIndex(0)->stampCards)
        w.Ctrl()->AlbumData().AddStampCardCollected(first, card.sprite);
    auto complete = w.ui.ui->GetPanel<game::AlbumPackCompletePanel>();
    ASSERT_TRUE(complete);
    complete->AlbumPackComplete_PANEL_ACTIVE(true, true);
    w.RunFor(1);
    // One thumbnail is expected, for the single pack that was completed.
    EXPECT_EQ(complete->m_StampThumbnails.size(), 1u);
    testshot::Save(w, "album-completion");
}

}  // namespace
