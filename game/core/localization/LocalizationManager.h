#pragma once
// The current language of the game's texts: its dictionary of texts, the
// bundle of its translated pictures, the first-run choice from the device's
// language and the notification every text component re-renders on.
//
// Only languages whose dictionary resource ships can be used: another saved
// language loads the English dictionary and pictures under the name "English"
// while its index stays saved.
#include <set>
#include <string>
#include <vector>

#include "engine/containers/Dictionary.h"
#include "engine/content/AssetBundle.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace game {

class LocalizationManager : public eng::Behaviour {
public:
    // The registered manager; a bare one (English, empty dictionary) is made
    // and registered when none is.
    static LocalizationManager* GetInstance();

    static constexpr int LanguageCount = 39;
    // Language names by saved index.
    static const char* const Languages[LanguageCount];
    static inline const std::string english = "English", french = "French", german = "German",
                                    portuguese = "Portuguese", spanish = "Spanish", italian = "Italian",
                                    hungarian = "Hungarian", dutch = "Dutch", polish = "Polish", czech = "Czech",
                                    swedish = "Swedish", romanian = "Romanian", danish = "Danish",
                                    finnish = "Finnish", indonesian = "Indonesian", norwegian = "Norwegian",
                                    Bulgarian = "Bulgarian", Croatian = "Croatian", Estonian = "Estonian",
                                    Greek = "Greek", Icelandic = "Icelandic", Latvian = "Latvian",
                                    Lithuania = "Lithuanian", Luxemburg = "Luxembourgish", Russian = "Russian",
                                    Serb = "SerboCroatian", Slovak = "Slovak", Slovenian = "Slovenian",
                                    Turkey = "Turkish", Ukrainian = "Ukrainian", Arabic = "Arabic",
                                    ChineseSimplified = "ChineseSimplified", ChineseTW = "ChineseTW",
                                    Hindi = "Hindi", Japanese = "Japanese", Korean = "Korean", Malay = "Malay",
                                    Thai = "Thai", Vietnamese = "Vietnamese";

    // The language-changed notification; listeners bound to a destroyed
    // component are skipped.
    using LocalizationDelegate = eng::Event<>;

    std::string language = "English";
    eng::Dictionary<std::string, std::string> dic;
    LocalizationDelegate delegateLanguage;
    eng::Ref<eng::AssetBundle> languageAB;
    std::vector<eng::Ref<eng::Object>> objects;

    const std::string& Language() const { return language; }

    // The text of key; else the text of key without its last character (then
    // also kept under key); else "*" + key.
    std::string GetValue(const std::string& key);
    // key, or key without its last character when only that is known.
    std::string TemporaryKeyChange(const std::string& key) const;

    // Loads the saved (or first-run) language, switches to the saved index and
    // notifies every text.
    void Init();
    // Switches to the language of index (another index keeps the name), saves
    // the index; the notification is left to the caller.
    void ChangeLanguage(int index);
    // Notifies every text, then closes the settings panel's language list.
    void ChangeLanguageClick();
    // The first-run choice from the device's language; stores and returns the index.
    int SetFirstLanguage();
    // The first-run choice without storing it.
    int FirstLanguageChoice();
    // The saved index (or the first-run choice), then its dictionary.
    void LanguageDicInit();
    // Opens the language's picture bundle and reads its dictionary.
    void UpdateLanguageDic(int index);
    // Rewrites the settings panel's player line when that panel exists.
    void ChangeOtherText();

    // Whether the dictionary resource of the language ships.
    static bool HasDictionary(const std::string& languageName);
    // The translated picture named key + language from the open bundle.
    eng::Ref<eng::Sprite> GetSprite(const std::string& key) const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Declare(eng::Methods<LocalizationManager> m) { m.Call("Init", &LocalizationManager::Init); }

private:
    void CloseLanguageBundle();
    void ReadDictionary(const std::string& languageName);

    std::set<int> fallbackLogged;
    static eng::Ref<LocalizationManager> instance;
};

}  // namespace game
