/*
 * Finds, reads and decodes the game's JSON data: level files from asset bundles, built-in tables
 * from resources, and the local save document, which it writes. For a numbered level, ReadJson has
 * ReadLevelFile choose the file name and bundle, fetch the text and decode it, then LoadReadLevel
 * sets the background and passes the document to LevelManager. Fertile-field levels take a similar
 * path with their own bundle and decoder. Level readers report failure by a false result, tables
 * by a default record, and the language reader by an exception.
 */
#include "game/core/Jsons.h"

#include <charconv>

#include "engine/app/Application.h"
#include "engine/app/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/File.h"
#include "engine/json/Json.h"
#include "game/animation/InterfaceCtrl.h"
#include "game/core/content/LoadAssetBundle.h"
#include "game/core/data/Date.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/farm/FertileFieldCtrl.h"
#include "game/play/board/LevelFile.h"
#include "game/play/flow/LevelManager.h"

namespace game {

namespace {

// A built-in table; a missing or broken one is a packaging error of the program.
template <class T>
T ReadResource(const std::string& name) {
    // A missing resource gives the default record without a log line; one that cannot be decoded
    // is logged, and the record is returned as the decoder left it.
    T record;
    auto asset = eng::Resources::Load<eng::TextAsset>(name);
    if (!asset) return record;
    std::string error;
    if (!eng::json::FromJson(asset->Text(), record, &error)) eng::Log::Error("Resource " + name + " cannot be read: " + error);
    return record;
}

// A level without a mark gives -1. The test for levels 1 to 4 (> 0) takes that as not yet played,
// the tests for the other listed levels (!= 0) as a replay.
int Mark(int k) {
    const auto& marks = LevelDate::GetInstance()->levelStarMark;
    return k >= 0 && k < marks.Count() ? marks[k] : -1;
}

// The text of one asset of a bundle; false with an error line when either is missing.
bool ReadBundleText(const eng::Ref<eng::AssetBundle>& bundle, const std::string& bundleName, const std::string& name,
                    std::string& out) {
    if (!bundle) {
        eng::Log::Error("Level file " + name + ": the " + bundleName + " is not open");
        return false;
    }
    auto text = bundle->LoadAsset<eng::TextAsset>(name);
    if (!text) {
        eng::Log::Error("Level file " + name + " is missing from the " + bundleName);
        return false;
    }
    out = text->Text();
    return true;
}

}  // namespace

eng::Ref<Jsons> Jsons::instance;

Jsons* Jsons::GetInstance() {
    if (!instance) {
        instance = eng::GameObject::Create("Jsons")->AddComponent<Jsons>();
        // Tells Start that no scene made this reader, so it leaves the cloud-save document alone.
        instance->onDemand = true;
    }
    return instance.Get();
}

void Jsons::Awake() { instance = this; }

// The scene's reader makes sure the cloud-save document exists.
void Jsons::Start() {
    if (!onDemand) Date::GetInstance()->CheckServeSaveData();
}

void Jsons::OnDestroy() {
    // A newer reader may have registered itself in Awake since; its registration must survive this
    // one's end.
    if (instance == this) instance.Reset();
}

// Picks the asset name and the bundle. Level 7 with mark 0 gives "Level7" and isFixed; with any
// other mark it gives "Level-7" and is not fixed. Level 5 is not listed, so it is "Level5" and not
// fixed whatever its mark. A challenge takes the plain name, with neither replay nor ice variant.
Jsons::LevelFileChoice Jsons::ChooseLevelFile(int n, bool isChallenge) const {
    LevelFileChoice choice;
    choice.fromLocal = n <= 390;
    const std::string text = std::to_string(n);
    if (isChallenge) {
        choice.name = "Level" + text;
        return choice;
    }
    bool replay = false;
    bool listed = true;
    if (n >= 1 && n <= 4) replay = Mark(n - 1) > 0;
    else if (n == 7 || n == 31 || n == 42 || n == 58) replay = Mark(n - 1) != 0;
    else if (n == 16) replay = Mark(15) != 0 || !LevelDate::GetInstance()->firstTry;
    else listed = false;
    choice.isFixed = listed && !replay;
    const std::string suffix = replay ? "-" + text : text;
    choice.name = "Level" + suffix;
    // Ice variants come from the local bundle even above level 390, and keep the replay dash:
    // "Level-7-ice".
    if (iceLevel.Contains(n)) {
        choice.name = "Level" + suffix + "-ice";
        choice.fromLocal = true;
    }
    return choice;
}

bool Jsons::ReadLevelFile(const std::string& level, bool isChallenge, PushConfigTest& out, bool& isFixed) {
    int n = 0;
    auto [end, ec] = std::from_chars(level.data(), level.data() + level.size(), n);
    // The whole text must be one number from 1 up: an empty text, "12a", "0" and a number too
    // large for int are all refused.
    if (ec != std::errc() || end != level.data() + level.size() || n < 1) {
        eng::Log::Error("Level number '" + level + "' is not a level");
        return false;
    }
    const LevelFileChoice choice = ChooseLevelFile(n, isChallenge);
    auto* loader = LoadAssetBundle::GetInstance();
    std::string text;
    if (!ReadBundleText(choice.fromLocal ? loader->localLevelAB : loader->levelFilesAB,
                        choice.fromLocal ? "local level bundle" : "map's level-files bundle", choice.name, text))
        return false;
    // The raw text is kept before decoding, so it is there even when the decoding fails.
    levelFile = text;
    if (!LevelFile::Read(text, choice.name, out)) return false;
    isFixed = choice.isFixed;
    return true;
}

bool Jsons::ReadJson(const std::string& level, bool isChallenge) {
    PushConfigTest document;
    bool isFixed = false;
    if (!ReadLevelFile(level, isChallenge, document, isFixed)) return false;
    // ReadLevelFile has already accepted the text as a whole int, so stoi cannot throw here.
    LoadReadLevel(std::stoi(level), document, isChallenge, isFixed);
    return true;
}

void Jsons::LoadReadLevel(int level, const PushConfigTest& document, bool isChallenge, bool isFixed) {
    if (PlayerInfo::GetInstance()->backgroundTest == "A") {
        auto gameBG = InterfaceCtrl::GetInstance()->gameBG;
        // Levels up to 30 show the image's own sprite. Above that the sprite is named after the
        // first level of its range: level 90 uses "31", level 91 uses "91" and level 151 uses
        // "151". Without the background bundle the current picture stays.
        if (gameBG && level <= 30) {
            gameBG->overrideSprite.Reset();
        } else if (gameBG) {
            if (auto bundle = LoadAssetBundle::GetInstance()->BackgroundAB())
                gameBG->overrideSprite = bundle->LoadAsset<eng::Sprite>(level <= 90 ? "31" : level <= 150 ? "91" : "151");
        }
    }
    LevelManager::getinstance()->LoadLevel(document, isChallenge, isFixed);
}

// Keeps the raw text in levelFile and starts the level, whereas the ReadFertileFieldFile forms
// only fill the caller's document.
bool Jsons::ReadJsonFertilefield() {
    auto current = FertileFieldCtrl::GetInstance()->currentFFLevel;
    if (!current) {
        eng::Log::Error("No fertile-field level is chosen");
        return false;
    }
    const std::string name = "FF_Level" + std::to_string(current->ID);
    std::string text;
    if (!ReadBundleText(LoadAssetBundle::GetInstance()->ff_levelsAB, "fertile-field levels bundle", name, text)) return false;
    levelFile = text;
    PushConfigTest document;
    if (!LevelFile::ReadFertileField(text, name, document)) return false;
    LevelManager::getinstance()->LoadFF_Level(document);
    return true;
}

bool Jsons::ReadFertileFieldFile(PushConfigTest& out) {
    auto current = FertileFieldCtrl::GetInstance()->currentFFLevel;
    if (!current) {
        eng::Log::Error("No fertile-field level is chosen");
        return false;
    }
    return ReadFertileFieldFile(current->ID, out);
}

bool Jsons::ReadFertileFieldFile(int id, PushConfigTest& out) {
    const std::string name = "FF_Level" + std::to_string(id);
    std::string text;
    if (!ReadBundleText(LoadAssetBundle::GetInstance()->ff_levelsAB, "fertile-field levels bundle", name, text)) return false;
    return LevelFile::ReadFertileField(text, name, out);
}

GuidanceConfigs Jsons::ReadGuidanceConfigJson() { return ReadResource<GuidanceConfigs>("GuideConfig"); }

SignInConfig Jsons::ReadSignInConfigJson() { return ReadResource<SignInConfig>("dailyBonusConfig"); }

MissionAwardConfig Jsons::ReadMissionConfigJson(const std::string& name) { return ReadResource<MissionAwardConfig>(name); }

CropPosConfig Jsons::ReadCropPosConfigJson(int mapNum) {
    // Maps 3 to 5 get an empty table; every other map number shares the one resource.
    if (mapNum >= 3 && mapNum <= 5) return {};
    return ReadResource<CropPosConfig>("cropPosConfig4");
}

FilesConfig Jsons::GetFilesConfig() { return ReadResource<FilesConfig>("FilesConfig"); }

std::string Jsons::LocalDataPath() { return eng::Application::PersistentDataPath() + "/ServerSaveData.json"; }

void Jsons::SaveLocalData(const SaveData& data) { eng::fs::WriteAllText(LocalDataPath(), eng::json::ToJson(data)); }

LocalizationConfig Jsons::ReadJsonLocalization(const std::string& language) {
    const std::string name = "LocalizationTXT/" + language;
    auto asset = eng::Resources::Load<eng::TextAsset>(name);
    // Unlike the tables above, a missing or broken language file throws, so the caller has to
    // catch it.
    if (!asset) throw eng::FormatError("no resource " + name);
    std::string text = asset->Text();
    // Drops a UTF-8 byte order mark, which is not part of the JSON text; the search matches at
    // position 0 only.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    LocalizationConfig config;
    std::string error;
    if (!eng::json::FromJson(text, config, &error)) throw eng::FormatError(name + ": " + error);
    return config;
}

}  // namespace game
