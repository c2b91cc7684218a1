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
    // The configuration of the current main scene.
    static inline eng::Ref<configs> _instance;
    // Set when the files directory could not be resolved: the start-up ended
    // before the save-file check, so nothing may read or write the save.
    static inline bool startUpStopped = false;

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

    // The creation steps: register, data paths, crop table, manifest, save-file
    // check, per-map download state, landscape only.
    void Awake() override;
    // A returning player's manifest sync.
    void Start() override;
    void OnDestroy() override;

    // ---- The download manifest (configsManifest.cpp) ----
    // The manifest last parsed from the game server; valid while hasFilesConfigServer.
    static inline FilesConfig FilesConfigServer;
    static inline bool hasFilesConfigServer = false;
    // The built-in default "DefaultFilesConfig", parsed by GetFilesConfig.
    static inline FilesConfig defaultFileConfig;
    // "<persistent data folder>/FilesConfig.Json", the device copy.
    static std::string FilesConfigPath();
    // Start-up: the device copy, created from the default when missing, merged with a newer default.
    static void GetFilesConfig();
    static void GetOriginFileConfig();
    static void CombineDefaultFileConfig(FilesConfig config);
    static void UpdateFileConfig(const FilesConfig& config);
    // The sync with the game server, run as a routine of any host.
    static eng::Routine CheckFileConfig();
    static std::string ManifestRequestUrl();
    // Parses a server answer (again without a leading byte-order mark) and
    // checks its counts against its lists; false with the reason otherwise.
    static bool ParseServerManifest(const std::string& text, FilesConfig& out, std::string& error);
    // An address a manifest may name: http or https; anything else is logged as skipped.
    static bool IsAcceptedUrl(const std::string& url, const std::string& entry);
    static void SyncFileConfig(const FilesConfig& server);
    static void SyncConfigVersion(bool isDefaultFile);
    static void SetVersion(int index, bool isDefaultFile);
    static std::string GetFertileFieldUrl(int index);
    static int GetLocalFFConfigVersion(int index);
    static int GetAimFFConfigVersion(const FilesConfig& config, int index);
    static int GetLocalAlbumConfigVersion();
    static int GetLocalJigsawVersion();
    static float GetWorldLength(int mapNum);
    static int GetWorldMapCount(int mapNum);
    static float GetWorldMapTail_Length(int mapNum);
    static std::string GetLocalConfig();
    static void WriteLocalConfig(const std::string& text);
    // The map that holds a level, by the crop config's map boundaries.
    static int GetMapNum(int level);
    // Writes the crop config to "<persistent data folder>/config".
    static void WriteCropConfig();
    // ---- end of the download manifest ----
};

}  // namespace game
