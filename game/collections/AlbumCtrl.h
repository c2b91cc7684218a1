#pragma once
// The stamp album's entry points that the content loader calls.
#include <map>

namespace game {

class AlbumCtrl {
public:
    // The album's entrance shows on the map.
    static bool IsAlbumEntranceEnabled();
    // Builds the album's caches from the open album bundle.
    static void InitializeAlbumFeature();
    // The grade (1 to 3) of the stamp pack placed on a map level; 0 for none.
    static inline std::map<int, int> mapStampPacks;
    static int IsMapStampPackLevel(int level) {
        auto it = mapStampPacks.find(level);
        return it == mapStampPacks.end() ? 0 : it->second;
    }
};

}  // namespace game
