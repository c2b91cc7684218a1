#pragma once
// manifest.json at the root of every bundle: one entry per asset, in archive
// order. Atlases are a PNG plus a rect table (the "rects" entry).
#include <string>
#include <vector>

#include "engine/json/Json.h"

namespace eng {

struct BundleAssetEntry {
    std::string name;
    std::string type;  // text, data, sprite, atlas, audio, template
    std::string path;  // archive path
    std::string rects; // atlas: archive path of the rect table
    std::string builder; // template: registered builder name
};
ENG_JSON_FIELDS(BundleAssetEntry, name, type, path, rects, builder)

struct BundleManifest {
    std::string name;
    std::vector<BundleAssetEntry> assets;
};
ENG_JSON_FIELDS(BundleManifest, name, assets)

struct AtlasRect {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;
    std::vector<float> pivot;   // [x, y], default centre
    std::vector<float> border;  // [left, bottom, right, top]
    float pixelsPerUnit = 100.f;
};
ENG_JSON_FIELDS(AtlasRect, name, x, y, w, h, pivot, border, pixelsPerUnit)

struct AtlasTable {
    std::vector<AtlasRect> sprites;
};
ENG_JSON_FIELDS(AtlasTable, sprites)

}  // namespace eng
