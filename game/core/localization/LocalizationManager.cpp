/*
 * Holds the texts and pictures of the current language and answers look-ups by key. At start the
 * language index comes from the save or, failing that, from the device, and UpdateLanguageDic
 * turns it into a loaded picture bundle and dictionary, falling back to English when a language
 * has no texts. ChangeLanguage loads and records a new index, but subscribers of delegateLanguage
 * hear of it only through Init or ChangeLanguageClick. One instance is kept; a duplicate component
 * destroys its own object and leaves the shared state alone.
 */
#include "game/core/localization/LocalizationManager.h"

#include <exception>
#include <utility>

#include "engine/android/JavaClass.h"
#include "engine/app/Application.h"
#include "engine/app/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/File.h"
#include "engine/save/SaveFile.h"
#include "engine/text/Case.h"
#include "engine/text/Utf8.h"
#include "game/core/Jsons.h"
#include "game/core/configs.h"
#include "game/core/data/Date.h"
#include "game/core/data/TaskDate.h"
#include "game/core/localization/DictionaryRecovery.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MyUIManager.h"
#include "game/ui/SetPanel.h"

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

bool ValidIndex(int index) { return index >= 0 && index < LocalizationManager::LanguageCount; }

// The device's default locale language, lower-cased; "" when the bridge cannot tell.
std::string DefaultLocaleLanguage() {
    // On failure the empty result matches neither locale code tested by FirstLanguageChoice, so
    // the choice ends at English.
    try {
        auto locale = eng::android::JavaClass("java.util.Locale").CallStatic<eng::android::JavaObject>("getDefault");
        return eng::text::ToLowerInvariant(locale.Call<std::string>("getLanguage"));
    } catch (const std::exception& e) {
        eng::Log::Warning(std::string("Default locale unknown: ") + e.what());
        return {};
    }
}

}  // namespace

// The position is the language index kept in the save and used by FirstRunNames, so reordering
// would change the language of existing players. The names also form the dictionary and bundle
// file names.
const char* const LocalizationManager::Languages[LanguageCount] = {
    "English",  "French",   "German",     "Portuguese", "Spanish",     "Italian",       "Hungarian",
    "Dutch",    "Polish",   "Czech",      "Swedish",    "Romanian",    "Danish",        "Finnish",
    "Indonesian", "Norwegian", "Bulgarian", "Croatian", "Estonian",    "Greek",         "Icelandic",
    "Latvian",  "Lithuanian", "Luxembourgish", "Russian", "SerboCroatian", "Slovak",    "Slovenian",
    "Turkish",  "Ukrainian", "Arabic",    "ChineseSimplified", "ChineseTW", "Hindi",    "Japanese",
    "Korean",   "Malay",    "Thai",       "Vietnamese"};

eng::Ref<LocalizationManager> LocalizationManager::instance;

LocalizationManager* LocalizationManager::GetInstance() {
    // Safe to combine with Awake: if Awake has already set instance during AddComponent, this
    // assigns the same component again.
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

void LocalizationManager::Start() {
    // A duplicate that Awake is getting rid of must not load anything.
    if (instance == this) LanguageDicInit();
}

void LocalizationManager::OnDestroy() {
    // Without this test, a destroyed duplicate would clear the instance that is still in use.
    if (instance == this) {
        CloseLanguageBundle();
        instance.Reset();
    }
}

bool LocalizationManager::HasDictionary(const std::string& languageName) {
    return !eng::Resources::FindFile("LocalizationTXT/" + languageName, {".txt", ".json", ".bytes"}).empty();
}

// ---------------------------------------------------------------- lookup

std::string LocalizationManager::GetValue(const std::string& key) {
    // Tries the key as given, then without its last character. With only "Play" in the dictionary,
    // "Play1" gets the text of "Play", while an unknown "Foo" comes back as "*Foo", which makes
    // the gap visible on screen.
    if (const std::string* text = dic.Find(key)) return *text;
    if (key.empty()) return "*";
    const std::string shorter = eng::text::DropLastChar(key);
    if (const std::string* text = dic.Find(shorter)) {
        // Copied before Set changes the dictionary that text points into. Storing it under the
        // longer key makes the next look-up a direct hit, until the dictionary is read again.
        std::string value = *text;
        dic.Set(key, value);
        return value;
    }
    return "*" + key;
}

// The same shortening as GetValue, but it returns the key that exists rather than its text and
// stores nothing. An unknown key comes back unchanged.
std::string LocalizationManager::TemporaryKeyChange(const std::string& key) const {
    if (dic.ContainsKey(key) || key.empty()) return key;
    std::string shorter = eng::text::DropLastChar(key);
    return dic.ContainsKey(shorter) ? shorter : key;
}

eng::Ref<eng::Sprite> LocalizationManager::GetSprite(const std::string& key) const {
    // Pictures are told apart by a language suffix: key "logo" in French looks for "logoFrench".
    // After a fallback the suffix is English, matching the bundle that was loaded.
    const std::string name = key + language;
    for (const auto& asset : objects)
        if (auto* sprite = dynamic_cast<eng::Sprite*>(asset.Get()); sprite && sprite->Name() == name)
            return eng::Ref<eng::Sprite>(sprite);
    return {};
}

// ---------------------------------------------------------------- choosing and loading

int LocalizationManager::FirstLanguageChoice() {
    const std::string name = eng::text::ToLowerInvariant(eng::ToString(eng::Application::SystemLanguage()));
    eng::Log::Info("Language = " + name);
    // A match counts only for a language whose texts ship.
    int index = -1;
    for (const auto& [firstRunName, languageIndex] : FirstRunNames)
        if (name == firstRunName && HasDictionary(Languages[languageIndex])) index = languageIndex;
    bool isDefault = false;
    // English is not in the table, so an English device also comes through here and ends at index
    // 0 unless its locale code is ms or hi.
    if (index < 0) {
        const std::string locale = DefaultLocaleLanguage();
        if (locale == "ms" && HasDictionary(Malay)) {
            index = 36;
        } else if (locale == "hi" && HasDictionary(Hindi)) {
            index = 33;
        } else {
            index = 0;
            isDefault = true;
        }
    }
    // Sets the name alone; the dictionary and pictures still belong to the earlier language until
    // UpdateLanguageDic runs.
    language = Languages[index];
    eng::Log::Info(std::string("isDeafaultLanguage = ") + (isDefault ? "True" : "False"));
    return index;
}

int LocalizationManager::SetFirstLanguage() {
    const int index = FirstLanguageChoice();
    // Hands the choice to TaskDate, which FirstLanguageChoice by itself does not do.
    TaskDate::GetInstance()->CurrentLanguageIndex(index);
    return index;
}

void LocalizationManager::LanguageDicInit() {
    int index = 0;
    const std::string& save = configs::dataPath;
    if (save.empty()) {
        // Before the main scene has located the save (the loading scene): the
        // device's choice, kept nowhere.
        index = FirstLanguageChoice();
    } else if (eng::SaveFile::FileExists(save)) {
        try {
            // Read straight from the save file rather than through TaskDate. A missing or damaged
            // entry throws, and the device's choice then takes its place.
            index = eng::SaveFile::Load<int>("currentLanguageIndex", save);
        } catch (const std::exception& e) {
            eng::Log::Warning(std::string("currentLanguageIndex unreadable: ") + e.what());
            index = SetFirstLanguage();
        }
    } else {
        index = SetFirstLanguage();
    }
    UpdateLanguageDic(index);
}

void LocalizationManager::Init() {
    LanguageDicInit();
    // The index held by TaskDate has the last word over the one just loaded, so the dictionary is
    // read a second time here. Subscribers are called last and therefore find the final texts.
    ChangeLanguage(TaskDate::GetInstance()->CurrentLanguageIndex());
    delegateLanguage.Invoke();
}

void LocalizationManager::ChangeLanguage(int index) {
    if (ValidIndex(index)) language = Languages[index];
    UpdateLanguageDic(index);
    // Records the index asked for, not the language shown: with no Thai texts, index 37 is kept
    // while language is English.
    TaskDate::GetInstance()->CurrentLanguageIndex(index);
    ChangeOtherText();
}

namespace {
// The settings panel when it has been made (a language changes rarely: the look-up may search).
eng::Ref<SetPanel> MadeSetPanel() {
    auto ui = eng::GameObject::FindObjectOfType<MyUIManager>(true);
    if (!ui || !ui->IsExist<SetPanel>()) return {};
    return ui->setPanel();
}
}  // namespace

void LocalizationManager::ChangeLanguageClick() {
    // Does not load anything itself, so ChangeLanguage has to run first for subscribers to pick up
    // the new texts.
    delegateLanguage.Invoke();
    if (auto settings = MadeSetPanel()) settings->ShowLanguagePanel(false);
}

// The settings panel's player line, when that panel has been made.
void LocalizationManager::ChangeOtherText() {
    if (auto settings = MadeSetPanel()) settings->IsLoggedIn(Date::GetInstance()->Login());
}

void LocalizationManager::CloseLanguageBundle() {
    // The references to the loaded assets are dropped before the bundle they came from is
    // unloaded.
    objects.clear();
    if (languageAB) languageAB->Unload(true);
    languageAB.Reset();
}

void LocalizationManager::UpdateLanguageDic(int index) {
    CloseLanguageBundle();
    // An index outside the table keeps the current language, whose files are then loaded again.
    if (ValidIndex(index)) language = Languages[index];
    if (!HasDictionary(language)) {
        // insert reports whether the index is new, so each missing language is logged once per
        // manager instead of at every load.
        if (fallbackLogged.insert(index).second)
            eng::Log::Warning("No texts for " + language + " (language " + std::to_string(index) +
                              "): showing English");
        language = english;
    }
    // Built after the fallback, so pictures and texts are of the same language. For ChineseTW the
    // file name is chinesetw.ab.
    const std::string bundle =
        eng::Application::StreamingAssetsPath() + "/TranslationImage/" + eng::text::ToLowerInvariant(language) + ".ab";
    // A missing bundle costs just the pictures: objects stays empty, GetSprite returns an empty
    // reference, and the texts are still read below.
    if (eng::fs::Exists(bundle)) {
        languageAB = eng::AssetBundle::LoadFromFile(bundle);
        if (languageAB) objects = languageAB->LoadAllAssets();
    } else {
        eng::Log::Warning("No translated pictures for " + language + ": " + bundle + " is missing");
    }
    ReadDictionary(language);
}

// Every item in file order; a file that does not parse keeps each item that
// still reads on its own, and a repeated key keeps its first text.
void LocalizationManager::ReadDictionary(const std::string& languageName) {
    // Also drops the shortened-key entries that GetValue added, which would otherwise show the
    // previous language.
    dic.Clear();
    std::vector<LocalizationItem> items;
    try {
        for (auto& item : Jsons::GetInstance()->ReadJsonLocalization(languageName).LocalizationItemList)
            items.push_back(item);
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("Localization file unreadable: ") + e.what());
        // The normal reader failed as a whole, so the raw text is salvaged line by line. If the
        // asset cannot be loaded either, the dictionary stays empty and GetValue answers with
        // starred keys.
        if (auto asset = eng::Resources::Load<eng::TextAsset>("LocalizationTXT/" + languageName)) {
            DictionaryRecovery recovered = RecoverDictionaryItems(asset->Text());
            for (int line : recovered.brokenLines)
                eng::Log::Error("LocalizationTXT/" + languageName + ": line " + std::to_string(line) +
                                " holds no readable item; it is skipped");
            // Replaces whatever the try block had gathered, so no item is taken twice.
            items = std::move(recovered.items);
        }
    }
    for (auto& item : items) {
        if (dic.ContainsKey(item.key)) {
            eng::Log::Warning("LocalizationTXT/" + languageName + ": the key " + item.key +
                              " is repeated; its first text stays");
            continue;
        }
        dic.Add(item.key, item.value);
    }
}

}  // namespace game
