#pragma once
// The background tiles of the map world: three slots laid around the view and
// re-skinned as the view passes tile boundaries.
#include <array>
#include <string>

#include "engine/content/AssetBundle.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/RectTransform.h"
#include "game/play/map/map.h"

namespace game {

class mapCtrl : public eng::Behaviour {
public:
    static constexpr float kTileWidth = 2160, kTileHeight = 1080;

    std::array<eng::Ref<map>, 3> maps;  // slots 0, 1, 2 from left to right
    eng::Ref<eng::RectTransform> worldRT;
    int currentMapNum = -100;  // the tile at the view's centre when the tiles were last laid
    eng::Ref<eng::AssetBundle> map1_2;

    // Lays the three slots around the view; with isSameMap false even when
    // the centre tile has not changed.
    void UpdateMapsPos(bool isSameMap);
    // Puts tile mapNum into a slot; only the tail flag lets the last tile take its width.
    void ChangeMapNum(int mapIndex, int mapNum, bool isMapTail);
    // The tile's picture from the shown map's scene bundle, or none.
    eng::SpritePtr GetMapSprite(int index);
    // The tile's picture name on a map: "1-1" on map 1, "01" on map 4, "1" elsewhere.
    static std::string MapSpriteName(int mapNum, int index);

    void VisitRefs(eng::RefVisitor& v) override {
        for (auto& m : maps) v(m);
        v(worldRT);
        v(map1_2);
    }
};

}  // namespace game
