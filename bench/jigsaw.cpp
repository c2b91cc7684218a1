// The jigsaw's chapter loading at start-up: chapter 0 from the built main
// bundle and five chapter files from the persistent folder, each opened and
// checked for its three pictures and title table.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/app/Application.h"
#include "engine/content/AssetBundle.h"
#include "engine/test/World.h"
#include "game/collections/JigsawRecall.h"
#include "game/core/content/LoadAssetBundle.h"

namespace {

namespace fs = std::filesystem;

const fs::path Served = fs::path(QB_BUILD_DIR) / "content/served/quillbrook_farm";

void CloseChapters() {
    auto& chapters = game::JigsawRecall::JigsawChapters;
    for (size_t i = 1; i < chapters.size(); ++i)
        if (chapters[i].bundle) chapters[i].bundle->Unload(true);
    chapters.clear();
}

void BM_JigsawLoadRes(benchmark::State& state) {
    eng::test::World world;
    const std::string persistent = eng::Application::PersistentDataPath();
    fs::create_directories(persistent);
    std::error_code ec;
    for (int n = 2; n <= 6; ++n)
        fs::copy_file(Served / ("jigsaw/chapter_" + std::to_string(n) + ".ab"),
                      fs::path(persistent) / ("chapter_" + std::to_string(n)), fs::copy_options::overwrite_existing, ec);
    auto* loader = game::LoadAssetBundle::GetInstance();
    loader->JigsawRecallMainAB = eng::AssetBundle::LoadFromFile((Served / "jigsaw_main.ab").string());
    if (ec || !loader->JigsawRecallMainAB) {
        state.SkipWithError("the content build's jigsaw bundles are missing");
        return;
    }
    for (auto _ : state) {
        CloseChapters();
        game::JigsawRecall::LoadRes();
        if (game::JigsawRecall::DataCount() != 6) state.SkipWithError("not every chapter loaded");
        benchmark::DoNotOptimize(game::JigsawRecall::GetCoverSp(5));
    }
    CloseChapters();
    loader->JigsawRecallMainAB->Unload(true);
}
BENCHMARK(BM_JigsawLoadRes)->Unit(benchmark::kMillisecond);

}  // namespace
