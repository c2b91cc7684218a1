#pragma once
// Readers and writers of the game's JSON files.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/containers/List.h"
#include "engine/json/JsonFields.h"
#include "game/core/data/SaveData.h"

namespace game {

// ---- Localization dictionary record and its reader (also used by the jigsaw chapters) ----
struct LocalizationItem {
    std::string key;
    std::string value;
};
ENG_JSON_FIELDS(LocalizationItem, key, value)

struct LocalizationConfig {
    eng::List<LocalizationItem> LocalizationItemList;
};
ENG_JSON_FIELDS(LocalizationConfig, LocalizationItemList)
// ---- end of the localization record ----

class Jsons : public eng::Behaviour {
public:
    // The registered reader; a bare one is created when none is.
    static Jsons* GetInstance();

    // "<persistent data folder>/ServerSaveData.json"
    static std::string LocalDataPath();
    // Writes the document as the local copy of the cloud save, replacing the file.
    void SaveLocalData(const SaveData& data);

    // ---- Localization reader ----
    // The dictionary "LocalizationTXT/" + language; throws eng::FormatError when
    // the resource is missing or does not parse (a byte-order mark is skipped).
    LocalizationConfig ReadJsonLocalization(const std::string& language);
    // ---- end of the localization reader ----

    void Awake() override;
    void OnDestroy() override;

private:
    static eng::Ref<Jsons> instance;
};

}  // namespace game
