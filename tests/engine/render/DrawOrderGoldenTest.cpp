// Draw order as the headless backend lists it: sibling order inside a canvas,
// nested canvases that override sorting, sprite renderers by sorting order
// interleaved with camera canvases, overlays last.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/FramePass.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"

using namespace eng;
using namespace rendertest;

namespace {

// Steps the world before reading, because the list describes the last drawn frame. A test can
// therefore change the scene and call this again to see the effect.
std::string Dump(test::World& world) {
    world.Step();
    return Headless().Dump();
}

// The position is local to the parent. The parents used here stay at the origin, so it is the
// world position too.
Ref<SpriteRenderer> MakeSprite(const std::string& name, ParentArg parent, Sprite* sprite, Vector3 at, int order = 0) {
    auto go = GameObject::Create(name, parent);
    go->GetTransform()->SetLocalPosition(at);
    auto sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = sprite;
    sr->sortingOrder = order;
    return sr;
}

// Gives each test a 320 x 240 world and a 40 x 60 sprite at 100 pixels per unit. The default main
// camera has the same scale, so an unscaled card covers 40 x 60 screen pixels.
class DrawOrderGolden : public ::testing::Test {
protected:
    test::World world{SmallScreen()};
    std::shared_ptr<Texture2D> texture = std::make_shared<Texture2D>(64, 32);
    SpriteAtlas atlas;
    // A bare pointer that owns nothing; the sprite is registered in the atlas, which lasts as long
    // as the fixture.
    Sprite* card = nullptr;

    void SetUp() override {
        RenderService::Get();
        atlas.SetName("test");
        card = atlas.Add("card", Sprite::Create(texture, {0, 0, 40, 60}, {0.5f, 0.5f}, 100)).Get();
    }
};

}  // namespace

TEST_F(DrawOrderGolden, PanelFollowsSiblingOrderAndOverrideSorting) {
    auto canvas = MakeCanvas("Canvas");
    // Centred on the screen, so its corner is at (320 - 200) / 2 = 60 and (240 - 100) / 2 = 70.
    // With the mask this rect becomes the clip of everything below it.
    auto panel = MakeImage("Panel", canvas, {}, {200, 100}, {0.2f, 0.2f, 0.2f, 1});
    panel->GetGameObject()->AddComponent<RectMask2D>();
    auto popup = MakeRect("Popup", panel->GetGameObject(), {0, 0}, {60, 40});
    auto nested = popup->AddComponent<Canvas>();
    // Order 6 lifts the popup out of its parent canvas and past Dialog at 3, so Glow comes last.
    // Only the sorting changes: the panel's clip still applies to it.
    nested->overrideSorting = true;
    nested->sortingOrder = 6;
    MakeImage("Glow", popup, {}, {60, 40});
    auto list = MakeRect("List", panel->GetGameObject(), {0, 0}, {200, 100});
    list->AddComponent<CanvasGroup>()->alpha = 0.5f;
    MakeImage("Second", list, {10, 0}, {20, 20}, {1, 0, 0, 1});
    MakeImage("First", list, {-10, 0}, {20, 20}, {0, 1, 0, 1});
    // First is created after Second and moved ahead of it, which shows that sibling order decides
    // and not creation order.
    RT(list->GetTransform()->Find("First")->GetGameObject())->SetSiblingIndex(0);
    // Neither an inactive object nor a disabled component may leave a line in the dump.
    MakeImage("Hidden", list, {}, {10, 10})->GetGameObject()->SetActive(false);
    MakeImage("Off", list, {}, {10, 10})->SetEnabled(false);
    auto title = MakeText("Title", canvas, {0, 80}, {200, 30}, "Hello", 20);
    // The quarter turn swaps the sides of the 200 x 30 box about its centre (160, 200), so the
    // listed bounds are 30 x 200 from (145, 100).
    title->GetTransform()->SetLocalEulerAngles({0, 0, 90});
    MakeImage("Top", MakeCanvas("Dialog", 3), {}, {50, 50})->material = "GrayWhite";

    EXPECT_EQ(Dump(world),
              "Canvas/Panel Image rect=60,70,200,100 color=0.2,0.2,0.2,1\n"
              "Canvas/Panel/List/First Image rect=140,110,20,20 color=0,1,0,0.5 clip=60,70,200,100\n"
              "Canvas/Panel/List/Second Image rect=160,110,20,20 color=1,0,0,0.5 clip=60,70,200,100\n"
              "Canvas/Title Text rect=145,100,30,200 rot=90 color=0,0,0,1 text=\"Hello\" size=20\n"
              "Dialog/Top Image rect=135,95,50,50 color=1,1,1,1 material=GrayWhite\n"
              "Canvas/Panel/Popup/Glow Image rect=130,100,60,40 color=1,1,1,1 clip=60,70,200,100\n");

    // Without the override the popup draws in its place in the hierarchy.
    nested->overrideSorting = false;
    std::string dump = Dump(world);
    // Popup was added to the panel before List, so hierarchy order puts Glow first.
    EXPECT_LT(dump.find("Popup/Glow"), dump.find("List/First"));
}

TEST_F(DrawOrderGolden, BoardSpritesBySortingOrderThenDepthThenHierarchy) {
    MakeMainCamera();
    auto board = GameObject::Create("Board");
    // Created first but drawn after the other sprites because of its order. Among those of order 0
    // the farthest goes first: Far, then A and B, then Near. A and B tie on depth and keep their
    // sibling order.
    MakeSprite("Top", board, card, {0.5f, 0, 0}, 2);
    MakeSprite("Near", board, card, {0, 0, -1});
    MakeSprite("Far", board, card, {0, 0, 1});
    MakeSprite("A", board, card, {-1, 0, 0});
    MakeSprite("B", board, card, {1, 0, 0});
    MakeSprite("Behind", board, card, {0, 0, -20});  // behind the camera: not drawn
    MakeSprite("Under", board, card, {0, 0, 0}, -1)->color = {1, 1, 1, 0.25f};
    auto flipped = MakeSprite("Flipped", board, card, {0, 1, 0}, -1);
    flipped->flipX = true;
    // The listed rect bounds the turned card: 40 cos 30 + 60 sin 30 = 64.6 wide and 40 sin 30 + 60
    // cos 30 = 72 high, rounded to 65 x 72 around (160, 220).
    flipped->GetTransform()->SetLocalEulerAngles({0, 0, 30});
    MakeSprite("Disabled", board, card, {}, 5)->SetEnabled(false);

    // A camera canvas between sorting orders 0 and 2, and an overlay above everything.
    auto hud = MakeCanvas("Hud", 1);
    auto hudCanvas = hud->GetComponent<Canvas>();
    hudCanvas->renderMode = RenderMode::Camera;
    // The lookup needs the camera made at the start of the test; without it the canvas would get
    // null.
    hudCanvas->worldCamera = Camera::Main();
    hudCanvas->planeDistance = 5;
    MakeImage("Bar", hud, {0, 0}, {320, 20});
    // Order -10 is below every other order here, yet the overlay still draws last: overlays are
    // not sorted among the sprites and camera canvases.
    MakeImage("Menu", MakeCanvas("Overlay", -10), {}, {40, 40});

    EXPECT_EQ(Dump(world),
              "Board/Under SpriteRenderer sprite=card rect=140,90,40,60 color=1,1,1,0.25\n"
              "Board/Flipped SpriteRenderer sprite=card rect=128,184,65,72 rot=30 color=1,1,1,1\n"
              "Board/Far SpriteRenderer sprite=card rect=140,90,40,60 color=1,1,1,1\n"
              "Board/A SpriteRenderer sprite=card rect=40,90,40,60 color=1,1,1,1\n"
              "Board/B SpriteRenderer sprite=card rect=240,90,40,60 color=1,1,1,1\n"
              "Board/Near SpriteRenderer sprite=card rect=140,90,40,60 color=1,1,1,1\n"
              "Hud/Bar Image rect=0,110,320,20 color=1,1,1,1\n"
              "Board/Top SpriteRenderer sprite=card rect=190,90,40,60 color=1,1,1,1\n"
              "Overlay/Menu Image rect=140,100,40,40 color=1,1,1,1\n");
}

TEST_F(DrawOrderGolden, SpriteVerticesCarryTheSpriteRectOfTheTexture) {
    MakeMainCamera();
    auto sr = MakeSprite("Card", {}, card, {});
    world.Step();
    ASSERT_EQ(Headless().Items().size(), 1u);
    const DrawItem& item = Headless().Items()[0];
    // Rect (0, 0, 40, 60) of a 64 x 32 texture, rows from the top: bottom-left gets v = 60 / 32.
    EXPECT_EQ(item.vertices[0].uv, (Vector2{0, 60.f / 32}));
    // Vertex 2 is the corner opposite vertex 0, the top right, with u = 40 / 64 = 0.625.
    EXPECT_EQ(item.vertices[2].uv, (Vector2{40.f / 64, 0}));
    EXPECT_EQ(item.texture, texture);
    sr->flipX = true;
    world.Step();
    // Flipping swaps the u values and leaves v alone, so vertex 0 now has the right edge's 0.625.
    // The item is looked up again because the earlier reference belongs to the previous frame's
    // list.
    EXPECT_EQ(Headless().Items()[0].vertices[0].uv, (Vector2{40.f / 64, 60.f / 32}));
    EXPECT_EQ(render::ClearColor(), Camera::Main()->backgroundColor);
}
