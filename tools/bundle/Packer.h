#pragma once
// Packs a folder of content into a bundle (a zip with manifest.json).
//
// The folder's bundle.json lists the assets:
//   { "name": "localasset.ab",
//     "assets": [ { "name": "Level1", "type": "text", "path": "levels/Level1.json" },
//                 { "name": "cards", "type": "atlas", "dir": "cards", "sprites": ["extra name", ...] },
//                 { "name": "UI/Panel", "type": "template" } ],
//     "include": [ { "dir": "levels", "type": "text" } ] }
// An atlas packs every PNG of its folder (sprite name = file name without .png)
// into one sheet; "include" adds every file of a folder (name = file stem).
#include <functional>
#include <string>
#include <vector>

namespace bundle {

struct PackResult {
    bool ok = false;
    std::string error;
    std::vector<std::string> names;  // asset names in archive order
};

// Draws a placeholder picture for a listed sprite name without art; unset, such
// names get a plain labelled-colour block.
using PlaceholderPainter =
    std::function<void(const std::string& name, int& width, int& height, std::vector<unsigned char>& rgba)>;
void SetPlaceholderPainter(PlaceholderPainter painter);

PackResult PackFolder(const std::string& folder, const std::string& outFile);

}  // namespace bundle
