// Editor-time writers of configuration files, for the people who lay out the
// game. Each file goes to the working folder. Debug-tool builds only.
#if QB_DEBUG_TOOLS
#include <string>

#include "engine/app/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/File.h"
#include "engine/json/Json.h"
#include "game/core/Jsons.h"
#include "game/core/LevelConfig.h"
#include "game/farm/Crop.h"
#include "game/farm/CropList.h"
#include "game/farm/CropManager.h"
#include "game/farm/MapCropMgr.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/map/Level.h"

namespace game {

namespace {

// T needs its fields listed with ENG_JSON_FIELDS for ToJson to write them. The file name is
// relative, so it lands in the working folder, and the word is logged only after the write call
// has returned.
template <class T>
void Write(const std::string& file, const T& record, const std::string& word) {
    eng::fs::WriteAllText(file, eng::json::ToJson(record));
    eng::Log::Info(word);
}

}  // namespace

void Jsons::GuidanceConfigCreate() {
    GuidanceConfigs configs;
    for (int i = 0; i < 4; ++i) configs.guidanceConfigs.Add(GuidanceConfig{});
    Write("gc", configs, "json");
}

void Jsons::JsonLocalizationCreate() {
    LocalizationConfig config;
    // The values are the negated keys, "0", "-1" down to "-4", so a key shown in place of its
    // value is easy to spot.
    for (int i = 0; i < 5; ++i) config.LocalizationItemList.Add({std::to_string(i), std::to_string(-i)});
    Write("LocalizationConfig", config, "jsonCreateLocalizationConfig");
}

void Jsons::LevelPosJsonCreate() {
    LevelConfig config;
    // Without a level manager the list stays empty and the file is still written.
    if (LevelManager* levels = LevelManager::getinstance())
        for (const auto& level : levels->levels) {
            // An empty slot adds no entry, so the positions after it move up by one index.
            if (!level) continue;
            const eng::Vector3 p = level->GetGameObject()->GetTransform()->LocalPosition();
            config.LevelItemList.Add({p.x, p.y});
        }
    Write("levelconfig", config, "LevelPosJsonCreate");
}

void Jsons::JsonCreate() {
    MissionAwardConfig config;
    for (int i = 0; i < 30; ++i) config.missionAwards.Add(MissionAwardItem{});
    Write("MissionAwardConfig", config, "MissionAwardConfigJsonCreate");
}

void Jsons::CropPosJsonCreate() {
    CropPosConfig config;
    CropManager* crops = CropManager::GetInstance();
    // Both the manager and its crop layer must exist; otherwise an empty table is written.
    if (crops && crops->MapCropMgr)
        for (const auto& list : crops->MapCropMgr->cropLists) {
            if (!list) continue;
            for (const auto& crop : list->crops) {
                if (!crop) continue;
                // Local positions are relative to the crop's parent. Entries follow list order,
                // then crop order within each list.
                const eng::Vector3 p = crop->GetGameObject()->GetTransform()->LocalPosition();
                config.cropItemList.Add({p.x, p.y});
            }
        }
    Write("cropPosConfig", config, "CropPosJsonCreate");
}

void Jsons::FixLevelFileHandCardCount() {
    // The colon and the closing brace bound the number, so stocks such as 10 or 20 do not match.
    // The field must be the last of its object and written without spaces.
    static const std::string kEmptyStock = "\"handCardCount\":0}";
    static const std::string kFullStock = "\"handCardCount\":10}";
    for (int n = 641; n <= 890; ++n) {
        const std::string name = "Level/Level" + std::to_string(n);
        if (eng::Resources::FindFile(name, {".txt", ".json", ".bytes"}).empty()) continue;  // no such level
        auto asset = eng::Resources::Load<eng::TextAsset>(name);
        if (!asset) continue;
        std::string text = asset->Text();
        if (text.find(kEmptyStock) == std::string::npos) continue;
        // The search resumes behind the inserted text, which is one character longer than the text
        // it replaces, so each match is handled once.
        for (auto at = text.find(kEmptyStock); at != std::string::npos; at = text.find(kEmptyStock, at + kFullStock.size()))
            text.replace(at, kEmptyStock.size(), kFullStock);
        // The loaded resource itself stays unchanged; the altered copy goes to the working folder,
        // and levels without an empty stock produce no file.
        eng::fs::WriteAllText("Level" + std::to_string(n) + ".json", text);
    }
}

}  // namespace game
#endif
