// The entry dialog's show frame, with the ball-level check reading the
// largest authored level file from the local level bundle, and the HUD's
// teardown frame on that (densest) level.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/content/AssetBundle.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/test/World.h"
#include "engine/ui/EventSystem.h"
#include "game/core/Ctrl.h"
#include "game/core/content/LoadAssetBundle.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/play/board/Model.h"
#include "game/play/flow/LevelStart.h"
#include "game/ui/EntrancePanel.h"
#include "game/ui/PlayPanel.h"
#include "game/ui/PlayScreen.h"
#include "bench/PlayScene.h"
#include "tests/game/play/PlayControllers.h"
#include "tools/bundle/Packer.h"

namespace {

namespace fs = std::filesystem;
using namespace game;

// The largest local level, as text.
std::string LargestLevel() { return benchplay::LargestLevel(fs::path(QB_SOURCE_DIR) / "content" / "levels"); }

// Adds a local level bundle to the shared play scene. The base is built first, so its world and
// controllers are there when this constructor uses them, and the level text is read before the
// body writes it out.
struct Play : benchplay::PlayScene {
    fs::path root = fs::temp_directory_path() / "qb-bench-entrance";
    std::string level = LargestLevel();

    Play() {
        LevelDate::GetInstance()->firstTry = true;
        // The local level bundle holds the file as level 5.
        fs::remove_all(root);
        fs::create_directories(root / "src");
        std::ofstream(root / "src" / "Level5.json", std::ios::binary) << level;
        // The asset name must agree with the current level set below: both say 5, so the level
        // looked up is the one packed here.
        std::ofstream(root / "src" / "bundle.json")
            << R"({"name":"levels","assets":[{"name":"Level5","type":"text","path":"Level5.json"}]})";
        bundle::PackFolder((root / "src").string(), (root / "levels.ab").string());
        auto* loader = LoadAssetBundle::GetInstance();
        // A bundle already held by the loader is unloaded before its reference is overwritten;
        // afterwards nothing here could reach it.
        if (loader->localLevelAB) loader->localLevelAB->Unload(true);
        loader->localLevelAB = eng::AssetBundle::LoadFromFile((root / "levels.ab").string());
        c.levels->currentLevel = 5;
        PlayerInfo::GetInstance()->Money(1000000);
    }
    ~Play() {
        // The bundle is released before its file is deleted. The error_code form of remove_all
        // reports a failure instead of throwing, which matters because an exception leaving a
        // destructor ends the program.
        if (auto& ab = LoadAssetBundle::GetInstance()->localLevelAB) ab->Unload(true);
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

// The timed part is the opening call and one frame. Closing and the half second after it run
// untimed, so each round opens the dialog from its closed state.
void EntranceShowFrame(benchmark::State& state) {
    Play play;
    EntrancePanel* entry = EntrancePanel::GetInstance();
    for (auto _ : state) {
        entry->ENTRANCE_PANEL_ACTIVE(true);
        play.world.Step();
        state.PauseTiming();
        entry->ENTRANCE_PANEL_ACTIVE(false);
        play.world.RunFor(0.5);
        state.ResumeTiming();
    }
}
BENCHMARK(EntranceShowFrame)->Unit(benchmark::kMillisecond);

void HudTeardownFrame(benchmark::State& state) {
    Play play;
    PlayPanel* hud = PlayPanel::GetInstance();
    for (auto _ : state) {
        state.PauseTiming();
        // Each round needs a freshly dealt board, as the teardown uses it up. The level is entered
        // and run until play begins, with 30 as the limit on the wait; if either step fails, the
        // benchmark ends with an error.
        if (!LevelStart::EnterWithText(5, play.level) ||
            !play.world.RunUntil([&] { return play.c.flow->gameState == GameState::Gaming; }, 30)) {
            state.SkipWithError("the level did not deal");
            break;
        }
        // Timing starts only now, so entering and dealing are left out.
        state.ResumeTiming();
        hud->PLAY_PANEL_ACTIVE(false);
        play.world.Step();
    }
}
// The count is fixed because the library picks its own from the timed part alone, and that part
// leaves out the far longer deal.
BENCHMARK(HudTeardownFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
