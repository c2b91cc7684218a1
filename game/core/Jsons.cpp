#include "game/core/Jsons.h"

#include "engine/app/Application.h"
#include "engine/app/Resources.h"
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

// ---- Localization reader ----
LocalizationConfig Jsons::ReadJsonLocalization(const std::string& language) {
    const std::string name = "LocalizationTXT/" + language;
    auto asset = eng::Resources::Load<eng::TextAsset>(name);
    if (!asset) throw eng::FormatError("no resource " + name);
    std::string text = asset->Text();
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    LocalizationConfig config;
    std::string error;
    if (!eng::json::FromJson(text, config, &error)) throw eng::FormatError(name + ": " + error);
    return config;
}
// ---- end of the localization reader ----

}  // namespace game
