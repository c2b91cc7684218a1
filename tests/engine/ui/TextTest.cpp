#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

using namespace eng;
using namespace uitest;

namespace {
// The world is declared first, so it exists before the label is created and outlives the
// references to it.
class TextTest : public ::testing::Test {
protected:
    test::World world;
    Ref<GameObject> go = MakeRect("Label", nullptr, {}, {200, 100});
    Ref<Text> text = go->AddComponent<Text>();
};

// Joins the characters that would be drawn. Invisible glyphs such as spaces drop out, so "1 < 2 >
// 0" comes back as "1<2>0", and anything outside ASCII becomes a question mark.
std::string Visible(const TextLayoutResult& r) {
    std::string s;
    for (auto& g : r.glyphs) {
        if (!g.visible) continue;
        s += static_cast<char>(g.codePoint < 128 ? g.codePoint : '?');
    }
    return s;
}
}  // namespace

TEST_F(TextTest, FourVerticesPerVisibleGlyphInCornerOrder) {
    text->text = "a b";
    text->fontSize = 20;
    VertexHelper vh;
    text->PopulateMesh(vh);
    ASSERT_EQ(vh.CurrentVertCount(), 8);  // the space draws nothing
    // "a" at the top-left corner: 10 wide (0.5 em), 20 high.
    const Vector2 want[] = {{-100, 50}, {-90, 50}, {-90, 30}, {-100, 30}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(vh.GetVertex(i).position.x, want[i].x) << i;
        EXPECT_FLOAT_EQ(vh.GetVertex(i).position.y, want[i].y) << i;
    }
    // The "a" and the space each advance 10 from -100.
    EXPECT_FLOAT_EQ(vh.GetVertex(4).position.x, -80);  // "b" after the space
    // Each quad is two triangles that share a diagonal, (0,1,2) and (2,3,0); the second quad
    // repeats the pattern 4 higher.
    EXPECT_EQ(vh.Indices(), (std::vector<int>{0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4}));

    std::vector<UIVertex> stream;
    vh.GetUIVertexStream(stream);
    ASSERT_EQ(stream.size(), 12u);
    // The stream writes out one vertex per index, 6 for each quad, so entry 3 repeats corner 2 and
    // entry 5 repeats corner 0.
    EXPECT_EQ(stream[3].position, vh.GetVertex(2).position);
    EXPECT_EQ(stream[5].position, vh.GetVertex(0).position);
}

TEST_F(TextTest, RichTagsApplyAndOthersStayLiteral) {
    struct Case {
        const char* source;
        const char* visible;
        int lines;
    };
    // A tag is taken as text when its name is unknown, its value cannot be read, or it closes
    // something never opened. The rejected colour therefore leaves its closing tag visible too.
    const Case cases[] = {
        {"<b>x</b>y", "xy", 1},
        {"a<br>b", "ab", 2},
        {"a\nb", "ab", 2},
        {"<u>x</u>", "<u>x</u>", 1},
        {"</b>x", "</b>x", 1},
        {"<color=zzz>x</color>", "<color=zzz>x</color>", 1},
        {"<size=abc>x", "<size=abc>x", 1},
        {"1 < 2 > 0", "1<2>0", 1},
        {"<b><i>x</i></b>", "x", 1},
    };
    text->fontSize = 10;
    for (const auto& c : cases) {
        text->text = c.source;
        auto r = text->Layout();
        EXPECT_EQ(Visible(r), c.visible) << c.source;
        EXPECT_EQ(static_cast<int>(r.lines.size()), c.lines) << c.source;
    }

    text->text = "<b>x<i>y</i></b><color=#FF000080>r<color=red>n</color>h</color>g<size=30>A</size>b";
    text->color = {1, 1, 1, 1};
    auto r = text->Layout();
    // The tags add no glyphs, leaving x, y, r, n, h, g, A and b at indices 0 to 7.
    ASSERT_EQ(r.glyphs.size(), 8u);
    EXPECT_TRUE(r.glyphs[0].bold && !r.glyphs[0].italic);
    EXPECT_TRUE(r.glyphs[1].bold && r.glyphs[1].italic);
    EXPECT_NEAR(r.glyphs[2].color.r, 1, 1e-6f);
    EXPECT_NEAR(r.glyphs[2].color.a, 128 / 255.f, 1e-6f);
    // The named colour is opaque and does not inherit the half alpha of the colour around it.
    EXPECT_EQ(r.glyphs[3].color, (Color{1, 0, 0, 1}));
    EXPECT_NEAR(r.glyphs[4].color.a, 128 / 255.f, 1e-6f);  // back to the outer colour
    EXPECT_EQ(r.glyphs[5].color, Color::White());
    EXPECT_FLOAT_EQ(r.glyphs[6].size, 30);
    EXPECT_FLOAT_EQ(r.glyphs[7].size, 10);
    EXPECT_FLOAT_EQ(r.lines[0].height, 36);  // 1.2 em of the largest size
}

TEST_F(TextTest, WideCharactersTakeAFullEmAndWrapAnywhere) {
    text->fontSize = 20;
    text->text = "绿色按钮-通用";
    auto r = text->Layout();
    // 6 wide (20) + "-" (10) = 130: fits on one 200 line.
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_FLOAT_EQ(r.lines[0].width, 130);

    // Three wide characters take 60 and a fourth would need 80. The remaining four take 20 + 10 +
    // 20 + 20 = 70, so a line that fills the width exactly still fits.
    RT(go)->SetSizeDelta({70, 100});
    r = text->Layout();
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_FLOAT_EQ(r.lines[0].width, 60);
    EXPECT_TRUE(r.fits);

    // Latin wraps at spaces.
    RT(go)->SetSizeDelta({80, 100});
    text->text = "aaaa bbbb cc";
    r = text->Layout();
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(r.lines[0].glyphCount, 5);  // "aaaa ": "bbbb" would not fit after it
    // The trailing space counts as a glyph of the line but not towards its width: 4 x 10 = 40.
    EXPECT_FLOAT_EQ(r.lines[0].width, 40);
}

TEST_F(TextTest, TruncatesLinesBelowTheRect) {
    text->fontSize = 20;
    RT(go)->SetSizeDelta({200, 50});
    text->text = "one\ntwo\nthree";
    EXPECT_EQ(text->Layout().lines.size(), 2u);  // 24 + 24 fit in 50, a third does not
    text->verticalOverflow = Text::VerticalWrapMode::Overflow;
    EXPECT_EQ(text->Layout().lines.size(), 3u);
}

TEST_F(TextTest, BestFitTakesTheLargestSizeThatFits) {
    text->text = "abcdefghij";  // 5 em wide
    text->bestFit = true;
    text->minSize = 10;
    text->maxSize = 40;
    RT(go)->SetSizeDelta({100, 100});
    // At size s the text is 5s wide, so 100 allows 20. In the next rect the width would allow 80
    // and the height is what limits it.
    EXPECT_FLOAT_EQ(text->ResolvedFontSize(), 20);
    RT(go)->SetSizeDelta({400, 30});
    EXPECT_FLOAT_EQ(text->ResolvedFontSize(), 25);  // 1.2 em <= 30
    RT(go)->SetSizeDelta({10, 10});
    EXPECT_FLOAT_EQ(text->ResolvedFontSize(), 10);  // nothing fits: the minimum

    auto rich = MakeRect("Title", nullptr, {}, {1000, 200})->AddComponent<RichText>();
    rich->text = "Level";
    rich->autoSize = true;
    rich->autoSizeMin = 10;
    rich->autoSizeMax = 52.75f;
    // The 1000 x 200 rect would allow far more, so the result is the maximum itself, fraction
    // included.
    EXPECT_FLOAT_EQ(rich->ResolvedFontSize(), 52.75f);
    RT(Ref<GameObject>(rich->GetGameObject()))->SetSizeDelta({100, 200});
    // The tolerance leaves room for a result slightly off the exact 40.
    EXPECT_NEAR(rich->ResolvedFontSize(), 40, 0.011f);  // 2.5 em across 100
}

TEST_F(TextTest, AlignmentPlacesTheBlock) {
    text->fontSize = 20;
    text->text = "ab";
    text->alignment = TextAnchor::MiddleCenter;
    auto r = text->Layout();
    EXPECT_FLOAT_EQ(r.glyphs[0].rect.x, -10);
    EXPECT_FLOAT_EQ(r.glyphs[0].rect.YMax(), 12);  // the 24-high line centred in 100
    text->alignment = TextAnchor::LowerRight;
    r = text->Layout();
    EXPECT_FLOAT_EQ(r.glyphs[1].rect.XMax(), 100);
    // The line spans -50 to -26 and the 20 high glyph hangs from its top, so the glyph's bottom is
    // at -46.
    EXPECT_FLOAT_EQ(r.glyphs[1].rect.y, -46);
}
