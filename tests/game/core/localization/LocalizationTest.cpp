// Localization: the first-run choice, the saved language, the lookup and its
// fallbacks, texts and pictures following a language change, and damaged
// dictionary files.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/io/File.h"
#include "engine/json/Json.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "game/core/Jsons.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/localization/LocalizationText.h"
#include "game/core/localization/LocalizationTmpText.h"
#include "tests/game/core/data/HubWorld.h"

namespace {

using game::LocalizationManager;
using Items = std::vector<std::pair<std::string, std::string>>;

// Both dictionaries share the same keys, so any text read back tells which language supplied it.
// The {0} is filled from a component's parameter.
const Items kEnglish = {{"Loading", "Loading"}, {"FreePlay剩余", "Free plays: {0}"}, {"关卡", "Level {0}"}};
const Items kFrench = {{"Loading", "Chargement"}, {"FreePlay剩余", "Parties gratuites : {0}"}, {"关卡", "Niveau {0}"}};

std::string ResourcesOf(eng::test::World& world) { return world.DataRoot() + "/resources"; }

// Points the built-in resources at the world's own folder.
void UseOwnResources(eng::test::World& world) {
    // The folder has to exist before a dictionary is written into it. The setting then makes the
    // manager read these files in place of the shipped ones.
    eng::fs::CreateDir(ResourcesOf(world) + "/LocalizationTXT");
    eng::Settings::Set("paths.resources", ResourcesOf(world));
}

// Takes raw text, so a test can also store a damaged file. The file name is the language's name as
// the manager knows it.
void WriteText(eng::test::World& world, const std::string& language, const std::string& text) {
    eng::fs::WriteAllText(ResourcesOf(world) + "/LocalizationTXT/" + language + ".json", text);
}

void WriteDictionary(eng::test::World& world, const std::string& language, const Items& items) {
    // Going through the game's own type keeps the JSON field names in step with what the loader
    // expects.
    game::LocalizationConfig config;
    for (auto& [k, v] : items) config.LocalizationItemList.Add({k, v});
    WriteText(world, language, eng::json::ToJson(config));
}

// Counts log lines rather than matches: a line that holds the fragment twice still counts once.
int LinesContaining(eng::test::World& world, const std::string& fragment) {
    int n = 0;
    for (auto& line : world.Logs())
        if (line.text.find(fragment) != std::string::npos) ++n;
    return n;
}

// A started player-data hub whose resources hold English and the given dictionaries.
struct LanguageWorld {
    // The constructor writes the dictionaries but does not start the hub. A test can still save
    // values or replace a dictionary, and has to call Start itself, since the language is chosen
    // there.
    hubtest::HubWorld hub;
    explicit LanguageWorld(const std::string& system, const std::string& locale = "en",
                           const std::vector<std::pair<std::string, Items>>& shipped = {{"French", kFrench}})
        : hub(Options(system, locale)) {
        UseOwnResources(hub.world);
        WriteDictionary(hub.world, "English", kEnglish);
        for (auto& [name, items] : shipped) WriteDictionary(hub.world, name, items);
    }
    // Static because it runs in the initializer list, before the hub exists; the device settings
    // must be in the options the hub is built from.
    static hubtest::HubOptions Options(const std::string& system, const std::string& locale) {
        hubtest::HubOptions o;
        o.world.settings["system.language"] = system;
        o.world.settings["locale.language"] = locale;
        return o;
    }
    LocalizationManager* Manager() { return LocalizationManager::GetInstance(); }
};

// ------------------------------------------------------------ first run

struct FirstRunCase {
    const char* name;
    const char* system;
    const char* locale;
    // Languages that get a dictionary besides English, which is present in every case.
    std::vector<std::string> shipped;
    // Position in LocalizationManager::Languages, expected both in memory and in the file.
    int index;
    bool isDefault;
};

TEST(Localization, TheFirstRunFollowsTheDeviceForLanguagesWhoseTextsShip) {
    // The system language decides first, and the locale code is used when it is Unknown, in either
    // letter case, as "HI" shows. A match counts only if its dictionary exists; otherwise the
    // choice is index 0, English. Slovak stays on English although its texts are there.
    const std::vector<FirstRunCase> cases = {
        {"French", "French", "fr", {"French"}, 1, false},
        {"FrenchWithoutTexts", "French", "fr", {}, 0, true},
        {"SlovakNameNeverMatches", "Slovak", "sk", {"Slovak"}, 0, true},
        {"UnknownWithMalayLocale", "Unknown", "ms", {"Malay"}, 36, false},
        {"UnknownWithHindiLocale", "Unknown", "HI", {"Hindi"}, 33, false},
        {"MalayLocaleWithoutTexts", "Unknown", "ms", {}, 0, true},
        {"SimplifiedChinese", "ChineseSimplified", "zh", {"ChineseSimplified"}, 31, false},
        {"UnknownLanguage", "Unknown", "xx", {"French", "Malay"}, 0, true},
    };
    for (const FirstRunCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<std::string, Items>> shipped;
        // The French texts serve for each language, because the choice depends on a dictionary
        // being there and not on its content.
        for (auto& s : c.shipped) shipped.push_back({s, kFrench});
        // Each case builds its own world, so none of them finds an index saved by the one before.
        LanguageWorld w(c.system, c.locale, shipped);
        // The hub's init step makes the first-run choice on a fresh install.
        w.hub.Start();
        EXPECT_EQ(w.hub.Tasks()->CurrentLanguageIndex(), c.index);
        EXPECT_EQ(w.hub.Get<int>("currentLanguageIndex"), c.index);
        EXPECT_EQ(w.Manager()->Language(), LocalizationManager::Languages[c.index]);
        EXPECT_TRUE(eng::Log::Contains(std::string("isDeafaultLanguage = ") + (c.isDefault ? "True" : "False")));
    }
}

TEST(Localization, AFreshFrenchInstallShowsFrenchAndASavedIndexIsKept) {
    {
        LanguageWorld w("French");
        w.hub.Start();
        // Init comes after Start, because it loads the texts for the index that Start has settled.
        w.Manager()->Init();
        EXPECT_EQ(w.Manager()->GetValue("Loading"), "Chargement");
        EXPECT_EQ(w.hub.Get<int>("currentLanguageIndex"), 1);
    }
    {
        LanguageWorld w("French");
        // Index 0 is English and also the fallback value. Having been saved, it must count as a
        // choice and not as a missing one, even on a French device.
        w.hub.Put("currentLanguageIndex", 0);
        w.hub.Start();
        w.Manager()->Init();
        EXPECT_EQ(w.Manager()->Language(), "English");
        EXPECT_EQ(w.Manager()->GetValue("Loading"), "Loading");
        EXPECT_EQ(w.hub.Get<int>("currentLanguageIndex"), 0);
    }
    {
        // A saved language without texts shows English under that name, keeps
        // its index and says so once.
        LanguageWorld w("French");
        w.hub.Put("currentLanguageIndex", 4);
        w.hub.Start();
        w.Manager()->Init();
        // The second call checks that the message about missing texts is not repeated; the count
        // below stays at 1.
        w.Manager()->Init();
        EXPECT_EQ(w.Manager()->Language(), "English");
        EXPECT_EQ(w.Manager()->GetValue("FreePlay剩余"), "Free plays: {0}");
        EXPECT_EQ(w.hub.Get<int>("currentLanguageIndex"), 4);
        EXPECT_EQ(LinesContaining(w.hub.world, "No texts for Spanish"), 1);
    }
}

// ------------------------------------------------------------ lookup

TEST(Localization, GetValueTriesTheKeyThenTheKeyWithoutItsLastCharacterThenShowsAStar) {
    // The lookup needs no files here: the dictionary is filled by hand and Init is not called.
    eng::test::World world;
    auto* m = LocalizationManager::GetInstance();
    m->dic.Add("Loading", "Loading");
    m->dic.Add("关卡", "Level {0}");

    EXPECT_EQ(m->GetValue("Loading"), "Loading");
    // One extra character: the shorter key's text, also kept under the longer key.
    EXPECT_EQ(m->GetValue("Loadingx"), "Loading");
    EXPECT_TRUE(m->dic.ContainsKey("Loadingx"));
    // The last character is removed as a whole. In UTF-8 each of these signs takes three bytes, so
    // cutting a single byte would leave a broken key that matches nothing.
    EXPECT_EQ(m->GetValue("关卡2"), "Level {0}");
    EXPECT_EQ(m->GetValue("关卡卡"), "Level {0}");
    // Two extra characters, or an unknown key: a visible star, nothing kept.
    EXPECT_EQ(m->GetValue("Loadingyz"), "*Loadingyz");
    EXPECT_FALSE(m->dic.ContainsKey("Loadingyz"));
    // Without its last character this key is empty and finds nothing. The empty key has nothing to
    // remove and gives the bare star.
    EXPECT_EQ(m->GetValue("N"), "*N");
    EXPECT_EQ(m->GetValue(""), "*");

    // Follows the same rule for keys instead of texts: a known key is returned as it is, a key
    // with one extra character as its shorter form, and an unknown one unchanged.
    EXPECT_EQ(m->TemporaryKeyChange("Loading"), "Loading");
    EXPECT_EQ(m->TemporaryKeyChange("关卡!"), "关卡");
    EXPECT_EQ(m->TemporaryKeyChange("Other"), "Other");
}

// ------------------------------------------------------------ texts and pictures

TEST(Localization, TextsFollowALanguageChangeOnceTheChangeIsAnnounced) {
    LanguageWorld w("English");
    w.hub.Start();
    auto plainGo = eng::GameObject::Create<eng::RectTransform>("FreePlays");
    auto plain = plainGo->AddComponent<eng::Text>();
    auto freePlays = plainGo->AddComponent<game::LocalizationText>();
    freePlays->key = "FreePlay剩余";
    // Replaces the {0} of the text, so "Free plays: {0}" shows as "Free plays: 4".
    freePlays->parameter[0] = "4";
    auto richGo = eng::GameObject::Create<eng::RectTransform>("Title");
    auto rich = richGo->AddComponent<eng::RichText>();
    richGo->AddComponent<game::LocalizationTmpText>()->m_Key = "Loading";
    auto captionGo = eng::GameObject::Create<eng::RectTransform>("Caption");
    auto caption = captionGo->AddComponent<eng::Text>();
    caption->text = "7";
    // This key has a text in both dictionaries, so the "7" survives because the component leaves
    // this key alone, not because the lookup fails.
    captionGo->AddComponent<game::LocalizationText>()->key = "关卡";
    auto goneGo = eng::GameObject::Create<eng::RectTransform>("Gone");
    goneGo->AddComponent<eng::Text>();
    goneGo->AddComponent<game::LocalizationText>()->key = "Loading";
    // The components start in this step and render their first texts.
    w.hub.world.Step();

    EXPECT_EQ(plain->text, "Free plays: 4");
    EXPECT_EQ(rich->text, "Loading");
    EXPECT_EQ(caption->text, "7");  // the level caption is left to the code that fills it

    // Destroyed before the change, this text must not be touched by the announcement; the error
    // count at the end of the test covers it.
    eng::Destroy(goneGo);
    w.hub.world.Step();
    auto* m = w.Manager();
    // A change takes two calls: ChangeLanguage loads the texts and saves the index, and
    // ChangeLanguageClick makes the visible texts render again. Without the second, the screen
    // keeps the old language.
    m->ChangeLanguage(1);
    EXPECT_EQ(m->Language(), "French");
    EXPECT_EQ(w.hub.Get<int>("currentLanguageIndex"), 1);
    EXPECT_EQ(plain->text, "Free plays: 4");  // not before the announcement
    m->ChangeLanguageClick();
    EXPECT_EQ(plain->text, "Parties gratuites : 4");
    EXPECT_EQ(rich->text, "Chargement");
    EXPECT_EQ(caption->text, "7");

    // A panel sets a parameter and re-renders; the Key setter re-renders at once.
    freePlays->parameter[0] = "5";
    // Writing the parameter does not redraw anything by itself, so this call is needed.
    freePlays->UpdateText();
    EXPECT_EQ(plain->text, "Parties gratuites : 5");
    richGo->GetComponent<game::LocalizationTmpText>()->Key("FreePlay剩余");
    // This component has no parameter set, so the placeholder stays visible.
    EXPECT_EQ(rich->text, "Parties gratuites : {0}");

    // Beyond the table the name stays and the index is saved; a language
    // without texts shows English.
    m->ChangeLanguage(39);
    EXPECT_EQ(m->Language(), "French");
    EXPECT_EQ(w.hub.Get<int>("currentLanguageIndex"), 39);
    // Index 38 lies inside the table but has no dictionary here, so the name changes to English
    // while the saved index stays 38. With 39 there was no entry to switch to, and French stayed.
    m->ChangeLanguage(38);
    EXPECT_EQ(m->Language(), "English");
    EXPECT_EQ(w.hub.Get<int>("currentLanguageIndex"), 38);
    m->ChangeLanguageClick();
    // The parameter set earlier outlives both language changes and is put into the English text.
    EXPECT_EQ(plain->text, "Free plays: 5");
    EXPECT_EQ(eng::Log::CountErrors(), 0);
}

TEST(Localization, APictureShowsItsTranslatedSpriteNoWiderThanAllowed) {
    eng::test::World world;
    game::configs::dataPath.clear();
    LocalizationManager::GetInstance();
    struct Case {
        float widest;
        eng::Vector2 size;
    };
    // The picture is 420 by 90. A limit of 300 scales both sides by 300/420, which gives a height
    // of about 64.3. A limit of 0 means none, and 500 is wider than the picture, so both leave the
    // size alone; it is not enlarged.
    for (const Case& c : {Case{300, {300, 90 * 300.f / 420}}, Case{0, {420, 90}}, Case{500, {420, 90}}}) {
        auto go = eng::GameObject::Create<eng::RectTransform>("Pick");
        auto image = go->AddComponent<eng::Image>();
        auto picture = go->AddComponent<game::LocalizationText>();
        picture->isImage = true;
        picture->englishImageSizeX = c.widest;
        // The key is the first part of the sprite's name, and the current language's name is
        // appended to it.
        picture->key = "Pick Prizes3-";
        world.Step();
        ASSERT_TRUE(image->sprite) << "the English picture bundle was not opened";
        EXPECT_EQ(image->sprite->Name(), "Pick Prizes3-English");
        auto size = dynamic_cast<eng::RectTransform*>(go->GetTransform())->SizeDelta();
        EXPECT_NEAR(size.x, c.size.x, 1e-3f) << c.widest;
        EXPECT_NEAR(size.y, c.size.y, 1e-3f) << c.widest;
        eng::Destroy(go);
    }
}

// ------------------------------------------------------------ damaged files

TEST(Localization, ABrokenLineLosesOnlyItselfAndARepeatedKeyKeepsItsFirstText) {
    LanguageWorld w("French");
    WriteText(w.hub.world, "French",
              "{\"LocalizationItemList\":[\n"
              "{\"key\":\"Loading\",\"value\":\"Chargement\"},\n"
              "{\"key\":\"Oops\",\"value\":\"cass\xC3\xA9},\n"
              "{\"key\":\"关卡\",\"value\":\"Niveau {0}\"}, {\"key\":\"Loading\",\"value\":\"Encore\"}\n"
              "]}\n");
    w.hub.Start();
    w.Manager()->Init();
    auto* m = w.Manager();
    EXPECT_EQ(m->Language(), "French");
    // Loading occurs twice, and the first text wins over "Encore".
    EXPECT_EQ(m->GetValue("Loading"), "Chargement");
    EXPECT_EQ(m->GetValue("关卡"), "Niveau {0}");
    EXPECT_EQ(m->GetValue("Oops"), "*Oops");
    EXPECT_TRUE(eng::Log::Contains("Localization file unreadable"));
    EXPECT_TRUE(eng::Log::Contains("LocalizationTXT/French: line 3 holds no readable item"));
    EXPECT_FALSE(eng::Log::Contains("line 2 holds"));
    EXPECT_TRUE(eng::Log::Contains("the key Loading is repeated"));
}

TEST(Localization, ADictionaryWithAByteOrderMarkReads) {
    LanguageWorld w("French");
    game::LocalizationConfig config;
    config.LocalizationItemList.Add({"Loading", "Chargement"});
    // The three bytes EF BB BF in front are the UTF-8 byte order mark, which is not part of the
    // JSON. The loader has to skip it, and the error count of 0 shows that it is not reported as
    // damage.
    WriteText(w.hub.world, "French", "\xEF\xBB\xBF" + eng::json::ToJson(config));
    w.hub.Start();
    w.Manager()->Init();
    EXPECT_EQ(w.Manager()->GetValue("Loading"), "Chargement");
    EXPECT_EQ(eng::Log::CountErrors(), 0);
}

}  // namespace
