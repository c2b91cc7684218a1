/*
 * Checks the vertices that Image and MeshImage produce for fills, sprites, colours and modifiers.
 * The tests set fields on one 200 by 100 image and call PopulateMesh directly, so no canvas or
 * frame step is involved. Positions are relative to the centre, and a plain quad runs bottom-left,
 * top-left, top-right, bottom-right.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "UiFixture.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/MeshImage.h"

using namespace eng;
using namespace uitest;

namespace {
// Paints the top edge's vertices, as the game's gradients do.
struct TopTint : Behaviour, IMeshModifier {
    void ModifyMesh(VertexHelper& vh) override {
        for (int i = 0; i < vh.CurrentVertCount(); ++i) {
            UIVertex v = vh.GetVertex(i);
            if (v.position.y > 0) v.color = {255, 0, 0, 255};
            vh.SetVertex(i, v);
        }
    }
};

class ImageTest : public ::testing::Test {
protected:
    // Declared first so that the world exists before go is created in it and is destroyed after
    // the members below.
    test::World world;
    SpriteAtlas atlas;
    Ref<GameObject> go = MakeImage("Bar", nullptr, {}, {200, 100});
    Image* image = go->GetComponent<Image>().Get();

    SpritePtr MakeSprite(const std::string& name, Rect rect, float ppu = 100) {
        auto tex = std::make_shared<Texture2D>(256, 256);
        return atlas.Add(name, Sprite::Create(tex, rect, {0.5f, 0.5f}, ppu));
    }
    // Builds from the image's current fields, so call it again after a change; an earlier result
    // does not follow.
    VertexHelper Mesh() {
        VertexHelper vh;
        image->PopulateMesh(vh);
        return vh;
    }
};
}  // namespace

TEST_F(ImageTest, FillAmountIsClamped) {
    // NaN needs its own case, since it compares false with both limits and could slip through a
    // plain clamp.
    const std::pair<float, float> cases[] = {{-0.25f, 0}, {0, 0}, {0.4f, 0.4f}, {1, 1}, {1.5f, 1}, {NAN, 0}};
    image->type = Image::Type::Filled;
    image->fillMethod = Image::FillMethod::Horizontal;
    for (auto [set, read] : cases) {
        image->SetFillAmount(set);
        EXPECT_FLOAT_EQ(image->FillAmount(), read) << set;
    }
    image->SetFillAmount(-0.25f);
    EXPECT_EQ(Mesh().CurrentVertCount(), 0);  // draws nothing
}

TEST_F(ImageTest, HorizontalAndVerticalFillsCoverTheFilledPart) {
    image->type = Image::Type::Filled;
    image->fillMethod = Image::FillMethod::Horizontal;
    image->fillOrigin = Image::Right;
    image->SetFillAmount(0.25f);
    auto vh = Mesh();
    ASSERT_EQ(vh.CurrentVertCount(), 4);
    // The rect spans -100 to 100, so a quarter from the right starts at 100 - 0.25 * 200 = 50, and
    // its texture at 1 - 0.25 = 0.75.
    EXPECT_FLOAT_EQ(vh.GetVertex(0).position.x, 50);
    EXPECT_FLOAT_EQ(vh.GetVertex(2).position.x, 100);
    EXPECT_FLOAT_EQ(vh.GetVertex(0).uv0.x, 0.75f);

    image->fillMethod = Image::FillMethod::Vertical;
    image->fillOrigin = Image::Bottom;
    vh = Mesh();
    EXPECT_FLOAT_EQ(vh.GetVertex(0).position.y, -50);
    EXPECT_FLOAT_EQ(vh.GetVertex(1).position.y, -25);
}

TEST_F(ImageTest, RadialFillSweepsClockwiseFromItsOrigin) {
    image->type = Image::Type::Filled;
    image->fillMethod = Image::FillMethod::Radial360;
    image->fillOrigin = Image::Origin360Bottom;
    image->SetFillAmount(0.25f);
    auto vh = Mesh();
    // Centre, bottom middle, bottom-left corner, left middle: a quarter fan.
    const Vector3 want[] = {{0, 0, 0}, {0, -50, 0}, {-100, -50, 0}, {-100, 0, 0}};
    ASSERT_EQ(vh.CurrentVertCount(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(vh.GetVertex(i).position.x, want[i].x, 1e-3f) << i;
        EXPECT_NEAR(vh.GetVertex(i).position.y, want[i].y, 1e-3f) << i;
    }
    // Two triangles share the centre. The corner needs its own vertex, or the fan would cut
    // straight across it.
    EXPECT_EQ(vh.CurrentIndexCount(), 6);

    image->fillClockwise = false;
    image->SetFillAmount(0.5f);
    vh = Mesh();
    EXPECT_NEAR(vh.GetVertex(2).position.x, 100, 1e-3f);  // anticlockwise: right side first
    // Half a turn from the bottom by way of the right side ends at the top middle, y = 50.
    EXPECT_NEAR(vh.GetVertex(vh.CurrentVertCount() - 1).position.y, 50, 1e-3f);
}

TEST_F(ImageTest, SpritesAndNativeSize) {
    // No sprite: a plain rectangle in the colour.
    image->color = {0, 1, 0, 1};
    auto vh = Mesh();
    ASSERT_EQ(vh.CurrentVertCount(), 4);
    EXPECT_EQ(vh.GetVertex(0).color, (Color32{0, 255, 0, 255}));

    image->sprite = MakeSprite("big", {0, 0, 200, 100}, 200);
    image->SetNativeSize();
    // Native size is pixels * 100 / pixels per unit here: 200 by 100 at 200 gives 100 by 50, and
    // 64 by 32 at 100 stays as it is.
    EXPECT_EQ(RT(go)->SizeDelta(), (Vector2{100, 50}));
    image->overrideSprite = MakeSprite("small", {0, 0, 64, 32});
    EXPECT_EQ(image->MainSprite()->Name(), "small");
    image->SetNativeSize();
    EXPECT_EQ(RT(go)->SizeDelta(), (Vector2{64, 32}));
    // The override sprite supplies the texture coordinates too: its right edge is at 64 of 256
    // pixels.
    EXPECT_FLOAT_EQ(Mesh().GetVertex(2).uv0.x, 0.25f);
}

TEST_F(ImageTest, MeshImageDrawsItsTrianglesAndSkipsBrokenOnes) {
    auto rope = go->AddComponent<MeshImage>();
    // Index 7 is past the three vertices, so the second triangle is dropped whole and the first is
    // kept.
    rope->SetMesh({{0, 0}, {10, 0}, {10, 10}}, {0, 1, 2, 0, 2, 7});
    VertexHelper vh;
    rope->PopulateMesh(vh);
    EXPECT_EQ(vh.CurrentVertCount(), 3);
    EXPECT_EQ(vh.Indices(), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(Log::Contains("triangles refer to missing vertices"));
}

TEST_F(ImageTest, MeshModifiersRunAfterTheMeshIsBuilt) {
    auto tint = go->AddComponent<TopTint>();
    auto vh = Mesh();
    EXPECT_EQ(vh.GetVertex(0).color, (Color32{255, 255, 255, 255}));  // bottom-left
    EXPECT_EQ(vh.GetVertex(1).color, (Color32{255, 0, 0, 255}));      // top-left
    tint->SetEnabled(false);
    EXPECT_EQ(Mesh().GetVertex(1).color, (Color32{255, 255, 255, 255}));
}
