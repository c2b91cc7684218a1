// Cost of one pass of the map window (recycling and placing level buttons)
// per frame while map 3's 250-level world scrolls from end to end, on the
// main scene with its pool of 48 buttons.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/Resources.h"
#include "engine/content/Assets.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/net/Http.h"
#include "engine/test/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/animation/InterfaceCtrl.h"
#include "game/core/GameScenes.h"
#include "game/core/configs.h"
#include "game/core/content/LoadAssetBundle.h"
#include "game/core/data/Date.h"
#include "game/core/data/LevelDate.h"
#include "game/play/flow/LevelManager.h"
#include "game/services/LoadTimeTest.h"
#include "game/ui/MyUIManager.h"

namespace {

constexpr float kMap3Width = 21320;

// The main scene on map 3's width with its layout read, as the benches below use it.
struct Map3Scene {
    eng::test::World world;
    Map3Scene() {
        game::configs::dataPath.clear();
        game::configs::backUpPath.clear();
        game::configs::filePath.clear();
        game::LoadTimeTest::ClearAll();
        game::GameScenes::Register();
        world.GetApp().LoadScene(game::GameScenes::mainScene);
        world.StepFrames(2);
    }
    // Map 3's layout (250 levels spread over its world) read for 640 levels;
    // null when the layout is refused.
    game::LevelManager* LoadLayout(const std::string& name) {
        std::string text = "{\"LevelItemList\":[";
        for (int i = 0; i < 250; ++i)
            text += std::string(i ? "," : "") + "{\"x\":" +
                    std::to_string(-kMap3Width / 2 + 300 + i * (kMap3Width - 600) / 249) +
                    ",\"y\":" + std::to_string(i % 2 ? 85 : -85) + "}";
        auto* kept = eng::Resources::Keep("text", name, std::make_unique<eng::TextAsset>(text + "]}"));
        game::LoadAssetBundle::GetInstance()->levelPosConfig =
            eng::Ref<eng::TextAsset>(static_cast<eng::TextAsset*>(kept));
        game::LevelDate::LEVEL_COUNT = 640;
        game::LevelManager* levels = game::LevelManager::getinstance();
        if (!levels->LoadLevelConfig(3)) return nullptr;
        levels->GetLowHighIndex(3);
        return levels;
    }
};

// One pass of the map window per frame while the world scrolls across map 3.
void BM_LevelDistributionAcrossMap3(benchmark::State& state) {
    Map3Scene scene;
    game::LevelManager* levels = scene.LoadLayout("bench-map3");
    if (!levels) {
        state.SkipWithError("map 3 layout refused");
        return;
    }
    levels->RecoveryAllLevel();
    eng::RectTransform* worldRect = game::InterfaceCtrl::GetInstance()->world.Get();
    worldRect->SetSizeDelta({kMap3Width, 1080});
    // One frame of a 1 s scroll at 60 frames per second across the world.
    const float start = kMap3Width / 2 - 960, step = (2 * start) / 60;
    float x = start;
    for (auto _ : state) {
        worldRect->SetAnchoredPosition({x, 0});
        levels->LevelDistribution();
        x -= step;
        if (x < -start) x = start;
    }
    state.counters["placed"] = static_cast<double>(levels->currentLevelList.Count());
}
BENCHMARK(BM_LevelDistributionAcrossMap3);

// One frame of a 1 s world scroll on map 3: the tween step and what follows it
// (the level window, the head guide and the tiles).
void BM_WorldScrollFrameOnMap3(benchmark::State& state) {
    Map3Scene scene;
    game::LevelManager* levels = scene.LoadLayout("bench-map3-scroll");
    if (!levels) {
        state.SkipWithError("map 3 layout refused");
        return;
    }
    game::InterfaceCtrl* layout = game::InterfaceCtrl::GetInstance();
    layout->SetWorldLength(kMap3Width, 10, 1880);
    // Two far targets the scroll swings between.
    auto left = eng::GameObject::Create("left", layout->world.Get());
    auto right = eng::GameObject::Create("right", layout->world.Get());
    left->GetTransform()->SetLocalPosition({-kMap3Width / 2 + 400, 0, 0});
    right->GetTransform()->SetLocalPosition({kMap3Width / 2 - 400, 0, 0});
    bool toRight = true;
    for (auto _ : state) {
        if (!eng::Tweens::IsTweening("WorldScroll")) {
            layout->MoveToTargetLevel((toRight ? right : left)->GetTransform());
            toRight = !toRight;
        }
        scene.world.Step();
    }
}
BENCHMARK(BM_WorldScrollFrameOnMap3);

// A map build from a bundle on the device: ChangeMapHandle to the end of LoadAimScene.
void BM_MapBuildFromStoredBundle(benchmark::State& state) {
    Map3Scene scene;
    auto* loader = game::LoadAssetBundle::GetInstance();
    eng::Http::SetAllowedFileRoots({eng::Application::PersistentDataPath()});
    std::filesystem::create_directories(loader->downLoadPath);
    std::filesystem::copy_file(std::filesystem::path(QB_BUILD_DIR) / "content/served/quillbrook_farm/maps/scene2.ab",
                               loader->LocalMapFile(2, true), std::filesystem::copy_options::overwrite_existing);
    auto ui = game::MyUIManager::GetInstance();
    game::Date::GetInstance()->mapNum = 2;
    for (auto _ : state) {
        ui->ChangeMapHandle(2, false);
        int frames = 0;
        while (ui->aimScene && frames++ < 600) scene.world.Step();
        if (ui->failedMapNum != 0) {
            state.SkipWithError("map 2 did not build");
            return;
        }
    }
}
BENCHMARK(BM_MapBuildFromStoredBundle);

}  // namespace
