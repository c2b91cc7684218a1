// The cloud-save document with 1000 levels and 300 fertile-field levels, all
// open: building it from the player data, its JSON text and the local file
// the upload sends; then a downloaded text's parse, its check and its apply.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/json/Json.h"
#include "engine/test/World.h"
#include "game/core/Jsons.h"
#include "game/core/configs.h"
#include "game/core/data/CloudAddress.h"
#include "game/core/data/Date.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/data/SaveData.h"
#include "game/core/data/TaskDate.h"

namespace {

// The player data behind all the benchmarks here. The world comes first as a member, because the
// constructor body creates objects in it.
struct Hub {
    eng::test::World world;
    Hub() {
        game::configs::GetDataPath();
        // The level counts are set before the data components are created, so that star lists
        // sized from them get the intended length.
        game::configs::filesConfig.level_Count = 1000;
        game::configs::filesConfig.ff_level_Count = 300;
        game::configs::cropConfig = {};
        eng::GameObject::Create("PlayerInfo")->AddComponent<game::PlayerInfo>();
        eng::GameObject::Create("LevelDate")->AddComponent<game::LevelDate>();
        eng::GameObject::Create("TaskDate")->AddComponent<game::TaskDate>();
        eng::GameObject::Create("Date")->AddComponent<game::Date>();
        auto* levels = game::LevelDate::GetInstance();
        // The marks cycle through 1, 2, 3, so index 0 gets 1 and index 4 gets 2, and no level is
        // left at zero. Both loops follow the list's own Count, so they fill whatever length the
        // lists were given.
        for (int i = 0; i < levels->levelStarMark.Count(); ++i) levels->levelStarMark[i] = 1 + i % 3;
        for (int i = 0; i < levels->FF_LevelData.Count(); ++i) levels->FF_LevelData[i] = 1 + i % 3;
        game::PlayerInfo::GetInstance()->Money(123456);
    }
};

// The document is built anew inside the loop. The benchmarks below build it once beforehand, so
// each of them times its own step alone.
void BuildDocument(benchmark::State& state) {
    Hub hub;
    for (auto _ : state) benchmark::DoNotOptimize(game::Date::GetLocalData());
}
BENCHMARK(BuildDocument)->Unit(benchmark::kMicrosecond);

void DocumentText(benchmark::State& state) {
    Hub hub;
    const game::SaveData doc = game::Date::GetLocalData();
    for (auto _ : state) benchmark::DoNotOptimize(eng::json::ToJson(doc));
}
BENCHMARK(DocumentText)->Unit(benchmark::kMicrosecond);

// The same document is written each round, so the rounds differ in nothing but the state of the
// disk.
void WriteLocalFile(benchmark::State& state) {
    Hub hub;
    const game::SaveData doc = game::Date::GetLocalData();
    auto* files = game::Jsons::GetInstance();
    for (auto _ : state) files->SaveLocalData(doc);
}
BENCHMARK(WriteLocalFile)->Unit(benchmark::kMicrosecond);

// The text comes from the local document itself, so the parser meets the same fields and list
// lengths that an upload would hold.
void ParseDownload(benchmark::State& state) {
    Hub hub;
    const std::string text = eng::json::ToJson(game::Date::GetLocalData());
    for (auto _ : state) {
        // A fresh target each round keeps the lists of the last parse from being reused or added
        // to. Making and freeing it is therefore part of the time.
        game::SaveData doc;
        benchmark::DoNotOptimize(game::Date::SaveDataTranslation(text, doc));
    }
}
BENCHMARK(ParseDownload)->Unit(benchmark::kMicrosecond);

// The document's own user_id is passed as the expected one, so the check is not cut short by
// differing ids.
void CheckDownload(benchmark::State& state) {
    Hub hub;
    const game::SaveData doc = game::Date::GetLocalData();
    for (auto _ : state) benchmark::DoNotOptimize(game::CloudDocumentProblem(doc, doc.user_id));
}
BENCHMARK(CheckDownload)->Unit(benchmark::kMicrosecond);

// The apply writes coins, boosters and both star lists through the setters.
void ApplyDownload(benchmark::State& state) {
    // The document is taken from the same player it is applied to, so each round writes back the
    // values already there. It measures the writing, not a change of progress.
    Hub hub;
    const game::SaveData doc = game::Date::GetLocalData();
    auto* date = game::Date::GetInstance();
    for (auto _ : state) benchmark::DoNotOptimize(date->DownloadData(doc));
}
BENCHMARK(ApplyDownload)->Unit(benchmark::kMillisecond);

}  // namespace
