#pragma once
// A play world whose local level bundle holds the given level files, so that
// the entry dialog's OK reads them as in the game.
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/AssetBundle.h"
#include "game/core/content/LoadAssetBundle.h"
#include "tests/game/play/flow/PlayWorld.h"
#include "tools/bundle/Packer.h"

namespace entrytest {

namespace fs = std::filesystem;
using Files = std::vector<std::pair<std::string, std::string>>;  // level file name, text

struct EntranceWorld : flowtest::PlayWorld {
    fs::path root;

    explicit EntranceWorld(const Files& files, int openLevels = 10) {
        root = fs::temp_directory_path() /
               ("qb-entry-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "src");
        std::string list;
        for (const auto& [name, text] : files) {
            std::ofstream(root / "src" / (name + ".json"), std::ios::binary) << text;
            list += std::string(list.empty() ? "" : ",") + R"({"name":")" + name + R"(","type":"text","path":")" +
                    name + R"(.json"})";
        }
        std::ofstream(root / "src" / "bundle.json") << R"({"name":"levels","assets":[)" + list + "]}";
        auto packed = bundle::PackFolder((root / "src").string(), (root / "levels.ab").string());
        EXPECT_TRUE(packed.ok) << packed.error;
        // The loader opens its own bundles in its first frame; this one replaces them.
        auto* loader = game::LoadAssetBundle::GetInstance();
        world.Step();
        if (loader->localLevelAB) loader->localLevelAB->Unload(true);
        loader->localLevelAB = eng::AssetBundle::LoadFromFile((root / "levels.ab").string());
        auto& marks = game::LevelDate::GetInstance()->levelStarMark;
        marks.Clear();
        for (int i = 0; i < 400; ++i) marks.Add(i < openLevels ? 0 : -1);
        levels->currentLevel = 5;
    }
    ~EntranceWorld() {
        if (auto& ab = game::LoadAssetBundle::GetInstance()->localLevelAB) ab->Unload(true);
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

// A small level: three board cards and a stock of five.
inline std::string SmallLevel(int ballCards = 0) {
    std::string json = flowtest::LevelJson({{0, 0, 0, game::CardType::FixedCard, 4, 2},
                                            {1, 300, 0, game::CardType::FixedCard, 9, 1},
                                            {2, -300, 0, game::CardType::FixedCard, 12, 3}},
                                           {{3, 4}, {8, 1}}, 5);
    if (ballCards) json.replace(json.find("\"ballCardCount\":0"), 17, "\"ballCardCount\":" + std::to_string(ballCards));
    return json;
}

}  // namespace entrytest
