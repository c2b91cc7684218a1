#include "game/core/localization/LocalizationManager.h"

#include <utility>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/text/Case.h"
#include "game/core/data/TaskDate.h"

namespace game {

namespace {

// Lower-case device language names that pick a language on the first run.
const std::pair<const char*, int> FirstRunNames[] = {
    {"french", 1},     {"german", 2},        {"portuguese", 3},    {"spanish", 4},        {"italian", 5},
    {"hungarian", 6},  {"dutch", 7},         {"polish", 8},        {"czech", 9},          {"swedish", 10},
    {"romanian", 11},  {"danish", 12},       {"finnish", 13},      {"indonesian", 14},    {"norwegian", 15},
    {"bulgarian", 16}, {"croatian", 17},     {"estonian", 18},     {"greek", 19},         {"icelandic", 20},
    {"latvian", 21},   {"latviesu", 21},     {"lithuanian", 22},   {"luxembourgish", 23}, {"russian", 24},
    {"serbocroatian", 25}, {"slovencina", 26}, {"slovenian", 27},  {"turkish", 28},       {"ukrainian", 29},
    {"arabic", 30},    {"chinesesimplified", 31}, {"chinesetw", 32}, {"hindi", 33},       {"japanese", 34},
    {"korean", 35},    {"malay", 36},        {"thai", 37},         {"vietnamese", 38}};

}  // namespace

const char* const LocalizationManager::Languages[39] = {
    "English",  "French",   "German",     "Portuguese", "Spanish",     "Italian",       "Hungarian",
    "Dutch",    "Polish",   "Czech",      "Swedish",    "Romanian",    "Danish",        "Finnish",
    "Indonesian", "Norwegian", "Bulgarian", "Croatian", "Estonian",    "Greek",         "Icelandic",
    "Latvian",  "Lithuanian", "Luxembourgish", "Russian", "SerboCroatian", "Slovak",    "Slovenian",
    "Turkish",  "Ukrainian", "Arabic",    "ChineseSimplified", "ChineseTW", "Hindi",    "Japanese",
    "Korean",   "Malay",    "Thai",       "Vietnamese"};

eng::Ref<LocalizationManager> LocalizationManager::instance;

LocalizationManager* LocalizationManager::GetInstance() {
    if (!instance) instance = eng::GameObject::Create("LocalizationManager")->AddComponent<LocalizationManager>();
    return instance.Get();
}

void LocalizationManager::Awake() {
    if (instance && instance != this) {
        eng::Destroy(GetGameObject());
        return;
    }
    instance = this;
}

void LocalizationManager::OnDestroy() {
    if (instance == this) instance.Reset();
}

int LocalizationManager::SetFirstLanguage() {
    const std::string name = eng::text::ToLowerInvariant(eng::ToString(eng::Application::SystemLanguage()));
    eng::Log::Info("Language = " + name);
    int index = -1;
    for (const auto& [firstRunName, languageIndex] : FirstRunNames)
        if (name == firstRunName) index = languageIndex;
    bool isDefault = false;
    if (index < 0) {
        const std::string locale = eng::text::ToLowerInvariant(eng::Settings::Get<std::string>("locale.language", ""));
        if (locale == "ms") {
            index = 36;
        } else if (locale == "hi") {
            index = 33;
        } else {
            index = 0;
            isDefault = true;
        }
    }
    language = Languages[index];
    eng::Log::Info(std::string("isDeafaultLanguage = ") + (isDefault ? "True" : "False"));
    TaskDate::GetInstance()->CurrentLanguageIndex(index);
    return index;
}

}  // namespace game
