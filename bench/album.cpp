// The album's taps that now save at once: a grade-5 pack drawn, recorded and
// saved with its six card views made, and the save of an album state holding
// 81 new cards; and a grade-5 pack opened on the pack-opening panel, headless,
// from the tap to the close; and the first opening of the catalogue and of
// its pack pages (nine pages of nine card views made from their template).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/AssetBundle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/test/World.h"
#include "game/collections/AlbumCtrl.h"
#include "game/collections/AlbumCatalogPanel.h"
#include "game/collections/AlbumPackOpenPanel.h"
#include "game/collections/AlbumTemplates.h"
#include "game/core/configs.h"
#include "game/core/content/LoadAssetBundle.h"
#include "game/core/data/Date.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/data/TaskDate.h"
#include "tests/game/ui/UiWorld.h"
#include "tools/bundle/Packer.h"

namespace {

namespace fs = std::filesystem;

// Grades by slot within a pack. AlbumJson indexes this with k from 0 while card names count from
// 1, so Pack0_1 is grade 1, Pack0_8 grade 4 and Pack0_9 grade 5. The inner loop there runs to
// nine, so the two sizes must stay equal.
const int Grades[9] = {1, 1, 1, 2, 2, 3, 3, 4, 5};

// Nine packs of nine cards, as the shipped album.
std::string AlbumJson() {
    // The text is put together by hand from raw strings. A comma goes before each element except
    // the first, so neither array ends in a stray comma. With p = 0 and k = 8 the card comes out
    // as {"sprite":"Pack0_9","level":5}.
    std::string s = R"({"albumCoinReward":50000,"stampPackConfigs":[)";
    for (int p = 0; p < 9; ++p) {
        const std::string name = "Pack" + std::to_string(p);
        s += std::string(p ? "," : "") + R"({"coinReward":2000,"stampName":")" + name + R"(","stampCards":[)";
        for (int k = 0; k < 9; ++k)
            s += std::string(k ? "," : "") + R"({"sprite":")" + name + "_" + std::to_string(k + 1) + R"(","level":)" +
                 std::to_string(Grades[k]) + "}";
        s += "]}";
    }
    return s + "]}";
}

// Creates the parent folders first, because an ofstream does not make them. The stream is a
// temporary, closed at the end of its statement, so the text is flushed before the packer opens
// the file.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// The shared setup of the album benchmarks. The world is the first member, so it is built before
// the constructor body creates objects in it and destroyed after the destructor body has run. The
// scratch path is fixed, so two Albums alive at once would share and delete the same folder.
struct Album {
    eng::test::World world;
    fs::path scratch = fs::temp_directory_path() / "qb_bench_album";

    Album() {
        game::configs::GetDataPath();
        // Copies configs::dataPath, so the assignment stays after GetDataPath and before the data
        // components are created.
        game::Date::dataPath = game::configs::dataPath;
        // Both counts are set before the data components exist, so whatever those size or check
        // from the counts sees these values.
        game::configs::filesConfig.level_Count = 100;
        game::configs::filesConfig.ff_level_Count = 45;
        eng::GameObject::Create("PlayerInfo")->AddComponent<game::PlayerInfo>();
        eng::GameObject::Create("LevelDate")->AddComponent<game::LevelDate>();
        eng::GameObject::Create("TaskDate")->AddComponent<game::TaskDate>();
        eng::GameObject::Create("Date")->AddComponent<game::Date>();
        auto& marks = game::LevelDate::GetInstance()->levelStarMark;
        // Gives the first 60 levels the mark 0; the second bound ends the loop early when the list
        // is shorter.
        for (int i = 0; i < 60 && i < marks.Count(); ++i) marks[i] = 0;
        // Clears what an interrupted run may have left, so the packer sees just the three files
        // written below.
        fs::remove_all(scratch);
        Write(scratch / "src/a.json", AlbumJson());
        Write(scratch / "src/s.json",
              R"({"starCenterItemConfigs":[{"starsCost":50,"rewardData":[{"rewardAmount":2000,"rewardType":0}]}]})");
        // The manifest for the packer. The two text assets name files lying beside it through
        // "path", while the four templates name a builder and have no file. The builder strings
        // must match the names used at run time: the catalogue benchmark asks for
        // "Album/AlbumCatalogPanel".
        Write(scratch / "src/bundle.json",
              R"({"name":"album","assets":[{"name":"Config/AlbumConfig.json","type":"text","path":"a.json"},)"
              R"({"name":"Config/StarCenterSO.json","type":"text","path":"s.json"},)"
              R"({"name":"Template/StampCard.tpl","type":"template","builder":"Album/StampCard"},)"
              R"({"name":"UI/AlbumPackOpenPanel.tpl","type":"template","builder":"Album/AlbumPackOpenPanel"},)"
              R"({"name":"UI/AlbumCatalogPanel.tpl","type":"template","builder":"Album/AlbumCatalogPanel"},)"
              R"({"name":"Template/StampPackDetail.tpl","type":"template","builder":"Album/StampPackDetail"}]})");
        bundle::PackFolder((scratch / "src").string(), (scratch / "album.ab").string());
        // The bundle has to be packed before it can be opened, and it is in place before AlbumCtrl
        // is created on the next line, so the controller can find its configuration there.
        game::LoadAssetBundle::GetInstance()->albumAB = eng::AssetBundle::LoadFromFile((scratch / "album.ab").string());
        eng::GameObject::Create("AlbumCtrl")->AddComponent<game::AlbumCtrl>();
        world.Step();
    }
    ~Album() { fs::remove_all(scratch); }
};

// Each round adds the grade-5 pack it then draws, so the supply does not depend on the iteration
// count. The album state is kept between rounds, so later rounds can draw cards that are already
// collected.
void GradeFivePackDrawnRecordedSaved(benchmark::State& state) {
    Album album;
    auto* ctrl = game::AlbumCtrl::Instance();
    // No return is needed here: once a benchmark is skipped before its loop, the range-for runs
    // zero rounds.
    if (!ctrl->IsAlbumFeatureEnabled()) state.SkipWithError("the album did not open");
    eng::List<game::StampCardData> drawn;
    for (auto _ : state) {
        ctrl->AlbumData().AddPacks(5, 1);
        auto views = ctrl->GeneratePackCards(5, &drawn);
        benchmark::DoNotOptimize(drawn.Count());
        // The views are destroyed and a frame is run outside the timing. Without this the views of
        // past rounds would pile up in the world and weigh on later ones.
        state.PauseTiming();
        for (auto& view : views) eng::Destroy(view);
        album.world.Step();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(GradeFivePackDrawnRecordedSaved)->Unit(benchmark::kMicrosecond);

// The 81 cards are nine packs times nine, added before the loop so that the collecting is not
// timed. The data is held by reference, so these edits reach the controller's own state.
void SaveAlbumDataOf81NewCards(benchmark::State& state) {
    Album album;
    auto& data = game::AlbumCtrl::Instance()->AlbumData();
    // k starts at 1 because the sprite names in AlbumJson do, giving Pack0_1 to Pack8_9.
    for (int p = 0; p < 9; ++p)
        for (int k = 1; k <= 9; ++k) data.AddStampCardCollected("Pack" + std::to_string(p), "Pack" + std::to_string(p) + "_" + std::to_string(k));
    auto* player = game::PlayerInfo::GetInstance();
    for (auto _ : state) {
        // Changes the state before each save, so no two rounds save the same values.
        ++data.starsCollected;
        player->SaveAlbumData();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(SaveAlbumDataOf81NewCards)->Unit(benchmark::kMicrosecond);

// One grade-5 opening per iteration at 1/60 s frames: frames per second of
// wall time, and the busiest frame (the collection, with its star flights).
void GradeFivePackOpenedOnThePanel(benchmark::State& state) {
    Album album;
    uitest::UiParts ui = uitest::BuildUi();
    // The hub gets an album button rectangle here, ahead of the first frame and of the opening.
    auto albumButton = eng::GameObject::Create<eng::RectTransform>("albumButton", ui.hub->GetGameObject());
    ui.hub->albumRect = albumButton;
    album.world.Step();
    auto* ctrl = game::AlbumCtrl::Instance();
    auto panel = ui.ui->GetPanel<game::AlbumPackOpenPanel>();
    if (!panel) {
        state.SkipWithError("no pack-opening panel");
        return;
    }
    using Clock = std::chrono::steady_clock;
    // These totals cover just the frames stepped after the click. The benchmark's own time covers
    // the whole round, with the added pack and the half second before the click.
    double busiest = 0, wall = 0;
    long frames = 0;
    for (auto _ : state) {
        ctrl->AddPacksCount(5, 1);
        panel->AlbumPackOpen_PANEL_ACTIVE(true);
        album.world.RunFor(0.5);
        panel->OnStampPackClick(5);
        // Runs until the panel closes itself, with a limit of 60 * 20 = 1200 frames, or 20 seconds
        // of game time, so a panel that never closes cannot hang the run.
        for (int f = 0; f < 60 * 20 && panel->isActivating; ++f) {
            const auto t0 = Clock::now();
            album.world.Step();
            const double s = std::chrono::duration<double>(Clock::now() - t0).count();
            busiest = std::max(busiest, s);
            wall += s;
            ++frames;
        }
        if (panel->isActivating) state.SkipWithError("the panel did not close");
    }
    // Guards the division for a run that stepped no frame. As an example, 900 frames in 1.5 s of
    // wall time give 600.
    state.counters["fps"] = wall > 0 ? static_cast<double>(frames) / wall : 0;
    state.counters["busiest_ms"] = busiest * 1000;
    // kAvgIterations divides the total by the iteration count, so 1800 frames over 3 rounds are
    // shown as 600.
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(GradeFivePackOpenedOnThePanel)->Unit(benchmark::kMillisecond)->Iterations(3);

void FirstCatalogueAndPackPagesOpening(benchmark::State& state) {
    Album album;
    uitest::UiParts ui = uitest::BuildUi();
    album.world.Step();
    auto* bundle = game::LoadAssetBundle::GetInstance()->albumAB.Get();
    // The builders are registered before the loop, ahead of the first Instantiate that asks for
    // one by name, and outside the timing.
    game::AlbumTemplates::Register();
    for (auto _ : state) {
        auto panel = eng::Templates::Instantiate("Album/AlbumCatalogPanel", ui.ui->GetTransform(), bundle);
        // A missing panel yields an empty Ref, so the one test below catches both a failed
        // template and a panel without the component.
        auto catalog = panel ? panel->GetComponentInChildren<game::AlbumCatalogPanel>(true) : eng::Ref<game::AlbumCatalogPanel>();
        if (!catalog) {
            state.SkipWithError("no catalogue template");
            return;
        }
        catalog->AlbumCatalog_PANEL_ACTIVE(true);
        // Pack names count from 0, so this opens the sixth pack of AlbumJson.
        catalog->OnStampThumbnailClick(nullptr, {"Pack5"});
        album.world.Step();
        benchmark::DoNotOptimize(catalog->m_StampPackDetail.Get());
        // The panel is closed, destroyed and given a frame outside the timing. This is what makes
        // each round a first opening: the next one has to build the catalogue and its pages again.
        state.PauseTiming();
        catalog->AlbumCatalog_PANEL_ACTIVE(false);
        eng::Destroy(panel);
        album.world.Step();
        state.ResumeTiming();
    }
}
BENCHMARK(FirstCatalogueAndPackPagesOpening)->Unit(benchmark::kMillisecond);

}  // namespace
