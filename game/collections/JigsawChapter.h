#pragma once
// One loaded jigsaw chapter: its three pictures (the first is also the cover)
// and its title by language, read from a chapter bundle.
#include <array>
#include <optional>
#include <string>

#include "engine/containers/Dictionary.h"
#include "engine/content/AssetBundle.h"
#include "engine/render/Sprite.h"

namespace game {

class JigsawChapter {
public:
    std::array<eng::Ref<eng::Sprite>, 3> JigsawSps;      // pictures 0 to 2
    eng::Dictionary<std::string, std::string> TileStrs;  // language name to title
    eng::Ref<eng::AssetBundle> bundle;                   // the bundle the pictures come from

    // A chapter only when the bundle holds "JigsawSp0" to "JigsawSp2" and a
    // "json" title table that parses; otherwise none, with the reason.
    static std::optional<JigsawChapter> Build(const eng::Ref<eng::AssetBundle>& from, std::string& error);

    eng::Ref<eng::Sprite> CoverSp() const { return JigsawSps[0]; }
    // The title in the current language, else the English one, else "".
    std::string TileStr() const;
    // The pictures are still there (false once their bundle was unloaded with its objects).
    bool IsLoaded() const;
};

}  // namespace game
