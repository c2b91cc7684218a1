#pragma once
// Paths and typed loading of the album bundle's assets. A path is the kind's
// folder, the name and the kind's extension ("Config/AlbumConfig.json").
#include <string>

#include "engine/core/Object.h"
#include "game/core/content/LoadAssetBundle.h"

namespace game {

class AssetUtility {
public:
    enum class AssetType { UI = 0, Config = 1, Atlas = 2, Template = 3 };

    static std::string GetUIAsset(const std::string& assetName) { return "UI/" + assetName + ".tpl"; }
    static std::string GetConfigAsset(const std::string& assetName) { return "Config/" + assetName + ".json"; }
    static std::string GetAtlasAsset(const std::string& assetName) { return "Atlas/" + assetName + ".atlas"; }
    static std::string GetTemplateAsset(const std::string& assetName) { return "Template/" + assetName + ".tpl"; }
    // The path of that kind; empty for any other value.
    static std::string GetAssetPath(const std::string& assetName, AssetType assetType);

    // The asset at the path in the open album bundle; null when the bundle is
    // closed, the path is empty or the bundle lacks it.
    template <class T>
    static eng::Ref<T> LoadAsset(const std::string& assetName, AssetType assetType) {
        const std::string path = GetAssetPath(assetName, assetType);
        auto* loader = LoadAssetBundle::GetInstance();
        if (path.empty() || !loader || !loader->albumAB || !loader->albumAB->Contains(path)) return {};
        return loader->albumAB->LoadAsset<T>(path);
    }
};

}  // namespace game
