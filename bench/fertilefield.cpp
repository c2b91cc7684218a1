// The fertile-field map: setting up one page (15 level files read from the
// levels bundle, parsed and turned into target tiles) and the frame in which
// the next field slides in.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/PlayScene.h"
#include "engine/content/AssetBundle.h"
#include "engine/core/Templates.h"
#include "engine/test/World.h"
#include "game/core/configs.h"
#include "game/core/content/LoadAssetBundle.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/TaskDate.h"
#include "game/farm/FertileFieldCtrl.h"
#include "game/farm/FertileFieldPanel.h"
#include "game/ui/UITemplates.h"
#include "tools/bundle/Packer.h"

namespace {

namespace fs = std::filesystem;
using namespace game;

// Opens the fertile-field panel over a bundle made for the purpose. The order matters: level files
// and bundle first, then the star data, then the templates, and the panel last, since it draws on
// all of them.
struct Fields {
    eng::test::World world;
    fs::path root = fs::temp_directory_path() / "qb-bench-fertilefield";
    eng::Ref<FertileFieldPanel> panel;

    Fields() {
        configs::GetCropConfig();
        // Forty fields' files: the largest authored level with four targets each.
        std::string level = benchplay::LargestLevel(fs::path(QB_SOURCE_DIR) / "content" / "levels");
        const std::string noTargets = "\"task\":[]";
        // Puts four targets in place of the first empty task list, so that there are target tiles
        // to build. A level whose text has no such list is used as it is.
        if (const size_t at = level.find(noTargets); at != std::string::npos)
            level.replace(at, noTargets.size(),
                          R"("task":[{"rank":5,"suit":0},{"rank":0,"suit":5},{"rank":12,"suit":2},{"rank":1,"suit":3}])");
        fs::remove_all(root);
        fs::create_directories(root / "src");
        std::string assets;
        // 600 files are 40 fields of 15 levels. They all hold the same text and differ by name
        // alone, so each page costs the same to read.
        for (int id = 1; id <= 600; ++id) {
            const std::string name = "FF_Level" + std::to_string(id);
            std::ofstream(root / "src" / (name + ".json"), std::ios::binary) << level;
            assets += std::string(id > 1 ? "," : "") + R"({"name":")" + name + R"(","type":"text","path":")" + name + R"(.json"})";
        }
        std::ofstream(root / "src" / "bundle.json") << R"({"name":"ff_levels","assets":[)" + assets + "]}";
        bundle::PackFolder((root / "src").string(), (root / "ff_levels.ab").string());
        LoadAssetBundle::GetInstance()->ff_levelsAB = eng::AssetBundle::LoadFromFile((root / "ff_levels.ab").string());
        auto& data = LevelDate::GetInstance()->FF_LevelData;
        data.Clear();
        // The first five levels of each group of fifteen get 0 and the other ten -1: indices 0 to
        // 4 and 15 to 19 are 0, 5 to 14 are -1. The list is cleared first, so it ends with exactly
        // the 600 entries that FF_LEVEL_COUNT states.
        for (int i = 0; i < 600; ++i) data.Add(i < 5 ? 0 : i % 15 < 5 ? 0 : -1);
        LevelDate::FF_LEVEL_COUNT = 600;
        TaskDate::GetInstance()->IsFerTileFieldStarTips(true);
        // Registration has to come before the Instantiate below, which asks for the panel by name.
        UITemplates::RegisterMissing();
        panel = eng::Templates::Instantiate("UI/FertileFieldPanel")->GetComponentInChildren<FertileFieldPanel>(true);
        world.Step();
        panel->FertileFieldPanelActive(true);
        // Lets the opening play for 2.5 seconds, then calls the completion step directly, so the
        // benchmarks start from an opened panel.
        world.RunFor(2.5);
        panel->InAnimComplete();
    }
    ~Fields() {
        // The bundle is unloaded before its folder goes, and the error_code keeps a failed removal
        // from throwing out of the destructor.
        if (auto& ab = LoadAssetBundle::GetInstance()->ff_levelsAB) ab->Unload(true);
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

// Sets up the same page again and again, without a frame in between, so the time is that of
// InitField alone.
void FertileFieldInitOnePage(benchmark::State& state) {
    Fields f;
    FertileField* page = f.panel->fertileField1.Get();
    for (auto _ : state) page->InitField();
}
BENCHMARK(FertileFieldInitOnePage)->Unit(benchmark::kMillisecond);

void FertileFieldNextMapFrame(benchmark::State& state) {
    Fields f;
    FertileFieldCtrl* ctrl = FertileFieldCtrl::GetInstance();
    for (auto _ : state) {
        // The timed part is the call and the first frame after it; the remaining 1.1 seconds of
        // game time run untimed, before the next call.
        ctrl->NextMap();
        f.world.Step();
        state.PauseTiming();
        f.world.RunFor(1.1);
        // Back to the first field, so every round slides the same way.
        if (ctrl->currentField() && ctrl->currentField()->fieldIndex > 30) {
            f.panel->FertileFieldPanelActive(true);
            f.world.RunFor(2.5);
            f.panel->InAnimComplete();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(FertileFieldNextMapFrame)->Unit(benchmark::kMillisecond);

}  // namespace
