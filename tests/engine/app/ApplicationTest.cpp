/*
 * Checks what the application reports about itself and its device: version, language, folders,
 * network, screen, frame rate and quitting. Most answers are looked up in Settings when asked, so
 * a test sets a key and reads the new value at once. Language and data folders fall back to
 * environment variables, which EnvScope changes and restores, because they belong to the whole
 * process and would leak into other tests. Tables cover the parsing rules, including the inputs
 * that must be refused.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/app/SystemInfo.h"
#include "engine/core/Settings.h"
#include "engine/test/World.h"

using namespace eng;

namespace {
// Sets environment variables for one test and puts the old values back.
class EnvScope {
public:
    // A null value removes the variable. Only the first change of a name saves the old value, so
    // setting LC_ALL three times in one test still restores what was there before the test.
    void Set(const char* name, const char* value) {
        if (!saved.count(name)) {
            const char* old = std::getenv(name);
            saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvScope() {
        // A variable that did not exist before is removed again rather than set to an empty text,
        // which a program can tell apart.
        for (auto& [k, v] : saved) v ? setenv(k.c_str(), v->c_str(), 1) : unsetenv(k.c_str());
    }

private:
    std::map<std::string, std::optional<std::string>> saved;
};
}  // namespace

class ApplicationFacts : public ::testing::Test {
protected:
    test::World world;
};

TEST_F(ApplicationFacts, VersionCodeTable) {
    // The code is major * 10000 + minor * 100 + patch, so 2.5.7 gives 20507. It needs exactly
    // three plain numbers, with the last two below 100. Otherwise 2.100.0 would give 30000, the
    // same as 3.0.0. Anything else gives 0, which callers have to treat as no version.
    struct Case {
        const char* text;
        int code;
    } cases[] = {
        {"2.31.0", 23100}, {"2.5.7", 20507},  {"2.31.10", 23110}, {"2.31.1", 23101}, {"0.0.1", 1},
        {"10.0.0", 100000}, {"2.31", 0},      {"2.31.0.1", 0},    {"2.31.x", 0},     {"2.100.0", 0},
        {"2.31.100", 0},   {"", 0},           {" 2.31.0", 0},     {"2.-1.0", 0},     {"2..0", 0},
        {"2.31.0-beta", 0},
    };
    for (auto& c : cases) EXPECT_EQ(Application::ParseVersionCode(c.text), c.code) << c.text;

    EXPECT_EQ(Application::Version(), "2.31.0");
    EXPECT_EQ(Application::VersionCode(), 23100);
    // The version is read from the setting at each call, so the code follows the change.
    Settings::Set("app.version", "2.5.7");
    EXPECT_EQ(Application::Version(), "2.5.7");
    EXPECT_EQ(Application::VersionCode(), 20507);
}

TEST_F(ApplicationFacts, LocaleCodesMapToLanguageNames) {
    // The part before the underscore, dot or @ chooses the language, in either letter case. Only
    // Chinese also looks at the country: CN and SG are simplified, TW and HK traditional, and
    // others such as MO plain Chinese. Several codes can share one name, as nb, nn and no do. C,
    // POSIX and an empty text count as English, while a language without a name of its own gives
    // Unknown.
    struct Case {
        const char* locale;
        const char* language;
    } cases[] = {
        {"fr_FR.UTF-8", "French"},           {"de", "German"},
        {"pt_BR.UTF-8@euro", "Portuguese"},  {"hu_HU", "Hungarian"},
        {"zh_CN.UTF-8", "ChineseSimplified"}, {"zh_SG", "ChineseSimplified"},
        {"zh_TW", "ChineseTraditional"},     {"zh_HK.Big5", "ChineseTraditional"},
        {"zh", "Chinese"},                   {"zh_MO", "Chinese"},
        {"nb_NO", "Norwegian"},              {"nn", "Norwegian"},
        {"no", "Norwegian"},                 {"sr_RS@latin", "SerboCroatian"},
        {"hr_HR", "SerboCroatian"},          {"bs", "SerboCroatian"},
        {"ms_MY", "Unknown"},                {"lb_LU", "Unknown"},
        {"he_IL", "Hebrew"},                 {"fo", "Faroese"},
        {"eu_ES", "Basque"},                 {"be_BY", "Belarusian"},
        {"sk_SK", "Slovak"},                 {"sl_SI", "Slovenian"},
        {"uk_UA", "Ukrainian"},              {"vi_VN", "Vietnamese"},
        {"EN_us", "English"},                {"C", "English"},
        {"POSIX", "English"},                {"", "English"},
    };
    for (auto& c : cases) EXPECT_EQ(ToString(SystemLanguageFromLocale(c.locale)), c.language) << c.locale;
}

TEST_F(ApplicationFacts, EveryLanguageNameRoundTrips) {
    // Walks the enum by number, which relies on Unknown being the last value and on no gaps before
    // it. A language added after Unknown would not be tested here.
    for (int i = 0; i <= static_cast<int>(SystemLanguage::Unknown); ++i) {
        auto l = static_cast<SystemLanguage>(i);
        auto back = SystemLanguageFromName(ToString(l));
        // Must stop the test on failure, because the next line reads the optional.
        ASSERT_TRUE(back.has_value()) << i;
        EXPECT_EQ(*back, l);
    }
    // Names are matched with their exact letter case, unlike locale codes.
    EXPECT_FALSE(SystemLanguageFromName("french").has_value());
}

TEST_F(ApplicationFacts, SystemLanguageFromSettingThenEnvironment) {
    EnvScope env;
    // Clears all three variables first, so the locale of the machine running the test has no
    // influence. With none set the answer is English.
    env.Set("LC_ALL", nullptr);
    env.Set("LC_MESSAGES", nullptr);
    env.Set("LANG", nullptr);
    EXPECT_EQ(Application::SystemLanguage(), SystemLanguage::English);
    env.Set("LANG", "ja_JP.UTF-8");
    EXPECT_EQ(Application::SystemLanguage(), SystemLanguage::Japanese);
    // Each step adds a stronger variable while the weaker ones stay set: LC_MESSAGES wins over
    // LANG, and LC_ALL over both.
    env.Set("LC_MESSAGES", "ko_KR");
    EXPECT_EQ(Application::SystemLanguage(), SystemLanguage::Korean);
    env.Set("LC_ALL", "");  // empty counts as unset
    EXPECT_EQ(Application::SystemLanguage(), SystemLanguage::Korean);
    env.Set("LC_ALL", "th_TH");
    EXPECT_EQ(Application::SystemLanguage(), SystemLanguage::Thai);
    // The setting wins over the environment, as LC_ALL still says Thai. It takes either a language
    // name or a locale code.
    Settings::Set("system.language", "ChineseSimplified");
    EXPECT_EQ(Application::SystemLanguage(), SystemLanguage::ChineseSimplified);
    Settings::Set("system.language", "zh_TW");
    EXPECT_EQ(Application::SystemLanguage(), SystemLanguage::ChineseTraditional);
}

TEST_F(ApplicationFacts, DataFoldersComeFromTheRootAndAreCreated) {
    EXPECT_EQ(Application::DataRoot(), world.DataRoot());
    EXPECT_EQ(Application::PersistentDataPath(), world.DataRoot() + "/persistent");
    EXPECT_EQ(Application::FilesPath(), world.DataRoot() + "/files");
    EXPECT_EQ(Application::TemporaryCachePath(), world.DataRoot() + "/cache");

    EnvScope env;
    // Lies inside the world's own folder, because asking for a path creates the folder. The user's
    // real data folder is not touched.
    std::string xdg = world.DataRoot() + "/xdg";
    env.Set("XDG_DATA_HOME", xdg.c_str());
    // The environment counts only when this setting is absent. The fallback also adds the app
    // identifier to the path, which a root from the setting does not get.
    Settings::Remove("data.root");
    EXPECT_EQ(Application::PersistentDataPath(), xdg + "/org.quillbrook.cards/persistent");
    EXPECT_TRUE(std::filesystem::is_directory(xdg + "/org.quillbrook.cards/persistent"));
    EXPECT_EQ(Application::FilesPath(), xdg + "/org.quillbrook.cards/files");
    EXPECT_EQ(Application::TemporaryCachePath(), xdg + "/org.quillbrook.cards/cache");
    EXPECT_TRUE(std::filesystem::is_directory(xdg + "/org.quillbrook.cards/cache"));

    env.Set("XDG_DATA_HOME", nullptr);
    // Without XDG_DATA_HOME the root is .local/share under the home folder. The temporary string
    // lives until the call ends, and setenv makes its own copy.
    env.Set("HOME", (world.DataRoot() + "/home").c_str());
    EXPECT_EQ(Application::DataRoot(), world.DataRoot() + "/home/.local/share/org.quillbrook.cards");
}

TEST_F(ApplicationFacts, InstallFoldersFromSettingsOrNextToTheBuild) {
    Settings::Set("paths.streaming", "/opt/qb/streaming");
    Settings::Set("paths.resources", "/opt/qb/resources");
    EXPECT_EQ(Application::StreamingAssetsPath(), "/opt/qb/streaming");
    EXPECT_EQ(Application::ResourcesPath(), "/opt/qb/resources");
    Settings::Remove("paths.streaming");
    Settings::Remove("paths.resources");
    // Without settings the folders end in the kind's name, wherever they were found.
    EXPECT_EQ(std::filesystem::path(Application::StreamingAssetsPath()).filename(), "streaming");
    EXPECT_EQ(std::filesystem::path(Application::ResourcesPath()).filename(), "resources");
}

TEST_F(ApplicationFacts, FixedFactsAndDeviceSettings) {
    EXPECT_EQ(Application::Identifier(), "org.quillbrook.cards");
    EXPECT_EQ(Application::Platform(), RuntimePlatform::Android);
    Settings::Set("device.model", "Pixel 7");
    Settings::Set("device.os", "Android 14 (API 34)");
    EXPECT_EQ(SystemInfo::DeviceModel(), "Pixel 7");
    EXPECT_EQ(SystemInfo::OperatingSystem(), "Android 14 (API 34)");
}

TEST_F(ApplicationFacts, ReachabilityTable) {
    struct Case {
        const char* value;  // null: not set
        NetworkReachability expected;
    } cases[] = {
        {nullptr, NetworkReachability::ReachableViaLocalAreaNetwork},
        {"true", NetworkReachability::ReachableViaLocalAreaNetwork},
        {"false", NetworkReachability::NotReachable},
        {"none", NetworkReachability::NotReachable},
        {"carrier", NetworkReachability::ReachableViaCarrierDataNetwork},
    };
    // All rows share one world, so a null row has to remove the key. Skipping it would leave the
    // value of an earlier row or of the world in place.
    for (auto& c : cases) {
        if (c.value)
            Settings::Set("network.reachable", c.value);
        else
            Settings::Remove("network.reachable");
        // Writing a null char pointer to a stream is undefined, hence the word "unset" in its
        // place.
        EXPECT_EQ(Application::InternetReachability(), c.expected) << (c.value ? c.value : "unset");
    }
}

TEST_F(ApplicationFacts, ScreenFromSettings) {
    EXPECT_EQ(Screen::Width(), 1920);
    EXPECT_EQ(Screen::Height(), 1080);
    EXPECT_EQ(Screen::Dpi(), 320.f);
    // Density is dpi over Android's baseline of 160: 320 / 160 = 2.
    EXPECT_EQ(Screen::Density(), 2.f);
    EXPECT_EQ(Screen::SafeArea(), (Rect{0, 0, 1920, 1080}));
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::LandscapeLeft);

    Settings::Set("screen.size", "2400x1080");
    // The four numbers are x, y, width and height: 80 + 2320 = 2400 reaches the right edge and
    // leaves an inset on the left only.
    Settings::Set("screen.safeArea", "80,0,2320,1080");
    EXPECT_EQ(Screen::Width(), 2400);
    EXPECT_EQ(Screen::SafeArea(), (Rect{80, 0, 2320, 1080}));
    // A size that cannot be parsed falls back to the default width of 1920, not to the 2400 set
    // before, and is logged.
    Settings::Set("screen.size", "wide");
    EXPECT_EQ(Screen::Width(), 1920);
    EXPECT_TRUE(Log::Contains("Bad screen.size 'wide'"));

    Screen::SetAutorotate(ScreenOrientation::Portrait, false);
    Screen::SetAutorotate(ScreenOrientation::PortraitUpsideDown, false);
    // The orientation read back is an actual one, not AutoRotation. With both portrait directions
    // switched off it has to be a landscape one.
    Screen::SetOrientation(ScreenOrientation::AutoRotation);
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::LandscapeLeft);
    EXPECT_FALSE(Screen::Autorotate(ScreenOrientation::Portrait));
    EXPECT_TRUE(Screen::Autorotate(ScreenOrientation::LandscapeRight));
}

TEST_F(ApplicationFacts, FrameRateUrlAndQuit) {
    // Before a rate is set the answer is -1.
    EXPECT_EQ(Application::TargetFrameRate(), -1);
    Application::SetTargetFrameRate(60);
    EXPECT_EQ(Application::TargetFrameRate(), 60);

    Application::OpenURL("https://example.org/help");
    EXPECT_TRUE(Log::Contains("https://example.org/help"));
    std::vector<std::string> opened;
    // From here on the URL goes to this function, unchanged and with any scheme. It captures a
    // local by reference, so it must not be called after the test body ends.
    Application::SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
    Application::OpenURL("market://details?id=org.quillbrook.cards");
    EXPECT_EQ(opened, std::vector<std::string>{"market://details?id=org.quillbrook.cards"});

    Application::Quit();
    // Quit only files a request. The app has quit after the next step, so code that calls it still
    // runs to its end.
    EXPECT_FALSE(world.GetApp().HasQuit());
    world.Step();
    EXPECT_TRUE(world.GetApp().HasQuit());
}
