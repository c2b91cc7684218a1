// The player data on its save file: a burst of 100 setter saves, the bulk
// save of pause and quit, and one setter save next to a bare SQLite upsert of
// a value of the same size on the same kind of file.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/test/World.h"
#include "game/core/configs.h"
#include "game/core/data/Date.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/data/TaskDate.h"

namespace {

// A test world with a started hub over 1000 levels and 300 fertile-field levels.
struct Hub {
    eng::test::World world;
    Hub() {
        game::configs::GetDataPath();
        game::configs::filesConfig.level_Count = 1000;
        game::configs::filesConfig.ff_level_Count = 300;
        game::configs::cropConfig = {};
        game::configs::cropConfig.cropCount = 11;
        for (int i = 0; i < 11; ++i) {
            game::CropKey key;
            key.harvestLevel = 10 + 20 * i;
            game::configs::cropConfig.CropKeys.Add(key);
        }
        eng::GameObject::Create("PlayerInfo")->AddComponent<game::PlayerInfo>();
        eng::GameObject::Create("LevelDate")->AddComponent<game::LevelDate>();
        eng::GameObject::Create("TaskDate")->AddComponent<game::TaskDate>();
        eng::GameObject::Create("Date")->AddComponent<game::Date>();
    }
};

void SetterBurst100(benchmark::State& state) {
    Hub hub;
    auto* player = game::PlayerInfo::GetInstance();
    auto* tasks = game::TaskDate::GetInstance();
    int v = 0;
    for (auto _ : state) {
        for (int i = 0; i < 25; ++i) {
            player->Money(++v);
            player->FreePlayCount(v);
            tasks->WatchVideoCount(v);
            player->CurrentStreakWinCount(v);
        }
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(SetterBurst100)->Unit(benchmark::kMillisecond);

void BulkSave(benchmark::State& state) {
    Hub hub;
    auto* date = game::Date::GetInstance();
    for (auto _ : state) date->SaveDate();
}
BENCHMARK(BulkSave)->Unit(benchmark::kMillisecond);

void OneSetterSave(benchmark::State& state) {
    Hub hub;
    auto* player = game::PlayerInfo::GetInstance();
    int v = 0;
    for (auto _ : state) player->Money(++v);
}
BENCHMARK(OneSetterSave)->Unit(benchmark::kMicrosecond);

// The store's layout and settings without the store: one prepared upsert in
// its own transaction.
void BareSqliteUpsert(benchmark::State& state) {
    Hub hub;  // only for its temporary folder
    const std::string path = hub.world.DataRoot() + "/bare.db";
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) std::abort();
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                     "CREATE TABLE kv(key TEXT PRIMARY KEY, type TEXT, value TEXT);",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO kv(key, type, value) VALUES(?1, ?2, ?3) "
                       "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                       -1, &upsert, nullptr);
    int v = 0;
    for (auto _ : state) {
        const std::string value = std::to_string(++v);
        sqlite3_bind_text(upsert, 1, "money", -1, SQLITE_STATIC);
        sqlite3_bind_text(upsert, 2, "int", -1, SQLITE_STATIC);
        sqlite3_bind_text(upsert, 3, value.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(upsert) != SQLITE_DONE) std::abort();
        sqlite3_reset(upsert);
    }
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}
BENCHMARK(BareSqliteUpsert)->Unit(benchmark::kMicrosecond);

}  // namespace
