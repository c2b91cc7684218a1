#include "game/collections/AlbumCtrl.h"

namespace game {

bool AlbumCtrl::IsAlbumEntranceEnabled() { return false; }

void AlbumCtrl::InitializeAlbumFeature() {}

}  // namespace game
