// The jigsaw's chapter loading at start-up: chapter 0 from the built main
// bundle and five chapter files from the persistent folder, each opened and
// checked for its three pictures and title table; and one frame of the
// jigsaw screen on its third picture, drawn through its 25 piece masks; and
// one frame of the chapter list snapping across 100 cards.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/app/Application.h"
#include "engine/content/AssetBundle.h"
#include "engine/test/World.h"
#include "game/collections/JigsawRecall.h"
#include "game/collections/JigsawRecallPanel.h"
#include "game/collections/JigsawRecallPreviewPanel.h"
#include "game/core/content/LoadAssetBundle.h"
#include "game/ui/EventQueue.h"
#include "tests/game/ui/UiWorld.h"

namespace {

namespace fs = std::filesystem;

// Root of the content build's output; the main bundle and the chapter files are both taken from
// here.
const fs::path Served = fs::path(QB_BUILD_DIR) / "content/served/quillbrook_farm";

// Unloads each chapter's own bundle and empties the list. The loop starts at 1 because chapter 0
// comes from the main bundle, which the benchmarks hold through the loader and unload themselves;
// closing it here would take it away between two passes of the load benchmark. An entry may have
// no bundle, as the padded cards of the list benchmark do.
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
    // Chapters 2 to 6 are copied under their names without the .ab ending: jigsaw/chapter_2.ab
    // becomes chapter_2 in the persistent folder.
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
        // Empties the list that the last pass filled, so that each LoadRes opens the files again.
        // The unloading is inside the measured time.
        CloseChapters();
        game::JigsawRecall::LoadRes();
        // Six is chapter 0 plus the five copied files. A smaller count would make the pass look
        // faster than a full load.
        if (game::JigsawRecall::DataCount() != 6) state.SkipWithError("not every chapter loaded");
        benchmark::DoNotOptimize(game::JigsawRecall::GetCoverSp(5));
    }
    // The chapters go before the main bundle, since chapter 0 still draws on it while it is in the
    // list.
    CloseChapters();
    loader->JigsawRecallMainAB->Unload(true);
}
BENCHMARK(BM_JigsawLoadRes)->Unit(benchmark::kMillisecond);

void BM_JigsawScreenFrameOnPictureThree(benchmark::State& state) {
    eng::test::World world;
    auto* loader = game::LoadAssetBundle::GetInstance();
    loader->JigsawRecallMainAB = eng::AssetBundle::LoadFromFile((Served / "jigsaw_main.ab").string());
    if (!loader->JigsawRecallMainAB) {
        state.SkipWithError("the content build's jigsaw bundle is missing");
        return;
    }
    // Only the main bundle is put in place here: the screen is opened on chapter 0, so no chapter
    // file is copied.
    game::JigsawRecall::LoadRes();
    game::JigsawRecall::Start();
    uitest::UiParts ui = uitest::BuildUi();
    game::EventQueue::Clear();
    world.Step();
    // Pictures 1 and 2 complete and 10 of the third's 25 pieces.
    game::JigsawRecall::jigsaws.Set(0, 35);
    auto panel = ui.ui->GetPanel<game::JigsawRecallPanel>();
    if (!panel) {
        state.SkipWithError("the jigsaw screen did not build");
        return;
    }
    panel->PANEL_ACTIVE_Show(0);
    // Runs the opening ahead of the loop, so that the loop measures the screen once it is up.
    world.RunFor(1);
    // The level counts from 0, so 2 is the third picture. This confirms that the piece count set
    // above led the screen to the picture the benchmark is named for.
    if (panel->level != 2) state.SkipWithError("the screen is not on the third picture");
    for (auto _ : state) world.Step();
    CloseChapters();
    loader->JigsawRecallMainAB->Unload(true);
}
BENCHMARK(BM_JigsawScreenFrameOnPictureThree)->Unit(benchmark::kMicrosecond);

void BM_JigsawListFrameDuringAFlick(benchmark::State& state) {
    eng::test::World world;
    auto* loader = game::LoadAssetBundle::GetInstance();
    loader->JigsawRecallMainAB = eng::AssetBundle::LoadFromFile((Served / "jigsaw_main.ab").string());
    if (!loader->JigsawRecallMainAB) {
        state.SkipWithError("the content build's jigsaw bundle is missing");
        return;
    }
    game::JigsawRecall::LoadRes();
    auto& chapters = game::JigsawRecall::JigsawChapters;
    while (chapters.size() < 100) chapters.emplace_back();
    // Index 99 is the last of the 100 cards. It is set before the panel is built and shown, and
    // the swing in the loop relies on the list starting at that end.
    game::JigsawRecall::PlayIndex(99);
    uitest::UiParts ui = uitest::BuildUi();
    game::EventQueue::Clear();
    world.Step();
    auto list = ui.ui->GetPanel<game::JigsawRecallPreviewPanel>();
    if (!list) {
        state.SkipWithError("the chapter list did not build");
        return;
    }
    list->PANEL_ACTIVE_Show();
    world.RunFor(1);
    // The flag is flipped before it is read, so starting at true makes the first target card 0,
    // away from card 99; the targets then run 0, 99, 0, 99. Starting at false would aim the first
    // snap at the card the list is already on.
    bool right = true;
    for (auto _ : state) {
        // Each time the snap ends, it heads for the other end of the list.
        if (!list->scrollView->Aniing) list->MoveIndex((right = !right) ? 99 : 0);
        world.Step();
    }
    CloseChapters();
    loader->JigsawRecallMainAB->Unload(true);
}
BENCHMARK(BM_JigsawListFrameDuringAFlick)->Unit(benchmark::kMicrosecond);

}  // namespace
