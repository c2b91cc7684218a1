// The text mesh effects over hand-made vertex arrays.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/test/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VertexHelper.h"
#include "game/ui/effects/CircleText.h"
#include "game/ui/effects/FontGradient.h"
#include "game/ui/effects/Gradient3.h"
#include "game/ui/effects/GradienT.h"

namespace {

using eng::Color32;
using eng::UIVertex;
using eng::Vector3;

const Color32 kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255};
const Color32 kRed{200, 10, 30, 255}, kGreen{20, 180, 40, 128}, kBlue{5, 50, 250, 255};

// One glyph quad: top-left, top-right, bottom-right, bottom-left.
void Quad(std::vector<UIVertex>& out, float x, float y, float w, float h) {
    out.push_back({{x, y + h, 0}, kWhite, {0, 1}});
    out.push_back({{x + w, y + h, 0}, kWhite, {1, 1}});
    out.push_back({{x + w, y, 0}, kWhite, {1, 0}});
    out.push_back({{x, y, 0}, kWhite, {0, 0}});
}

// The same glyph as the triangle stream of its quad (6 vertices).
void Stream(std::vector<UIVertex>& out, float x, float y, float w, float h) {
    std::vector<UIVertex> q;
    Quad(q, x, y, w, h);
    for (int i : {0, 1, 2, 2, 3, 0}) out.push_back(q[static_cast<size_t>(i)]);
}

bool Same(Color32 a, Color32 b) { return a == b; }

TEST(Gradient3, TwoBandsKeepTheQuadOrderAndColourTopAndBottom) {
    std::vector<UIVertex> in;
    Quad(in, 0, 0, 10, 20);
    Quad(in, 10, 0, 10, 20);
    eng::VertexHelper vh;
    game::Gradient3::Build(in, vh, game::Gradient3::GradientType::TowColor, kRed, kGreen, kBlue, 0.5f);
    ASSERT_EQ(vh.CurrentVertCount(), 8);
    EXPECT_EQ(vh.Indices(), (std::vector<int>{0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4}));
    for (int g = 0; g < 2; ++g) {
        for (int k = 0; k < 4; ++k) {
            const UIVertex v = vh.GetVertex(4 * g + k);
            EXPECT_EQ(v.position.x, in[static_cast<size_t>(4 * g + k)].position.x);
            EXPECT_EQ(v.uv0.y, in[static_cast<size_t>(4 * g + k)].uv0.y);
            EXPECT_TRUE(Same(v.color, k < 2 ? kRed : kBlue)) << g << "/" << k;
        }
    }
}

TEST(Gradient3, ThreeBandsAddTheMidpointsAndFourTriangles) {
    std::vector<UIVertex> in;
    Quad(in, 0, 0, 10, 20);
    eng::VertexHelper vh;
    game::Gradient3::Build(in, vh, game::Gradient3::GradientType::ThreeColor, kRed, kGreen, kBlue, 0.5f);
    ASSERT_EQ(vh.CurrentVertCount(), 6);
    EXPECT_EQ(vh.Indices(), (std::vector<int>{0, 1, 2, 2, 3, 0, 3, 2, 4, 4, 5, 3}));
    // A, B (top), E = mid(B, C), F = mid(A, D) (middle), C, D (bottom).
    const float ys[] = {20, 20, 10, 10, 0, 0}, xs[] = {0, 10, 10, 0, 10, 0};
    const Color32 cs[] = {kRed, kRed, kGreen, kGreen, kBlue, kBlue};
    for (int i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(vh.GetVertex(i).position.x, xs[i]) << i;
        EXPECT_FLOAT_EQ(vh.GetVertex(i).position.y, ys[i]) << i;
        EXPECT_TRUE(Same(vh.GetVertex(i).color, cs[i])) << i;
    }
    EXPECT_FLOAT_EQ(vh.GetVertex(2).uv0.y, 0.5f);
}

TEST(Gradient3, EmptyMeshStaysAndGradeZeroIsWhite) {
    eng::VertexHelper vh;
    game::Gradient3::Build({}, vh, game::Gradient3::GradientType::ThreeColor, kRed, kGreen, kBlue, 0.5f);
    EXPECT_EQ(vh.CurrentVertCount(), 0);

    eng::test::World world;
    auto go = eng::GameObject::Create<eng::RectTransform>("title");
    auto text = go->AddComponent<eng::Text>();
    auto& g = *go->AddComponent<game::Gradient3>();
    g.basketPanelTextColors = {kRed, kGreen, kBlue, kBlue, kGreen, kRed};
    g.InitColor(2);
    EXPECT_TRUE(Same(g.m_TopColor, kBlue) && Same(g.m_MiddleColor, kGreen) && Same(g.m_BottomColor, kRed));
    const int rebuilds = text->DirtyCount();
    g.InitColor(3);  // no entries for grade 3 in this table: the colours stay
    EXPECT_TRUE(Same(g.m_TopColor, kBlue));
    EXPECT_EQ(text->DirtyCount(), rebuilds);
    g.InitColor(0);
    EXPECT_TRUE(Same(g.m_TopColor, kWhite) && Same(g.m_MiddleColor, kWhite) && Same(g.m_BottomColor, kWhite));

    // ChangeColor tweens for 1 s and asks for a rebuild on every update.
    g.ChangeColor(1);
    world.RunFor(0.5);
    EXPECT_GT(text->DirtyCount(), rebuilds + 20);
    EXPECT_FALSE(Same(g.m_BottomColor, kWhite));
    world.RunFor(0.6);
    EXPECT_TRUE(Same(g.m_TopColor, kRed) && Same(g.m_MiddleColor, kGreen) && Same(g.m_BottomColor, kBlue));
    EXPECT_EQ(game::Gradient3::DefaultBasketColors().size(), 15u);  // three per grade, 1 to 5
}

TEST(CircleText, RadiusZeroLeavesTheTextAndOneGlyphTurnsByItsAngle) {
    std::vector<UIVertex> straight;
    Quad(straight, 40, -5, 20, 10);
    auto bent = straight;
    game::CircleText::Bend(bent, 0, 1);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(bent[i].position.x, straight[i].position.x);

    // The glyph's centre is (50, 0); with radius 100, theta = pi/2 - 0.5: the
    // centre lands on the circle, then drops by the radius.
    game::CircleText::Bend(bent, 100, 1);
    const float theta = 1.5707963f - 0.5f;
    const float cx = (bent[0].position.x + bent[2].position.x) / 2, cy = (bent[0].position.y + bent[2].position.y) / 2;
    EXPECT_NEAR(cx, 100 * std::cos(theta), 1e-3);
    EXPECT_NEAR(cy, 100 * std::sin(theta) - 100, 1e-3);
    // The glyph's top edge is turned by -0.5 rad.
    const float angle = std::atan2(bent[1].position.y - bent[0].position.y, bent[1].position.x - bent[0].position.x);
    EXPECT_NEAR(angle, -0.5f, 1e-4);
}

TEST(FontGradient, OneLineGetsTopAndBottomColoursAndAFlatMeshGetsNoNaN) {
    std::vector<UIVertex> line;
    Quad(line, 0, 0, 10, 30);
    Quad(line, 10, 0, 10, 30);
    game::FontGradient::Apply(line, kRed, kBlue);
    for (size_t i = 0; i < line.size(); ++i) EXPECT_TRUE(Same(line[i].color, i % 4 < 2 ? kRed : kBlue)) << i;

    // A middle vertex is truncated per channel: 5 + (200 - 5) * 0.5 = 102.5 -> 102.
    std::vector<UIVertex> mid = line;
    mid[0].position.y = 15;
    mid[1].position.y = 30;
    game::FontGradient::Apply(mid, kRed, kBlue);
    EXPECT_EQ(mid[0].color.r, 102);
    EXPECT_EQ(mid[0].color.b, 140);  // 250 + (30 - 250) * 0.5
    // Whitespace glyphs: every vertex at one height takes the bottom colour.
    std::vector<UIVertex> flat;
    Quad(flat, 0, 7, 10, 0);
    game::FontGradient::Apply(flat, kRed, kBlue);
    for (const auto& v : flat) EXPECT_TRUE(Same(v.color, kBlue));
    std::vector<UIVertex> none;
    game::FontGradient::Apply(none, kRed, kBlue);
    EXPECT_TRUE(none.empty());
}

TEST(GradienT, EachGroupUsesItsOwnBoundsAndTheIncompleteLastGroupKeepsItsColours) {
    std::vector<UIVertex> s;
    Stream(s, 0, 0, 10, 10);
    Stream(s, 100, 50, 10, 40);
    s.push_back({{500, 500, 0}, kRed, {}});  // a lone vertex: not a whole group
    game::GradienT g;
    g.OneColor = kWhite;
    g.TwoColor = kBlack;
    g.ApplyGradient(s, 0, static_cast<int>(s.size()));
    for (size_t i = 0; i < 12; ++i) {
        // Top to down inside each glyph: its top row white, bottom row black.
        const bool top = s[i].position.y == (i < 6 ? 10.f : 90.f);
        EXPECT_TRUE(Same(s[i].color, top ? kWhite : kBlack)) << i;
    }
    EXPECT_TRUE(Same(s[12].color, kRed));

    // Whole: one gradient from the first glyph's bottom (0) to the top (90).
    std::vector<UIVertex> w;
    Stream(w, 0, 0, 10, 10);
    Stream(w, 100, 50, 10, 40);
    g.m_Whole = true;
    g.ApplyGradient(w, 0, static_cast<int>(w.size()));
    EXPECT_EQ(w[0].color.r, 28);  // y = 10: 255 - 255 * 80 / 90, truncated
    EXPECT_TRUE(Same(w[7].color, kWhite));                                // y = 90
    EXPECT_TRUE(Same(w[2].color, kBlack));                                // y = 0
}

TEST(GradienT, EveryDirectionGivesItsT) {
    // Bounds: left 0, right 40, bottom 0, top 20; the point (10, 15).
    const game::GradienT::Bounds b{0, 40, 20, 0};
    const Vector3 p{10, 15, 0};
    struct Case {
        game::GradienT::GradientType type;
        float t;
    };
    using T = game::GradienT::GradientType;
    const Case cases[] = {{T::TopToDown, 5.f / 20},  {T::DownToTop, 15.f / 20},     {T::LeftToRight, 10.f / 40},
                          {T::RightToLeft, 30.f / 40}, {T::LeftSlope, 15.f / 60}, {T::RightSlope, 35.f / 60}};
    for (const auto& c : cases) {
        game::GradienT g;
        g.m_GradientType = c.type;
        EXPECT_FLOAT_EQ(g.T(p, b), c.t) << static_cast<int>(c.type);
        eng::UIVertex v{p, kRed, {}};
        g.OneColor = {0, 0, 0, 0};
        g.TwoColor = {200, 100, 40, 255};
        g.SettingVertexColor(v, b);
        EXPECT_EQ(v.color.r, static_cast<uint8_t>(static_cast<int>(200 * c.t))) << static_cast<int>(c.type);
    }
}

TEST(GradienT, ZeroExtentGroupsGiveTZeroInEveryDirection) {
    for (int type = 0; type <= 5; ++type) {
        std::vector<UIVertex> s(6, UIVertex{{3, 3, 0}, kRed, {}});  // a whitespace glyph: no width, no height
        game::GradienT g;
        g.m_GradientType = static_cast<game::GradienT::GradientType>(type);
        g.OneColor = kGreen;
        g.TwoColor = kBlue;
        g.ApplyGradient(s, 0, 6);
        for (const auto& v : s) EXPECT_TRUE(Same(v.color, kGreen)) << type;
    }
}

}  // namespace
