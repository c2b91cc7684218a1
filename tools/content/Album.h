#pragma once
// The stamp album's tables (content/tables/album.json, star_center.json):
// checked by the rules the game applies when it loads them, then turned into
// the album bundle's "Config/AlbumConfig.json" and "Config/StarCenterSO.json",
// the sprite names its atlases must hold and the localization keys it adds
// (pack titles P, captions P_1 …, with their English texts).
#include <string>
#include <utility>
#include <vector>

namespace content {

struct AlbumTables {
    std::string albumConfigJson, starCenterJson;
    std::vector<std::string> albumSprites;  // names the atlas "Album" must hold
    std::vector<std::string> cardSprites;   // names the atlas "AlbumCards" must hold
    std::vector<std::pair<std::string, std::string>> keys;  // key, English text
};

// False when a table does not read or breaks a rule; one "album: …" line per problem.
bool BuildAlbumTables(const std::string& albumText, const std::string& starText, AlbumTables& out,
                      std::vector<std::string>& errors);

}  // namespace content
