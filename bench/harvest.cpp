// One harvest collection on a farm with every crop open and map 1's plants on
// screen: the frame that starts the flights (empty pools), the busiest frame
// until the last icon lands, and a second collection over warm pools.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/save/SaveFile.h"
#include "engine/ui/RectTransform.h"
#include "game/core/data/PlayerInfo.h"
#include "game/farm/CropManager.h"
#include "game/farm/Harvest2Panel.h"
#include "game/ui/MainPanel.h"
#include "game/ui/MyUIManager.h"
#include "game/ui/PlayPanel.h"
#include "tests/game/farm/FarmWorld.h"

namespace {

using Clock = std::chrono::steady_clock;

// A farm with the objects a collection flies between: the hub's harvest button and field, the coin
// image and two side anchors. They are all in place before the map is shown and the harvest panel
// is created.
struct Farm {
    farmtest::FarmWorld w;
    game::CropManager* crops = nullptr;
    game::Harvest2Panel* panel = nullptr;

    Farm() {
        game::Date::dataPath = eng::SaveFile::DefaultFile;
        w.Stars(4000);
        crops = w.Crops();
        auto hub = eng::GameObject::Create<eng::RectTransform>("MainPanel")->AddComponent<game::MainPanel>();
        hub->harvestField = eng::GameObject::Create<eng::RectTransform>("harvestField", hub->GetGameObject());
        hub->harvestBtn = eng::GameObject::Create<eng::RectTransform>("harvestBtn", hub->GetGameObject());
        game::MyUIManager::GetInstance()->mainPanel = hub;
        auto coins = eng::GameObject::Create("moneyImage");
        coins->GetTransform()->SetPosition({0, 4, 0});
        game::PlayPanel::GetInstance()->moneyImage = coins;
        for (int side = 0; side < 2; ++side) {
            auto anchor = eng::GameObject::Create(side == 0 ? "left" : "right");
            // The anchors mirror each other: side 0 stands at x = -12 and side 1 at x = 12, both
            // at height 1.
            anchor->GetTransform()->SetPosition({side == 0 ? -12.f : 12.f, 1, 0});
            crops->cropAnimPoint[static_cast<size_t>(side)] = eng::Ref<eng::Transform>(anchor->GetTransform());
        }
        w.ShowMap1();
        // Overwrites the open flag of each crop after the map is shown, so the harvest does not
        // depend on what the star count opened.
        for (int k = 0; k < crops->IsHaveOpenCrop.Count(); ++k) crops->IsHaveOpenCrop[k] = true;
        panel = eng::GameObject::Create("Harvest2Panel")->AddComponent<game::Harvest2Panel>().Get();
    }
    // What the collect button starts: the floating lines and the flights.
    void Collect() {
        // The flag is cleared by hand, so each call starts from the same state even if the last
        // collection left it set.
        panel->isHarvestingMoney = false;
        panel->HarvestMoneyTextAni();
        panel->HarvestAnim();
        w.world.Step();
    }
    void Land() { w.world.RunFor(4); }
    // Brings both pools back to their state before the first collection. The loop goes over
    // pointers, so the real pools are emptied and not copies. Empty entries are skipped, and the
    // whole image object is destroyed before its reference is dropped.
    void EmptyPools() {
        for (auto* pool : {&crops->preMoneyPool, &crops->preHarvestPool}) {
            for (auto& image : *pool)
                if (image) eng::Destroy(image->GetGameObject());
            pool->clear();
        }
        // Runs a frame here, so that removal work does not fall into the timed start frame.
        w.world.Step();
    }
};

// Pools are emptied before each start and the flights land after it, both untimed. The time is
// therefore that of a start which has to make its icons.
void HarvestFlightsStartFrame(benchmark::State& state) {
    Farm farm;
    for (auto _ : state) {
        state.PauseTiming();
        farm.EmptyPools();
        state.ResumeTiming();
        farm.Collect();
        state.PauseTiming();
        farm.Land();
        state.ResumeTiming();
    }
}
BENCHMARK(HarvestFlightsStartFrame)->Unit(benchmark::kMillisecond);

// The time of the slowest frame after the start, until every icon has landed.
void HarvestBusiestFrameUntilLanded(benchmark::State& state) {
    Farm farm;
    for (auto _ : state) {
        // The start frame runs inside Collect, before the measuring begins, so it cannot be taken
        // for the busiest one.
        farm.Collect();
        double busiest = 0;
        // 4 * 60 = 240 frames of 1/60 s are the same four seconds that Land allows.
        for (int frame = 0; frame < 4 * 60; ++frame) {
            const auto start = Clock::now();
            farm.w.world.Step();
            busiest = std::max(busiest, std::chrono::duration<double>(Clock::now() - start).count());
        }
        // Hands over the slowest frame, in seconds, as the time of the round. If 239 frames take 1
        // ms and one takes 5 ms, the round counts as 5 ms.
        state.SetIterationTime(busiest);
    }
}
// UseManualTime makes the library report the value set above instead of the length of the whole
// loop.
BENCHMARK(HarvestBusiestFrameUntilLanded)->UseManualTime()->Unit(benchmark::kMillisecond);

void HarvestSecondCollectionWarmPools(benchmark::State& state) {
    Farm farm;
    // One full collection before the loop fills the pools, so even the first timed round finds
    // icons to reuse.
    farm.Collect();
    farm.Land();
    for (auto _ : state) {
        farm.Collect();
        state.PauseTiming();
        // The flights land before the next round, so that their icons are no longer in the air
        // when it starts.
        farm.Land();
        state.ResumeTiming();
    }
}
BENCHMARK(HarvestSecondCollectionWarmPools)->Unit(benchmark::kMillisecond);

}  // namespace
