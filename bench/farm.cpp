// Building map 20's crop layer from its scene bundle, with the plants' state
// and pictures, as a map switch does; the layer is removed between rounds.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/app/Application.h"
#include "engine/content/AssetBundle.h"
#include "engine/core/GameObject.h"
#include "engine/test/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/configs.h"
#include "game/core/content/LoadAssetBundle.h"
#include "game/core/data/Date.h"
#include "game/core/data/LevelDate.h"
#include "engine/render/SpriteAtlas.h"
#include "game/farm/CropManager.h"

namespace {

void Map20CropLayerFromItsBundle(benchmark::State& state) {
    // The world is made before everything else in the function, so it is also the last to be
    // destroyed, after the references to the bundle and the map object.
    auto world = std::make_unique<eng::test::World>();
    game::configs::GetCropConfig();
    game::configs::filesConfig = {};
    // Twenty scene entries are made, numbered from 1. Map 1 gets no file, maps 2 to 20 get one
    // each.
    for (int m = 1; m <= 20; ++m) {
        game::Scene s;
        s.sceneNum = m;
        if (m >= 2) s.files.Add({23002, "http://127.0.0.1/scene"});
        game::configs::filesConfig.scene.Add(s);
    }
    game::LevelDate::LEVEL_COUNT = 4890;
    auto& marks = game::LevelDate::GetInstance()->levelStarMark;
    // Indices 0 to 4699 get 2, index 4700 gets 0 and 4701 to 4889 get -1, which makes 4890 marks,
    // as many as LEVEL_COUNT. The marks are appended, so these positions hold only if the list
    // starts empty.
    for (int i = 0; i < 4890; ++i) marks.Add(i < 4700 ? 2 : i == 4700 ? 0 : -1);
    game::Date::GetInstance()->mapNum = 20;
    // The bundle comes from the built content, not from a file made here, so a tree without that
    // build skips the benchmark with a message.
    auto bundle = eng::AssetBundle::LoadFromFile(eng::Application::ResourcesPath() + "/../served/quillbrook_farm/maps/scene20.ab");
    if (!bundle) {
        state.SkipWithError("scene20.ab is missing: build the content first");
        return;
    }
    auto* loader = game::LoadAssetBundle::GetInstance();
    // The loader is given the bundle and its atlas before the first LoadMapCrop, and opening them
    // is not timed.
    loader->lastGameMapAB = bundle;
    loader->cropAtlas = bundle->LoadAsset<eng::SpriteAtlas>("crop20Atlas");
    auto* crops = game::CropManager::GetInstance();
    auto mapWorld = eng::GameObject::Create<eng::RectTransform>("MapWorld");
    mapWorld->AddComponent<eng::Canvas>();
    for (auto _ : state) {
        crops->LoadMapCrop(20, mapWorld->GetTransform());
        benchmark::DoNotOptimize(crops->MapCropMgr.Get());
        // The layer is deleted and a frame run outside the timing, so the next round builds it
        // again instead of finding the old one.
        state.PauseTiming();
        crops->DeleteCrop();
        world->Step();
        state.ResumeTiming();
    }
}
BENCHMARK(Map20CropLayerFromItsBundle)->Unit(benchmark::kMicrosecond);

}  // namespace
