// The fertile-field screen drawn: a won field with its faces, target tiles,
// stars and multiplier, with no picture missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/content/AssetBundle.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/render/headless/HeadlessRenderer.h"
#include "game/core/configs.h"
#include "game/core/content/LoadAssetBundle.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/TaskDate.h"
#include "game/farm/FFTip.h"
#include "game/farm/FertileFieldCtrl.h"
#include "game/farm/FertileFieldPanel.h"
#include "tests/game/ui/UiWorld.h"
#include "tools/bundle/Packer.h"

#include "tests/game/ScreenShot.h"

namespace fs = std::filesystem;

// Draws a fertile-field screen with its first field won and checks the sprite names in the
// rendered frame. Fifteen generated level files are packed into a temporary bundle, while the
// pictures come from the served bundle in the build folder. Both must be attached to the loader
// before the atlas is fetched and the panel opened, and the level data decides which field is
// shown. The loader and the controller are shared, so bundles and atlas are let go at the end.
TEST(FertileFieldPicture, AWonFieldShowsItsFacesTilesStarsAndMultiplier) {
    uitest::UiWorld w;
    game::configs::GetCropConfig();
    const fs::path root = fs::temp_directory_path() / "qb-test-ffpicture";
    // Leftovers of an aborted run are removed first, so they cannot end up in the new bundle.
    fs::remove_all(root);
    fs::create_directories(root / "src");
    std::string assets;
    for (int id = 1; id <= 15; ++id) {
        const std::string name = "FF_Level" + std::to_string(id);
        // All fifteen levels share one text, whose three tasks (5 with suit 0, 0 with suit 5, 12
        // with suit 2) are the target tiles looked for below. The temporary stream closes with the
        // statement, so the file is complete before it is packed.
        std::ofstream(root / "src" / (name + ".json"))
            << R"({"GameDocuments":{"task":[{"rank":5,"suit":0},{"rank":0,"suit":5},{"rank":12,"suit":2}],)"
               R"("Board":[{"CardList":[{"id":1,"type":1,"rank":3,"suit":1}]}]}})";
        assets += std::string(id > 1 ? "," : "") + R"({"name":")" + name + R"(","type":"text","path":")" + name + R"(.json"})";
    }
    std::ofstream(root / "src" / "bundle.json") << R"({"name":"ff_levels","assets":[)" + assets + "]}";
    bundle::PackFolder((root / "src").string(), (root / "ff_levels.ab").string());
    auto* loader = game::LoadAssetBundle::GetInstance();
    loader->ff_levelsAB = eng::AssetBundle::LoadFromFile((root / "ff_levels.ab").string());
    ASSERT_TRUE(loader->ff_levelsAB);
    // The pictures come from the served fertile-field bundle.
    const fs::path served = fs::path(QB_BUILD_DIR) / "content/served/quillbrook_farm/ff/ff_resource.ab";
    ASSERT_TRUE(fs::exists(served));
    loader->fertilefielduiAB = eng::AssetBundle::LoadFromFile(served.string());
    ASSERT_TRUE(loader->fertilefielduiAB);
    // Atlas and resources are fetched only now because they come from the bundle attached just
    // above.
    game::FertileFieldCtrl::GetInstance()->GetFFAtlas();
    game::FertileFieldCtrl::GetInstance()->GetFF_Resource();
    ASSERT_TRUE(game::FertileFieldCtrl::GetInstance()->ffAtlas);

    auto& data = game::LevelDate::GetInstance()->FF_LevelData;
    data.Clear();
    // The first 15 entries run 1, 2, 3 five times over, 5 * 6 = 30 stars, which is the starCount
    // expected below. The other 15 are -1, so field 2 stays locked.
    for (int i = 0; i < 30; ++i) data.Add(i < 15 ? 1 + i % 3 : -1);
    game::LevelDate::FF_LEVEL_COUNT = 30;
    game::TaskDate::GetInstance()->IsFerTileFieldStarTips(true);
    auto panel = w.ui->GetPanel<game::FertileFieldPanel>();
    ASSERT_TRUE(panel);
    panel->FertileFieldPanelActive(true);
    w.world.RunFor(3.5);

    game::FertileField& field = *panel->fertileField1;
    ASSERT_EQ(field.fieldIndex, 1) << "field 2 is still locked: the screen shows field 1";
    EXPECT_EQ(field.starCount, 30);
    EXPECT_EQ(field.multiple, 2);
    EXPECT_TRUE(field.multipleImage->GetGameObject()->ActiveSelf());
    // Three tasks in the level file give three tips.
    EXPECT_EQ(field.FFLevels[0]->FFTips.Count(), 3);

    // What is drawn: won faces, the level badges, the target tiles, the big star and x2.
    w.world.Step();
    std::set<std::string> drawn;
    for (const auto& item : w.world.Render().Items())
        if (!item.sprite.empty()) drawn.insert(item.sprite);
    // FFTip works out the tile names from the rank and suit of the three tasks. For 12 with suit 2
    // the separate suit sprite is looked for as well.
    for (const std::string& sprite : {std::string("按钮-已完成"), std::string("按钮-最上层-已完成"), std::string("小绿勾"),
                                      std::string("LEVEL"), std::string("X2"),
                                      std::string("大星星"), game::FFTip::MainSpriteName(5, 0),
                                      game::FFTip::MainSpriteName(0, 5), game::FFTip::MainSpriteName(12, 2),
                                      game::FFTip::SuitSpriteName(12, 2)})
        EXPECT_TRUE(drawn.count(sprite)) << sprite << " is not drawn";

    testshot::Save(w.world, "fertile_field");
    for (const auto& line : w.world.Logs())
        if (line.level != eng::LogLevel::Info) {
            // Without its first letter the word matches both "Sprite" and "sprite" in a warning or
            // error.
            EXPECT_EQ(line.text.find("prite"), std::string::npos) << line.text;
        }
    // The atlas reference goes before Unload(true) destroys what was loaded from its bundle. The
    // handles are reset too, so the shared loader does not keep unloaded bundles, and the folder
    // is deleted only once nothing has it open.
    game::FertileFieldCtrl::GetInstance()->ffAtlas.Reset();
    loader->fertilefielduiAB->Unload(true);
    loader->fertilefielduiAB.Reset();
    loader->ff_levelsAB->Unload(true);
    loader->ff_levelsAB.Reset();
    fs::remove_all(root);
}
