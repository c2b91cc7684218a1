#pragma once
// The crop layers' template data and their one builder, "MapCropMgr": the
// built-in layers "MapCropMgrs/MapCropMgr1" to "3" read theirs from the
// resources, the layers of the scene bundles carry it in their template entry.
#include <string>

#include "engine/containers/List.h"
#include "engine/content/AssetBundle.h"
#include "engine/core/GameObject.h"
#include "engine/json/JsonFields.h"

namespace game {

struct MapCropPlant {
    float x = 0, y = 0;
    eng::List<float> growScale{1, 1, 1};
    eng::List<float> completeScale{1, 1, 1};
    // Pictures of the template itself (map 11's crops); empty: chosen from the crop key.
    std::string grow, complete;
};
ENG_JSON_FIELDS(MapCropPlant, x, y, growScale, completeScale, grow, complete)

struct MapCropListData {
    int ID = 0;
    eng::List<MapCropPlant> crops;
};
ENG_JSON_FIELDS(MapCropListData, ID, crops)

struct MapCropData {
    int mapCropNum = 0;
    eng::List<MapCropListData> cropLists;
};
ENG_JSON_FIELDS(MapCropData, mapCropNum, cropLists)

struct MapCropTemplateFile {
    std::string builder;
    MapCropData data;
};
ENG_JSON_FIELDS(MapCropTemplateFile, builder, data)

namespace MapCropTemplate {
constexpr const char* Builder = "MapCropMgr";
// Registers the builder and the built-in layer names (again is harmless).
void Register();
// The layer object from its data; pictures the data names come from the atlas.
eng::Ref<eng::GameObject> Build(const MapCropData& data, eng::Transform* parent, const eng::SpriteAtlas* atlas);
// Map N's layer under parent: from the scene bundle's "MapCropMgr<N>" when
// fromBundle, else the built-in "MapCropMgrs/MapCropMgr<N>"; null when there is none.
eng::Ref<eng::GameObject> Instantiate(int map, eng::Transform* parent, eng::AssetBundle* bundle, bool fromBundle);
}  // namespace MapCropTemplate

}  // namespace game
