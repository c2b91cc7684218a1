// The album's taps that now save at once: a grade-5 pack drawn, recorded and
// saved, and the save of an album state holding 81 new cards.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/AssetBundle.h"
#include "engine/core/GameObject.h"
#include "engine/test/World.h"
#include "game/collections/AlbumCtrl.h"
#include "game/core/configs.h"
#include "game/core/content/LoadAssetBundle.h"
#include "game/core/data/Date.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/data/TaskDate.h"
#include "tools/bundle/Packer.h"

namespace {

namespace fs = std::filesystem;

const int Grades[9] = {1, 1, 1, 2, 2, 3, 3, 4, 5};

// Nine packs of nine cards, as the shipped album.
std::string AlbumJson() {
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

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

struct Album {
    eng::test::World world;
    fs::path scratch = fs::temp_directory_path() / "qb_bench_album";

    Album() {
        game::configs::GetDataPath();
        game::Date::dataPath = game::configs::dataPath;
        game::configs::filesConfig.level_Count = 100;
        game::configs::filesConfig.ff_level_Count = 45;
        eng::GameObject::Create("PlayerInfo")->AddComponent<game::PlayerInfo>();
        eng::GameObject::Create("LevelDate")->AddComponent<game::LevelDate>();
        eng::GameObject::Create("TaskDate")->AddComponent<game::TaskDate>();
        eng::GameObject::Create("Date")->AddComponent<game::Date>();
        auto& marks = game::LevelDate::GetInstance()->levelStarMark;
        for (int i = 0; i < 60 && i < marks.Count(); ++i) marks[i] = 0;
        fs::remove_all(scratch);
        Write(scratch / "src/a.json", AlbumJson());
        Write(scratch / "src/s.json",
              R"({"starCenterItemConfigs":[{"starsCost":50,"rewardData":[{"rewardAmount":2000,"rewardType":0}]}]})");
        Write(scratch / "src/bundle.json",
              R"({"name":"album","assets":[{"name":"Config/AlbumConfig.json","type":"text","path":"a.json"},)"
              R"({"name":"Config/StarCenterSO.json","type":"text","path":"s.json"}]})");
        bundle::PackFolder((scratch / "src").string(), (scratch / "album.ab").string());
        game::LoadAssetBundle::GetInstance()->albumAB = eng::AssetBundle::LoadFromFile((scratch / "album.ab").string());
        eng::GameObject::Create("AlbumCtrl")->AddComponent<game::AlbumCtrl>();
        world.Step();
    }
    ~Album() { fs::remove_all(scratch); }
};

void GradeFivePackDrawnRecordedSaved(benchmark::State& state) {
    Album album;
    auto* ctrl = game::AlbumCtrl::Instance();
    if (!ctrl->IsAlbumFeatureEnabled()) state.SkipWithError("the album did not open");
    eng::List<game::StampCardData> drawn;
    for (auto _ : state) {
        ctrl->AlbumData().AddPacks(5, 1);
        ctrl->GeneratePackCards(5, &drawn);
        benchmark::DoNotOptimize(drawn.Count());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(GradeFivePackDrawnRecordedSaved)->Unit(benchmark::kMicrosecond);

void SaveAlbumDataOf81NewCards(benchmark::State& state) {
    Album album;
    auto& data = game::AlbumCtrl::Instance()->AlbumData();
    for (int p = 0; p < 9; ++p)
        for (int k = 1; k <= 9; ++k) data.AddStampCardCollected("Pack" + std::to_string(p), "Pack" + std::to_string(p) + "_" + std::to_string(k));
    auto* player = game::PlayerInfo::GetInstance();
    for (auto _ : state) {
        ++data.starsCollected;
        player->SaveAlbumData();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(SaveAlbumDataOf81NewCards)->Unit(benchmark::kMicrosecond);

}  // namespace
