#pragma once
// The start-up configuration: where the save files live, the crop table and
// the device's download manifest, and the save-file check run before the
// player data loads.
#include <string>

#include "engine/containers/List.h"
#include "game/core/CropConfig.h"
#include "game/core/FilesConfig.h"

namespace game {

class configs {
public:
    // Full path of the save file: the files directory, then "/SaveData.sav".
    static inline std::string dataPath;
    // Full path of the backup: the persistent data folder, then "/BackUps.sav".
    static inline std::string backUpPath;
    // The files directory (absolute, no trailing separator).
    static inline std::string filePath;

    static inline CropConfig cropConfig;
    static inline FilesConfig filesConfig;

    // Resolves the three paths from the app's folders.
    static void GetDataPath();

    // Older versions kept the save in the persistent data folder: that copy is
    // deleted when a backup exists, else it becomes the backup. Then the
    // backup replaces the save when it holds more open levels.
    static void SaveDataCheck();

    // -1 for a missing list, else the entries of 0 or more, at least 1.
    static int GetOpenLevelCount(const eng::List<int>* list);
};

}  // namespace game
