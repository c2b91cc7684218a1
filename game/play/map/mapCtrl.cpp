/*
 * Keeps three tile slots around the centre of the view, moving and re-skinning them as the world
 * scrolls. UpdateMapsPos works out the centre tile and hands each slot its tile through
 * ChangeMapNum, which places it and fetches its picture. Both do nothing while a map change is
 * running.
 */
#include "game/play/map/mapCtrl.h"

#include <cstdio>

#include "game/animation/InterfaceCtrl.h"
#include "game/core/content/LoadAssetBundle.h"
#include "game/core/data/Date.h"
#include "game/ui/MyUIManager.h"

namespace game {

void mapCtrl::UpdateMapsPos(bool isSameMap) {
    if (MyUIManager::isChangeMaping || !worldRT) return;
    InterfaceCtrl* layout = InterfaceCtrl::GetInstance();
    const float w = layout->WORLD_LENGTH;
    // The tile whose span, shifted half a tile left, holds the view's centre.
    const int n = static_cast<int>((w * 0.5f - worldRT->AnchoredPosition().x + 1080) / kTileWidth);
    // The early return above leaves currentMapNum alone, so a move skipped during a map change is
    // still noticed by the next call.
    if (n == currentMapNum && isSameMap) return;
    currentMapNum = n;
    if (n == 0) {
        ChangeMapNum(0, 0, false);
        ChangeMapNum(1, 1, false);
        ChangeMapNum(2, 2, true);
    } else if (n == layout->MAP_COUNT - 1) {
        // Only slot 2 is ever given the tail flag, so slots 0 and 1 never need their width
        // restored.
        ChangeMapNum(2, n, true);
        ChangeMapNum(1, n - 1, false);
        ChangeMapNum(0, n - 2, false);
    } else {
        ChangeMapNum(1, n, false);
        ChangeMapNum(0, n - 1, false);
        ChangeMapNum(2, n + 1, true);
    }
}

void mapCtrl::ChangeMapNum(int mapIndex, int mapNum, bool isMapTail) {
    if (MyUIManager::isChangeMaping || mapIndex < 0 || mapIndex > 2) return;
    map* slot = maps[static_cast<size_t>(mapIndex)].Get();
    if (!slot || !slot->rectTransform) return;
    InterfaceCtrl* layout = InterfaceCtrl::GetInstance();
    eng::RectTransform* rect = slot->rectTransform.Get();
    slot->mapNum = mapNum;
    rect->SetAnchoredPosition({kTileWidth * static_cast<float>(mapNum) + 1080, -50});
    if (slot->image) slot->image->sprite = GetMapSprite(mapNum);
    if (!isMapTail) return;
    if (mapNum == layout->MAP_COUNT - 1) {
        rect->SetSizeDelta({layout->MAPTAIL_LENGTH, rect->SizeDelta().y});
        // The position lies half a width past the tile's left edge, so a tail of another width
        // needs its own offset in place of 1080.
        rect->SetAnchoredPosition({layout->MAPTAIL_LENGTH / 2 + kTileWidth * static_cast<float>(mapNum), -50});
    } else if (rect->SizeDelta().x != kTileWidth) {
        rect->SetSizeDelta({kTileWidth, kTileHeight});
    }
}

// Tiles count from 0 and pictures from 1: tile 9 is "1-10" on map 1 and "10" on map 4.
std::string mapCtrl::MapSpriteName(int mapNum, int index) {
    if (mapNum == 1) return "1-" + std::to_string(index + 1);
    if (mapNum == 4) {
        char two[16];
        std::snprintf(two, sizeof two, "%02d", index + 1);
        return two;
    }
    return std::to_string(index + 1);
}

eng::SpritePtr mapCtrl::GetMapSprite(int index) {
    LoadAssetBundle* loader = LoadAssetBundle::GetInstance();
    if (!loader || !loader->lastGameMapAB) return {};
    return loader->lastGameMapAB->LoadAsset<eng::Sprite>(MapSpriteName(Date::GetInstance()->mapNum, index));
}

}  // namespace game
