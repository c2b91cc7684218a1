/*
 * Checks two kinds of asset loading: a small texture goes through PNG encoding and back, and font
 * paths are looked up with and without an override from Settings. Each test creates a test::World
 * first and later searches its captured log for the messages that rejected input must leave
 * behind.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Settings.h"
#include "engine/render/FontFiles.h"
#include "engine/render/Sprite.h"
#include "engine/test/World.h"

using namespace eng;

TEST(Texture2D, PngRoundTripAndDamagedBytesLeaveItAlone) {
    test::World world;
    Texture2D t(3, 2);
    // Neighbouring bytes differ, so a decode that shifts or swaps them fails the comparison below.
    for (size_t i = 0; i < t.Pixels().size(); ++i) t.Pixels()[i] = static_cast<uint8_t>(i * 10);
    auto png = t.EncodeToPNG();
    Texture2D back;
    int before = back.Version();
    ASSERT_TRUE(back.LoadImage(png));
    EXPECT_EQ(back.Width(), 3);
    EXPECT_EQ(back.Height(), 2);
    EXPECT_EQ(back.Pixels(), t.Pixels());
    EXPECT_GT(back.Version(), before);

    auto damaged = png;
    damaged.resize(damaged.size() / 2);
    // A PNG cut in half, no bytes at all, and bytes without a PNG signature. Each must leave
    // pixels and version alone and log one message, which gives the count of 3 below.
    for (const auto& bytes : {damaged, std::vector<uint8_t>{}, std::vector<uint8_t>{'G', 'I', 'F'}}) {
        int version = back.Version();
        EXPECT_FALSE(back.LoadImage(bytes));
        EXPECT_EQ(back.Pixels(), t.Pixels());
        EXPECT_EQ(back.Version(), version);
    }
    auto logs = world.Logs();
    EXPECT_EQ(std::count_if(logs.begin(), logs.end(),
                            [](const LogLine& l) { return l.text.find("not an image") != std::string::npos; }),
              3);
}

TEST(FontFiles, DejaVuIsFoundAndTheCjkSettingWinsWhenItIsAFile) {
    test::World world;
    std::string regular = render::FontFiles::Latin();
    ASSERT_FALSE(regular.empty()) << "fonts-dejavu-core is not installed";
    EXPECT_NE(regular.find("DejaVuSans.ttf"), std::string::npos);
    EXPECT_NE(render::FontFiles::Latin(render::FontFiles::Style::Bold).find("DejaVuSans-Bold.ttf"), std::string::npos);

    // Reuses the Latin font as a path known to be a file, so the test needs no CJK font installed.
    Settings::Set("font.cjk", regular);
    EXPECT_EQ(render::FontFiles::Cjk(), regular);
    Settings::Set("font.cjk", "/no/such/font.ttf");
    EXPECT_NE(render::FontFiles::Cjk(), "/no/such/font.ttf");
    auto logs = world.Logs();
    EXPECT_TRUE(std::any_of(logs.begin(), logs.end(), [](const LogLine& l) {
        return l.text.find("font.cjk '/no/such/font.ttf' is not a file") != std::string::npos;
    }));
}
