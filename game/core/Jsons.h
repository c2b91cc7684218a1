#pragma once
// Readers and writers of the game's JSON files.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/core/data/SaveData.h"

namespace game {

class Jsons : public eng::Behaviour {
public:
    // The registered reader; a bare one is created when none is.
    static Jsons* GetInstance();

    // "<persistent data folder>/ServerSaveData.json"
    static std::string LocalDataPath();
    // Writes the document as the local copy of the cloud save, replacing the file.
    void SaveLocalData(const SaveData& data);

    void Awake() override;
    void OnDestroy() override;

private:
    static eng::Ref<Jsons> instance;
};

}  // namespace game
