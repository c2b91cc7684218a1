// Opening a 500-asset bundle and loading one text asset from it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine/content/AssetBundle.h"
#include "engine/test/World.h"
#include "tools/bundle/Packer.h"

namespace {
// Writes 500 small level files and packs them through one folder entry in the manifest instead of
// 500 asset entries. The card count varies with i % 30, so Level250 gets 10. Each stream closes
// with its statement, before the packer reads the folder.
std::string MakeBundle(const std::string& root) {
    std::filesystem::path src = std::filesystem::path(root) / "src";
    std::filesystem::create_directories(src / "levels");
    for (int i = 1; i <= 500; ++i)
        std::ofstream(src / "levels" / ("Level" + std::to_string(i) + ".json"))
            << "{\"GameSetting\":{\"gameModel\":0,\"handCardCount\":" << i % 30 << "}}";
    std::ofstream(src / "bundle.json") << R"({"include":[{"dir":"levels","type":"text"}]})";
    std::string out = root + "/levels.ab";
    bundle::PackFolder(src.string(), out);
    return out;
}

// The bundle is made once, outside the loop; a round is open, load and unload. The asset is asked
// for by its file name without folder or extension.
void OpenBundleAndLoadOneText(benchmark::State& state) {
    eng::test::World world;
    std::string file = MakeBundle(world.DataRoot());
    for (auto _ : state) {
        auto b = eng::AssetBundle::LoadFromFile(file);
        auto text = b->LoadAsset<eng::TextAsset>("Level250");
        benchmark::DoNotOptimize(text->Text().size());
        // Unloading is part of the round, so the next one does not start with this bundle still
        // open.
        b->Unload(true);
    }
}
BENCHMARK(OpenBundleAndLoadOneText);
}  // namespace
