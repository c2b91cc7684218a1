/*
 * Picks the path builder that belongs to an asset kind; a value outside the four kinds gives the
 * empty path, which LoadAsset answers with null.
 */
#include "game/collections/AssetUtility.h"

namespace game {

std::string AssetUtility::GetAssetPath(const std::string& assetName, AssetType assetType) {
    switch (assetType) {
        case AssetType::UI: return GetUIAsset(assetName);
        case AssetType::Config: return GetConfigAsset(assetName);
        case AssetType::Atlas: return GetAtlasAsset(assetName);
        case AssetType::Template: return GetTemplateAsset(assetName);
    }
    return {};
}

}  // namespace game
