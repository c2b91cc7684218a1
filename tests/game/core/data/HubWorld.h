#pragma once
// A test world with the player-data hub over real save files in the world's
// temporary folder: configure the counts and the crop table, seed keys, start
// the hub, reload it from disk.
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/io/File.h"
#include "engine/save/SaveFile.h"
#include "engine/test/World.h"
#include "game/core/configs.h"
#include "game/core/data/Date.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/data/TaskDate.h"
#include "game/services/FaceBookPanel.h"
#include "game/ui/LoadingPanel.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MyUIManager.h"
#include "game/ui/UseAdd5Panel.h"

namespace hubtest {

// A crop table whose crop i ripens at harvest[i].
inline game::CropConfig Crops(std::initializer_list<int> harvest) {
    game::CropConfig config;
    for (int level : harvest) {
        game::CropKey key;
        key.harvestLevel = level;
        config.CropKeys.Add(key);
    }
    config.cropCount = config.CropKeys.Count();
    config.mapLastCropHarvestLevel = {190, 390};
    return config;
}

struct HubOptions {
    int levels = 100;
    int ffLevels = 45;
    game::CropConfig crops = Crops({1, 5, 10, 20, 30, 45, 60, 80, 100, 120, 140});
    eng::test::WorldConfig world;
};

class HubWorld {
public:
    explicit HubWorld(HubOptions options = {}) : world(options.world) {
        game::configs::GetDataPath();
        game::configs::cropConfig = options.crops;
        game::configs::filesConfig = {};
        game::configs::filesConfig.level_Count = options.levels;
        game::configs::filesConfig.ff_level_Count = options.ffLevels;
        game::Date::dataPath = game::configs::dataPath;
        Panel<game::FaceBookPanel>("FaceBookPanel");
        Panel<game::LoadingPanel>("LoadingPanel");
        Panel<game::UseAdd5Panel>("UseAdd5Panel");
    }
    ~HubWorld() { eng::Templates::Clear(); }

    eng::test::World world;

    // Creates the records and then the hub, in the scene's order; the hub loads the save.
    void Start() {
        eng::GameObject::Create("PlayerInfo")->AddComponent<game::PlayerInfo>();
        eng::GameObject::Create("LevelDate")->AddComponent<game::LevelDate>();
        eng::GameObject::Create("TaskDate")->AddComponent<game::TaskDate>();
        eng::GameObject::Create("Date")->AddComponent<game::Date>();
    }

    // Drops the hub and its records without a bulk save and starts them again from disk.
    void Reload() {
        for (const char* name : {"Date", "PlayerInfo", "LevelDate", "TaskDate"})
            if (auto go = eng::GameObject::Find(name)) eng::Destroy(go);
        world.Step();
        eng::SaveFile::CloseAll();
        Start();
    }

    // A panel template "UI/<name>" of one component.
    template <class T>
    static void Panel(const std::string& name) {
        eng::Templates::Register("UI/" + name, [name](eng::BuildContext& ctx) {
            auto go = eng::GameObject::Create(name, ctx.parent);
            go->AddComponent<T>();
            return go;
        });
    }

    game::Date* Hub() { return game::Date::GetInstance(); }
    game::PlayerInfo* Player() { return game::PlayerInfo::GetInstance(); }
    game::LevelDate* Levels() { return game::LevelDate::GetInstance(); }
    game::TaskDate* Tasks() { return game::TaskDate::GetInstance(); }

    const std::string& Save() const { return game::configs::dataPath; }
    const std::string& Backup() const { return game::configs::backUpPath; }
    std::string Persistent(const std::string& name) const { return eng::SaveFile::PersistentFolder() + "/" + name; }

    template <class T>
    void Put(const std::string& key, const T& value, const std::string& file = "") {
        eng::SaveFile::Save(key, value, file.empty() ? Save() : file);
    }
    template <class T>
    T Get(const std::string& key, const std::string& file = "") {
        return eng::SaveFile::Load<T>(key, file.empty() ? Save() : file);
    }
    bool Has(const std::string& key, const std::string& file = "") {
        return eng::SaveFile::KeyExists(key, file.empty() ? Save() : file);
    }
    // The file's bytes with every committed write in it.
    std::vector<uint8_t> Bytes(const std::string& file) {
        eng::SaveFile::CloseAll();
        return eng::fs::ReadAllBytes(file);
    }
    // A file that exists and is no save store.
    void Garble(const std::string& file) {
        eng::SaveFile::CloseAll();
        eng::fs::WriteAllText(file, "this is not a save file, only some bytes that look nothing like one");
    }
};

}  // namespace hubtest
