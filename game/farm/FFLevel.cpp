#include "game/farm/FFLevel.h"

#include "game/core/data/LevelDate.h"

namespace game {

void FFLevel::SaveLevelData() {
    LevelDate* progress = LevelDate::GetInstance();
    if (ID < 1 || ID > progress->FF_LevelData.Count()) return;
    if (starMark <= progress->FF_LevelData[ID - 1]) return;
    progress->FF_LevelData[ID - 1] = starMark;
    progress->SaveFF_LevelData();
}

}  // namespace game
