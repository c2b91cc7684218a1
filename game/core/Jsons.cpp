#include "game/core/Jsons.h"

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/io/File.h"
#include "engine/json/Json.h"

namespace game {

eng::Ref<Jsons> Jsons::instance;

Jsons* Jsons::GetInstance() {
    if (!instance) instance = eng::GameObject::Create("Jsons")->AddComponent<Jsons>();
    return instance.Get();
}

void Jsons::Awake() { instance = this; }

void Jsons::OnDestroy() {
    if (instance == this) instance.Reset();
}

std::string Jsons::LocalDataPath() { return eng::Application::PersistentDataPath() + "/ServerSaveData.json"; }

void Jsons::SaveLocalData(const SaveData& data) { eng::fs::WriteAllText(LocalDataPath(), eng::json::ToJson(data)); }

}  // namespace game
