#pragma once
// A test world for the album: the player-data hub over a real save file, the
// content loader with an album bundle packed from the given configuration
// texts (placeholder atlases "Album" and "AlbumCards"), and the controller.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/content/AssetBundle.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "game/collections/AlbumCtrl.h"
#include "game/core/content/LoadAssetBundle.h"
#include "tests/game/core/data/HubWorld.h"
#include "tools/bundle/Packer.h"

namespace albumtest {

namespace fs = std::filesystem;

struct Card {
    std::string name;
    int level;
};
struct Pack {
    std::string name;
    std::vector<Card> cards;
    int coinReward = 100;
};

// A pick of a card within its grade: with one card per grade only 0 is valid.
constexpr int Pick = 0;

// "Farm": one card per grade (F1 is grade 1 … F5 grade 5); "Sea": S1 grade 1, S3 grade 3.
inline std::vector<Pack> MiniPacks() {
    return {{"Farm", {{"F1", 1}, {"F2", 2}, {"F3", 3}, {"F4", 4}, {"F5", 5}}, 100}, {"Sea", {{"S1", 1}, {"S3", 3}}, 200}};
}
// Only "Farm": every draw is fixed by the grade.
inline std::vector<Pack> FarmOnly() { return {MiniPacks()[0]}; }

inline std::string AlbumJson(const std::vector<Pack>& packs, int albumCoinReward = 5000) {
    std::string s = "{\"albumCoinReward\":" + std::to_string(albumCoinReward) + ",\"stampPackConfigs\":[";
    for (size_t i = 0; i < packs.size(); ++i) {
        const auto& p = packs[i];
        s += std::string(i ? "," : "") + "{\"coinReward\":" + std::to_string(p.coinReward) + ",\"stampName\":\"" + p.name +
             "\",\"thumbnail\":\"" + p.name + "_thumb\",\"stampCards\":[";
        for (size_t k = 0; k < p.cards.size(); ++k)
            s += std::string(k ? "," : "") + "{\"sprite\":\"" + p.cards[k].name + "\",\"level\":" +
                 std::to_string(p.cards[k].level) + "}";
        s += "]}";
    }
    return s + "]}";
}

inline const std::string StarCenterJson =
    R"({"starCenterItemConfigs":[{"starsCost":50,"rewardData":[{"rewardAmount":2000,"rewardType":0}]},)"
    R"({"starsCost":150,"rewardData":[{"rewardAmount":1,"rewardType":3}]}]})";

inline void WriteFile(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// Packs the album bundle into `out`.
inline void PackAlbum(const fs::path& scratch, const fs::path& out, const std::string& albumJson,
                      const std::string& starJson, const std::vector<Pack>& packs) {
    const fs::path src = scratch / "album-src";
    fs::remove_all(src);
    WriteFile(src / "text/AlbumConfig.json", albumJson);
    WriteFile(src / "text/StarCenterSO.json", starJson);
    std::string cards, album =
        R"("卡包图标1","卡包图标2","卡包图标3","卡包图标4","卡包图标5","底框123","底框4","底框5","星星","新标","扫光")";
    for (const auto& p : packs) {
        album += ",\"" + p.name + "_thumb\"";
        for (const auto& c : p.cards) cards += std::string(cards.empty() ? "" : ",") + "\"" + c.name + "\"";
    }
    WriteFile(src / "bundle.json",
              R"({"name":"album","assets":[)"
              R"({"name":"Config/AlbumConfig.json","type":"text","path":"text/AlbumConfig.json"},)"
              R"({"name":"Config/StarCenterSO.json","type":"text","path":"text/StarCenterSO.json"},)"
              R"({"name":"Atlas/Album.atlas","type":"atlas","sprites":[)" + album + "]},"
              R"({"name":"Atlas/AlbumCards.atlas","type":"atlas","sprites":[)" + cards + "]},"
              R"({"name":"Template/StampCard.tpl","type":"template","builder":"Album/StampCard"},)"
              R"({"name":"UI/AlbumPackOpenPanel.tpl","type":"template","builder":"Album/AlbumPackOpenPanel"},)"
              R"({"name":"UI/AlbumCatalogPanel.tpl","type":"template","builder":"Album/AlbumCatalogPanel"},)"
              R"({"name":"Template/StampPackDetail.tpl","type":"template","builder":"Album/StampPackDetail"},)"
              R"({"name":"UI/AlbumStarCenterPanel.tpl","type":"template","builder":"Album/AlbumStarCenterPanel"},)"
              R"({"name":"UI/AlbumPackCompletePanel.tpl","type":"template","builder":"Album/AlbumPackCompletePanel"},)"
              R"({"name":"UI/AlbumIntroductionPanel.tpl","type":"template","builder":"Album/AlbumIntroductionPanel"}]})");
    auto result = bundle::PackFolder(src.string(), out.string());
    ASSERT_TRUE(result.ok) << result.error;
}

// Level marks: the first `open` levels open.
inline eng::List<int> Marks(int open, int total = 100) {
    eng::List<int> marks;
    for (int i = 0; i < total; ++i) marks.Add(i < open ? 0 : -1);
    return marks;
}

struct AlbumOptions {
    int openLevels = 60;  // level 41 open
    bool bundle = true;
    std::vector<Pack> packs = MiniPacks();
    std::string albumJson;  // empty: from packs
    std::string starJson = StarCenterJson;
    bool controller = true;
    fs::path bundleFile;  // a built album bundle to use instead
};

class AlbumWorld {
public:
    explicit AlbumWorld(AlbumOptions o = {}) : options(std::move(o)) {
        scratch = fs::temp_directory_path() / ("qb_album_" + std::to_string(::getpid()) + "_" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(scratch);
        if (options.albumJson.empty()) options.albumJson = AlbumJson(options.packs);
    }
    ~AlbumWorld() { fs::remove_all(scratch); }

    hubtest::HubWorld hub;
    AlbumOptions options;
    fs::path scratch;

    // Seeds the save, starts the hub and the loader (which opens an album
    // file on the device), then the controller, which runs its start-up.
    template <class Seed>
    void Start(Seed seed) {
        hub.Put("levelStarMark", Marks(options.openLevels));
        seed();
        hub.Start();
        auto* loader = game::LoadAssetBundle::GetInstance();
        if (options.bundle) WriteAlbumFile();
        hub.world.Step();
        EXPECT_EQ(static_cast<bool>(loader->albumAB), options.bundle);
        if (options.controller) StartController();
    }
    void Start() {
        Start([] {});
    }

    void StartController() {
        eng::GameObject::Create("AlbumCtrl")->AddComponent<game::AlbumCtrl>();
        hub.world.Step();
    }

    void WriteAlbumFile() {
        if (!options.bundleFile.empty()) {
            fs::copy_file(options.bundleFile, game::LoadAssetBundle::GetInstance()->m_AlbumSavePath,
                          fs::copy_options::overwrite_existing);
            return;
        }
        PackAlbum(scratch, game::LoadAssetBundle::GetInstance()->m_AlbumSavePath, options.albumJson, options.starJson,
                  options.packs);
    }

    // The album bundle closed with its objects, as an update does.
    void CloseBundle() {
        auto* loader = game::LoadAssetBundle::GetInstance();
        loader->albumAB->Unload(true);
        loader->albumAB.Reset();
    }
    void ReopenBundle() {
        auto* loader = game::LoadAssetBundle::GetInstance();
        loader->albumAB = eng::AssetBundle::LoadFromFile(loader->m_AlbumSavePath);
        ASSERT_TRUE(loader->albumAB);
    }

    // The world torn down without pause or quit, and started again on its save.
    void Drop() {
        if (auto go = eng::GameObject::Find("AlbumCtrl")) eng::Destroy(go);
        hub.Reload();
        hub.world.Step();
        StartController();
    }

    game::AlbumCtrl* Ctrl() { return game::AlbumCtrl::Instance(); }
    game::AlbumData& Data() { return Ctrl()->AlbumData(); }
    game::AlbumData Saved() { return hub.Get<game::AlbumData>("AlbumData"); }
    bool HasLog(const std::string& text) {
        for (const auto& line : hub.world.Logs())
            if (line.text.find(text) != std::string::npos) return true;
        return false;
    }
};

}  // namespace albumtest
