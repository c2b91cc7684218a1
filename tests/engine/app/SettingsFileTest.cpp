/*
 * Checks how settings get from a JSON file and from command-line options into the Settings store.
 * LoadSettingsFile flattens a file's members into texts, ParseCommandLine sorts arguments into
 * settings, leftovers and errors, and Configure joins the two and returns the leftovers. The
 * fixture's Write puts a file under the world's data root and returns the full path to load it by.
 */
#include <gtest/gtest.h>

#include "engine/app/AppSettings.h"
#include "engine/core/Settings.h"
#include "engine/io/File.h"
#include "engine/test/World.h"

using namespace eng;

class SettingsFile : public ::testing::Test {
protected:
    test::World world;
    std::string Write(const std::string& name, const std::string& text) {
        std::string path = world.DataRoot() + "/" + name;
        fs::WriteAllText(path, text);
        return path;
    }
};

TEST_F(SettingsFile, MembersBecomeSettingTexts) {
    // Members of a nested object get dotted names, as in ads.mode, while an array stays one
    // setting holding compact JSON text.
    auto path = Write("settings.json", R"({
        "app.version": "2.31.0", "screen.dpi": 320, "ads": {"mode": "none", "units": ["a", "b"]},
        "network.reachable": true, "mail.support": null, "ratio": 0.5 })");
    ASSERT_TRUE(AppSettings::LoadSettingsFile(path));
    EXPECT_EQ(Settings::Get("app.version", ""), "2.31.0");
    EXPECT_EQ(Settings::Get("screen.dpi", ""), "320");
    EXPECT_EQ(Settings::Get("ads.mode", ""), "none");
    EXPECT_EQ(Settings::Get("ads.units", ""), R"(["a","b"])");
    EXPECT_EQ(Settings::Get("network.reachable", ""), "true");
    EXPECT_EQ(Settings::Get("ratio", ""), "0.5");
    // A null member stores nothing. Get with an empty default couldn't tell that from an empty
    // text, so Raw is asked instead.
    EXPECT_FALSE(Settings::Raw("mail.support"));
}

TEST_F(SettingsFile, DamagedOrMissingFileSetsNothing) {
    struct Case {
        const char* name;
        const char* text;  // null: no file
        const char* log;
    } cases[] = {
        {"broken.json", R"({"server.base": "http://x", )", "is unreadable"},
        {"list.json", R"(["server.base"])", "is not a JSON object"},
        {"absent.json", nullptr, "Settings file not found"},
    };
    // The world points server.base at its own server; a damaged file leaves that alone.
    const std::string base = Settings::Get<std::string>("server.base", "");
    // The first case breaks off after a complete server.base member, so the old value surviving
    // shows that a damaged file isn't applied in part.
    for (auto& c : cases) {
        std::string path = c.text ? Write(c.name, c.text) : world.DataRoot() + "/" + c.name;
        EXPECT_FALSE(AppSettings::LoadSettingsFile(path)) << c.name;
        EXPECT_EQ(Settings::Get<std::string>("server.base", ""), base) << c.name;
        EXPECT_TRUE(Log::Contains(c.log)) << c.name;
    }
}

TEST_F(SettingsFile, CommandLineOptions) {
    auto cl = AppSettings::ParseCommandLine({"--set", "ads.mode=scripted", "--headless", "--set=store.mode=none",
                                             "--data-dir", "/tmp/qb", "--screen=2400x1080", "--intent-uri",
                                             "qb://open?gift=1", "--offline", "--frames", "10", "--set", "broken",
                                             "--set=url=http://h/?a=b"});
    std::vector<std::pair<std::string, std::string>> expected{
        {"ads.mode", "scripted"}, {"store.mode", "none"},           {"data.root", "/tmp/qb"},
        {"screen.size", "2400x1080"}, {"android.intentUri", "qb://open?gift=1"}, {"network.reachable", "false"},
        {"url", "http://h/?a=b"}};
    // Compared as a list, so the settings must come out in the order of the arguments.
    EXPECT_EQ(cl.settings, expected);
    // --frames isn't an option known here, so it and its 10 are passed on in order.
    EXPECT_EQ(cl.rest, (std::vector<std::string>{"--headless", "--frames", "10"}));
    ASSERT_EQ(cl.errors.size(), 1u);
    EXPECT_NE(cl.errors[0].find("broken"), std::string::npos);

    // An option that needs a value but comes last is an error too.
    EXPECT_EQ(AppSettings::ParseCommandLine({"--data-dir"}).errors.size(), 1u);
}

TEST_F(SettingsFile, ConfigureReadsTheResourcesFileAndTheCommandLineWins) {
    fs::CreateDir(world.DataRoot() + "/res");
    Write("res/settings.json", R"({"ads.mode": "none", "server.base": "http://file"})");
    // The paths.resources option has to count before settings.json is looked for, or the file in
    // res wouldn't be found. ads.mode is in both places and shows which one wins.
    auto rest = AppSettings::Configure(
        {"--set", "paths.resources=" + world.DataRoot() + "/res", "--set", "ads.mode=scripted", "--headless"});
    EXPECT_EQ(rest, std::vector<std::string>{"--headless"});
    EXPECT_EQ(Settings::Get("ads.mode", ""), "scripted");
    EXPECT_EQ(Settings::Get("server.base", ""), "http://file");
}
