#pragma once
// The start-up configuration of the main scene: where the save files live,
// the crop table and the device's download manifest, and the save-file check
// run before the player data loads.
#include <string>

#include "engine/containers/List.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/core/CropConfig.h"
#include "game/core/FilesConfig.h"

namespace game {

class configs : public eng::Behaviour {
public:
    // Full path of the save file: the files directory, then "/SaveData.sav".
    static inline std::string dataPath;
    // Full path of the backup: the persistent data folder, then "/BackUps.sav".
    static inline std::string backUpPath;
    // The files directory (absolute, no trailing separator).
    static inline std::string filePath;

    static inline CropConfig cropConfig;
    static inline FilesConfig filesConfig;
    // The manifest last received from the game server; empty until a sync parsed one.
    static inline FilesConfig FilesConfigServer;

    // The configuration of the current main scene.
    static inline eng::Ref<configs> _instance;
    // Set when the files directory could not be resolved: the start-up ended
    // before the save-file check, so nothing may read or write the save.
    static inline bool startUpStopped = false;

    // The built-in default manifest, parsed at creation.
    FilesConfig defaultFileConfig;

    // Resolves the three paths from the Android files directory; false (and
    // all three empty) when the directory cannot be resolved.
    static bool GetDataPath();
    // Parses the built-in "cropConfig" into cropConfig.
    static void GetCropConfig();

    // Older versions kept the save in the persistent data folder: that copy is
    // deleted when a backup exists, else it becomes the backup. Then the
    // backup replaces the save when it holds more open levels.
    static void SaveDataCheck();

    // -1 for a missing list, else the entries of 0 or more, at least 1.
    static int GetOpenLevelCount(const eng::List<int>* list);

    // ---- Manifest operations (their full form lives with the manifest code) ----
    // Reads the device's download manifest into filesConfig.
    void GetFilesConfig();
    // Syncs the manifest with the game server.
    eng::Routine CheckFileConfig();
    // ---- end of the manifest operations ----

    // The creation steps: register, data paths, crop table, manifest, save-file
    // check, per-map download state, landscape only.
    void Awake() override;
    // A returning player's manifest sync.
    void Start() override;
    void OnDestroy() override;
};

}  // namespace game
