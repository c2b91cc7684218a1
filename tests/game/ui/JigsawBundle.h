/*
 * Packs a one-asset bundle in a temporary folder and installs it as the loader's jigsaw bundle, so
 * that the promotion has an open bundle to run with.
 */
#pragma once
// The jigsaw runs only while its main bundle is open: a minimal one for the queue tests.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/AssetBundle.h"
#include "game/core/content/LoadAssetBundle.h"
#include "tools/bundle/Packer.h"

namespace uitest {

inline void OpenJigsawBundle() {
    namespace fs = std::filesystem;
    // The process id keeps test processes running side by side out of each other's folder.
    const fs::path root = fs::temp_directory_path() / ("qb-queue-jigsaw-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "src");
    std::ofstream(root / "src" / "json.json") << "{}";
    std::ofstream(root / "src" / "bundle.json")
        << R"({"name":"jigsaw","assets":[{"name":"json","type":"text","path":"json.json"}]})";
    // A failed assertion leaves only this function: the caller goes on, with the bundle that was
    // open before.
    ASSERT_TRUE(bundle::PackFolder((root / "src").string(), (root / "jigsaw.ab").string()).ok);
    auto* loader = game::LoadAssetBundle::GetInstance();
    if (loader->JigsawRecallMainAB) loader->JigsawRecallMainAB->Unload(true);
    loader->JigsawRecallMainAB = eng::AssetBundle::LoadFromFile((root / "jigsaw.ab").string());
    fs::remove_all(root);
}

}  // namespace uitest
