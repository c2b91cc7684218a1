// The coin shop: its first opening (the template made, then the main view),
// the busiest frame of a bundle's coin flight (every item and coin moving),
// and one bundle purchase from the store's delivery to its acknowledgment.
#include <benchmark/benchmark.h>

#include "game/shop/PurchasePanel.h"
#include "tests/game/shop/ShopWorld.h"

namespace {

void ShopFirstOpening(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        {
            shoptest::ShopWorld s;
            state.ResumeTiming();
            game::PurchasePanel::ShowPanel();
            state.PauseTiming();
            benchmark::DoNotOptimize(s.Shop()->flash_materialIndex);
        }
        state.ResumeTiming();
    }
}
BENCHMARK(ShopFirstOpening)->Iterations(30)->Unit(benchmark::kMicrosecond);

void BusiestFlightFrame(benchmark::State& state) {
    shoptest::ShopWorld s;
    game::PurchasePanel* shop = s.Shop();
    for (auto _ : state) {
        state.PauseTiming();
        shop->PurchaseButtonClick(shop->purchaseImage2[1], true);
        // At 1.2 s every item image and every coin is on its way.
        s.w.world.RunFor(1.2);
        state.ResumeTiming();
        s.w.world.Step();
        state.PauseTiming();
        s.w.world.RunFor(2.0);
        state.ResumeTiming();
    }
}
BENCHMARK(BusiestFlightFrame)->Iterations(30)->Unit(benchmark::kMicrosecond);

// The grant (coins, boosters, free plays), its ledger entry in one save
// commit, and the store's acknowledgment.
void BundlePurchaseDelivery(benchmark::State& state) {
    shoptest::ShopWorld s;
    int n = 0;
    for (auto _ : state) {
        eng::sdk::PurchaseEvent e;
        e.productId = game::IAPLearn::ProductId(2);
        e.transactionId = "BENCH." + std::to_string(++n);
        game::IAPLearn::Deliver(e);
        state.PauseTiming();
        s.w.world.RunFor(3.0);  // the flight ends
        state.ResumeTiming();
    }
}
BENCHMARK(BundlePurchaseDelivery)->Iterations(30)->Unit(benchmark::kMicrosecond);

}  // namespace
