#include "game/collections/AlbumCtrl.h"

namespace game {

bool AlbumCtrl::IsAlbumEntranceEnabled() { return false; }

void AlbumCtrl::InitializeAlbumFeature() {}

void AlbumCtrl::StartGetStampPackTutorial(int step) { getStampPackTutorialStep = step; }

}  // namespace game
