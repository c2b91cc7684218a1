#pragma once
// Readers of the game's JSON tables and the choice of the level file played
// for a level.
#include <string>

#include "engine/containers/List.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/core/CropPosConfig.h"
#include "game/core/FilesConfig.h"
#include "game/core/GuidanceConfigs.h"
#include "game/core/LocalizationConfig.h"
#include "game/core/MissionAwardConfig.h"
#include "game/core/SignInConfig.h"
#include "game/core/data/SaveData.h"
#include "game/play/board/PushConfigTest.h"

namespace game {

class Jsons : public eng::Behaviour {
public:
    // The registered reader; a bare one is created when none is.
    static Jsons* GetInstance();

    // The levels played from their ice file.
    eng::List<int> iceLevel{193, 201, 214, 222, 223, 265, 269, 291, 305, 311, 319, 333, 339, 352, 365};
    std::string levelFile;  // the level-file text read last

    // Which file a level plays and where it comes from.
    struct LevelFileChoice {
        std::string name;        // "Level7", "Level-7", "Level201-ice"
        bool fromLocal = true;   // the local level bundle, else the current map's level-files bundle
        bool isFixed = false;
    };
    LevelFileChoice ChooseLevelFile(int level, bool isChallenge) const;

    // Chooses, reads, parses and checks the level file without touching the
    // game; false, with one error line, when the file is missing, its bundle
    // is not open or it breaks a level rule.
    bool ReadLevelFile(const std::string& level, bool isChallenge, PushConfigTest& out, bool& isFixed);
    // ReadLevelFile, the background picture of the background test, then
    // LevelManager::LoadLevel. False (and nothing loaded) when the file fails.
    bool ReadJson(const std::string& level, bool isChallenge);
    // The part of ReadJson after a good read: the background picture of the
    // background test, then LevelManager::LoadLevel.
    void LoadReadLevel(int level, const PushConfigTest& document, bool isChallenge, bool isFixed);
    // The current fertile-field level's file "FF_Level" + id, then LevelManager::LoadFF_Level.
    bool ReadJsonFertilefield();
    // Reads, parses and checks the current fertile-field level's file without loading it.
    bool ReadFertileFieldFile(PushConfigTest& out);
    // Fertile-field level id's file from the levels bundle, read and checked.
    static bool ReadFertileFieldFile(int id, PushConfigTest& out);

    // Built-in tables, read anew on every call; a missing or broken one logs
    // an error and gives the empty record.
    GuidanceConfigs ReadGuidanceConfigJson();
    SignInConfig ReadSignInConfigJson();
    MissionAwardConfig ReadMissionConfigJson(const std::string& name);
    // The dictionary "LocalizationTXT/" + language; throws eng::FormatError when
    // the resource is missing or does not parse (a byte-order mark is skipped),
    // so the language manager can recover what still reads.
    LocalizationConfig ReadJsonLocalization(const std::string& language);
    // Places the farm's crops by "cropPosConfig4" for maps below 3 or above 5;
    // maps 3 to 5 have no table and give the empty record.
    CropPosConfig ReadCropPosConfigJson(int mapNum);
    FilesConfig GetFilesConfig();

    // "<persistent data folder>/ServerSaveData.json"
    static std::string LocalDataPath();
    // Writes the document as the local copy of the cloud save, replacing the file.
    void SaveLocalData(const SaveData& data);

    // ---- editor-time writers (JsonsWriters.cpp; debug-tool builds only) ----
    // Each writes compact JSON to a file in the working folder and logs a word.
    void GuidanceConfigCreate();       // "gc": four blank tips
    void JsonLocalizationCreate();     // "LocalizationConfig": keys "0" to "4"
    void LevelPosJsonCreate();         // "levelconfig": the map's level buttons
    void JsonCreate();                 // "MissionAwardConfig": 30 blank rewards
    void CropPosJsonCreate();          // "cropPosConfig": the crops of the map's crop layer
    // "Level<n>.json" for the levels 641 to 890 whose file has a stock of 0, with a stock of 10.
    void FixLevelFileHandCardCount();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static eng::Ref<Jsons> instance;
    bool onDemand = false;  // made by GetInstance, not by the scene
};

}  // namespace game
