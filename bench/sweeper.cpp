// The busiest frame of a card sweep: the largest authored level is dealt,
// a sweeper card is drawn and every free card spins off, scores and leaves;
// each iteration reports the longest single 1/60 s frame of that sweep.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "bench/PlayScene.h"
#include "game/animation/CardAnimCtrl.h"
#include "game/play/board/Card.h"
#include "game/play/board/CardType.h"
#include "game/play/flow/LevelStart.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/rules/CardCtrl.h"
#include "game/ui/PlayPanel.h"

namespace {

namespace fs = std::filesystem;
using namespace game;

// The largest local level, as text.
std::string LargestLevel() { return benchplay::LargestLevel(fs::path(QB_SOURCE_DIR) / "content" / "levels"); }

void SweepBusiestFrame(benchmark::State& state) {
    benchplay::PlayScene play;
    const std::string level = LargestLevel();
    double busiest = 0;
    int targets = 0;
    for (auto _ : state) {
        // The wait for the Gaming state runs only if the level was entered, because || stops at
        // the first failure. Either failure ends the benchmark with an error instead of timing a
        // board that was never dealt.
        if (!LevelStart::EnterWithText(5, level) ||
            !play.world.RunUntil([&] { return play.c.flow->gameState == GameState::Gaming; }, 30)) {
            state.SkipWithError("the level did not deal");
            break;
        }
        play.world.RunFor(1);
        Model* model = play.model;
        Card* sweeper = model->GenerateHandCard(CardType::SweeperCard, 100, 1, 13, 0);
        eng::Ref<Card> ref(sweeper);
        // Taking the card out before inserting it at index 0 moves it to the front of the hand
        // without listing it twice. RemoveCard is then called on that front card.
        model->handCardList.Remove(ref);
        model->handCardList.Insert(0, ref);
        CardCtrl::GetInstance()->RemoveCard(sweeper, false);
        CardAnimCtrl* anim = CardAnimCtrl::GetInstance();
        // Without this check a sweep that never began would skip the frame loop below and be
        // reported as a frame of 0 s.
        if (!play.world.RunUntil([&] { return anim->isSweepering; }, 2)) {
            state.SkipWithError("the sweep did not start");
            break;
        }
        targets = anim->cardSweeperCanRemoveList.Count();
        double longest = 0;
        // The cap of 600 frames is 10 s of game time at 1/60 s each, so a sweep that never clears
        // its flag can't hang the run.
        for (int frame = 0; frame < 600 && anim->isSweepering; ++frame) {
            const auto t0 = std::chrono::steady_clock::now();
            play.world.Step(1.0 / 60);
            longest = std::max(longest, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        }
        // The counter keeps the worst frame of the whole run, while each iteration's time is its
        // own longest frame. Longest frames of 3 ms and 5 ms average to 4 ms as the time but give
        // 5 as the counter.
        busiest = std::max(busiest, longest);
        state.SetIterationTime(longest);
        PlayPanel::GetInstance()->PLAY_PANEL_ACTIVE(false);
        play.world.Step();
    }
    state.counters["busiest_frame_ms"] = busiest * 1000;
    state.counters["targets"] = targets;
}
// Manual time leaves the deal and the waits out of the result. The fixed count matters because the
// library would otherwise repeat the costly deal until these tiny frame times added up to its
// minimum.
BENCHMARK(SweepBusiestFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
