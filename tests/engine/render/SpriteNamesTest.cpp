// Sprites by exact UTF-8 name, and the procedural provider's names and pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "RenderFixture.h"
#include "engine/render/CardArt.h"
#include "engine/render/ProceduralSprites.h"

using namespace eng;
using namespace rendertest;

namespace {
// Counts log lines that contain the text, not occurrences within a line.
int CountLogs(test::World& world, const std::string& part) {
    auto logs = world.Logs();
    return static_cast<int>(
        std::count_if(logs.begin(), logs.end(), [&](const LogLine& l) { return l.text.find(part) != std::string::npos; }));
}

// Share of opaque pixels close to `c`.
float Share(const render::Picture& p, Color c) {
    // The sum is divided by all pixels, transparent ones included. A pixel counts if its alpha is
    // above 200 and each colour channel is less than 40 away from the wanted one.
    int n = 0;
    for (size_t i = 0; i < p.rgba.size(); i += 4) {
        auto near = [&](int k, float v) { return std::abs(p.rgba[i + k] - v * 255) < 40; };
        if (p.rgba[i + 3] > 200 && near(0, c.r) && near(1, c.g) && near(2, c.b)) ++n;
    }
    return static_cast<float>(n) / static_cast<float>(p.width * p.height);
}
}  // namespace

TEST(SpriteNames, CjkNamesMatchByteForByteAndNearMissesStayMissing) {
    test::World world;
    // The list alone decides what the atlas holds. The first name has no picture of its own and is
    // painted as a placeholder, yet it is found.
    auto atlas = render::ProceduralAtlas("atlasUI", {"绿色按钮-通用", "特殊玩法-加牌+3"});
    EXPECT_TRUE(atlas->GetSprite("绿色按钮-通用"));
    EXPECT_TRUE(atlas->GetSprite("特殊玩法-加牌+3"));
    EXPECT_EQ(atlas->GetSprite("特殊玩法-加牌+3")->Name(), "特殊玩法-加牌+3");
    // A full-width hyphen, a full-width plus, a trailing space: other names.
    for (const char* miss : {"绿色按钮－通用", "特殊玩法-加牌＋3", "绿色按钮-通用 "}) {
        EXPECT_FALSE(atlas->GetSprite(miss)) << miss;
        // The repeated lookup must fail again without a second log line, so the count below stays
        // at 1.
        EXPECT_FALSE(atlas->GetSprite(miss)) << miss;
        // The quotes are part of the search text, which keeps the name with the trailing space
        // apart from the same name without it.
        EXPECT_EQ(CountLogs(world, std::string("'") + miss + "' not found in atlas 'atlasUI'"), 1) << miss;
    }
    EXPECT_EQ(atlas->MissingNames().size(), 3u);
}

TEST(SpriteNames, ProviderAnswersTheBoardsNamesWithTheirSizes) {
    struct Case {
        std::string name;
        int width, height;
    } cases[] = {
        {"card/3/12", 140, 218}, {"card/1/1", 140, 218}, {"card/back", 140, 218}, {"card/mirror", 140, 218},
        {"r7", 44, 52},          {"b13", 44, 52},        {"sr1", 28, 32},         {"sb10", 28, 32},
        {"s2", 32, 32},          {"bs4", 84, 84},        {"特殊玩法-加牌+5", 72, 44}, {"奖励金币2", 48, 48},
        {"虫子牌", 140, 218},     {"风车牌牌背", 140, 218},  {"游戏中-功能牌-wild-new2+2px", 140, 218},
        // Not one of the provider's: a labelled placeholder.
        {"card/5/1", 160, 80},   {"r14", 160, 80},       {"s5", 160, 80},         {"绿色按钮-通用", 160, 80},
    };
    // Near misses such as r14 beside r7 show that the provider checks the number too, and does not
    // accept a name by its prefix alone.
    for (auto& c : cases) {
        render::Picture p = render::PaintSprite(c.name);
        EXPECT_EQ(p.width, c.width) << c.name;
        EXPECT_EQ(p.height, c.height) << c.name;
        EXPECT_EQ(p.rgba.size(), static_cast<size_t>(c.width * c.height * 4)) << c.name;
    }
    // Scale 2 doubles the pixels and keeps the world size.
    test::World world;
    auto atlas = render::ProceduralAtlas("board", render::BoardPartNames(), 2);
    // Equal counts show that no listed name was dropped or merged with another.
    EXPECT_EQ(atlas->SpriteCount(), static_cast<int>(render::BoardPartNames().size()));
    SpritePtr r7 = atlas->GetSprite("r7");
    ASSERT_TRUE(r7);
    EXPECT_EQ(r7->rect.width, 88);
    // 88 pixels still span 0.44 units, so pixels per unit doubled along with the picture, from 100
    // to 200. A layout built for scale 1 therefore stays valid.
    EXPECT_FLOAT_EQ(r7->Bounds().x, 0.44f);
    EXPECT_FALSE(atlas->GetSprite("card/3/12"));  // not listed, so missing as with real content
}

TEST(SpriteNames, FacesShowTheirSuitColourAndPaintingIsRepeatable) {
    render::Picture heart = render::PaintSprite("card/3/5"), spade = render::PaintSprite("card/4/5");
    Color red = render::CardArt::SuitColor(3), black = render::CardArt::SuitColor(4);
    // A face has 140 * 218 = 30520 pixels, so 0.03 asks for more than 915 in the suit's own
    // colour, and 0.005 allows about 152 in the other's.
    EXPECT_GT(Share(heart, red), 0.03f);
    EXPECT_LT(Share(heart, black), 0.005f);
    EXPECT_GT(Share(spade, black), 0.03f);
    EXPECT_LT(Share(spade, red), 0.005f);
    // Another rank must change the picture, while the same name must give identical bytes. Without
    // the first check, a painter that ignored the rank would pass.
    EXPECT_NE(heart.rgba, render::PaintSprite("card/3/6").rgba);
    EXPECT_EQ(heart.rgba, render::PaintSprite("card/3/5").rgba);

    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
    render::PaintPlaceholder("Level/Map/Button", w, h, rgba);
    EXPECT_EQ(w, 160);
    EXPECT_EQ(h, 80);
    // An unknown name given to PaintSprite takes the same placeholder path, so both calls must
    // agree byte for byte.
    EXPECT_EQ(rgba, render::PaintSprite("Level/Map/Button").rgba);
    // The label is drawn: not every inner pixel has the block's colour.
    std::set<uint32_t> colours;
    for (size_t i = 0; i < rgba.size(); i += 4)
        colours.insert(rgba[i] << 16 | rgba[i + 1] << 8 | rgba[i + 2]);
    // Alpha is left out of the packed value, so only visible colour differences count. A plain
    // block with a border would have just a few colours; the blended edges of the letters bring
    // many more.
    EXPECT_GT(colours.size(), 10u);
}
