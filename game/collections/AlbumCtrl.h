#pragma once
// The stamp album's entry points that the content loader calls.
namespace game {

class AlbumCtrl {
public:
    // The album's entrance shows on the map.
    static bool IsAlbumEntranceEnabled();
    // Builds the album's caches from the open album bundle.
    static void InitializeAlbumFeature();
};

}  // namespace game
