#pragma once
// The stamp album's entry points that the content loader calls.
namespace game {

class AlbumCtrl {
public:
    // The album's entrance shows on the map.
    static bool IsAlbumEntranceEnabled();
    // Builds the album's caches from the open album bundle.
    static void InitializeAlbumFeature();
    // Starts the stamp-pack tutorial at a step (the tutorial comes later; the
    // step asked for is kept).
    static void StartGetStampPackTutorial(int step);
    static inline int getStampPackTutorialStep = 0;
};

}  // namespace game
