/*
 * Checks the flat list of graphics the UI hands over for drawing: its order, and the alpha, clip
 * rect and mask attached to each entry. The tests build small canvas trees, step the world once
 * and then ask CollectDrawOrder or CollectLayers for the result. Entries are looked up by object
 * name, so names within a test have to be unique.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawOrder.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/SoftMask.h"

using namespace eng;
using namespace uitest;

namespace {
// Keeps the order of the entries, so one comparison covers both which graphics are listed and
// their sequence.
std::vector<std::string> Names(const std::vector<ui::GraphicEntry>& entries) {
    std::vector<std::string> out;
    for (auto& e : entries) out.push_back(e.graphic->GetGameObject()->Name());
    return out;
}

// The result refers into the given vector, which must outlive it. A missing name throws and so
// fails the test with that name in the message.
const ui::GraphicEntry& Entry(const std::vector<ui::GraphicEntry>& entries, const std::string& name) {
    for (auto& e : entries)
        if (e.graphic->GetGameObject()->Name() == name) return e;
    throw std::runtime_error("no entry " + name);
}

class DrawOrderTest : public UiTest {};
}  // namespace

TEST_F(DrawOrderTest, CamerasThenOverlaysBySortingOrderThenHierarchy) {
    auto camGo = GameObject::Create("Camera");
    camGo->GetTransform()->SetPosition({0, 0, -10});
    auto cam = camGo->AddComponent<FakeCamera>();
    // Its sorting order of 50 is the highest here, yet "v" comes first: camera canvases go before
    // overlays whatever their order.
    auto world3d = MakeCanvas("CameraCanvas", 50);
    world3d->GetComponent<Canvas>()->renderMode = RenderMode::Camera;
    world3d->GetComponent<Canvas>()->worldCamera = cam;
    MakeImage("v", world3d);

    auto x = MakeImage("x", canvasGo);
    auto n = MakeRect("n", x);
    auto nested = n->AddComponent<Canvas>();
    // With the override on, the nested canvas becomes a layer of its own at order 5, so z is drawn
    // after w in the Top canvas at order 1.
    nested->overrideSorting = true;
    nested->sortingOrder = 5;
    MakeImage("z", n);
    MakeImage("y", canvasGo);
    auto top = MakeCanvas("Top", 1);
    MakeImage("w", top);
    auto hidden = MakeImage("hidden", canvasGo);
    // A disabled image gives no entry, and the disabled canvas below also removes the image under
    // it.
    hidden->GetComponent<Image>()->SetEnabled(false);
    auto off = MakeRect("off", canvasGo);
    off->AddComponent<Canvas>()->SetEnabled(false);
    MakeImage("underOff", off);
    world.Step();

    EXPECT_EQ(Names(ui::CollectDrawOrder()), (std::vector<std::string>{"v", "x", "y", "w", "z"}));
    auto layers = ui::CollectLayers();
    // The four are the camera canvas, the main one, Top and the nested one.
    ASSERT_EQ(layers.size(), 4u);
    EXPECT_EQ(layers[0].mode, RenderMode::Camera);
    EXPECT_EQ(layers[0].camera, cam.Get());
    EXPECT_EQ(layers[3].sortingOrder, 5);

    // Dropping the override puts z back in place at once.
    nested->overrideSorting = false;
    // Without the override z follows its ancestor x in the hierarchy and so comes before the
    // sibling y.
    EXPECT_EQ(Names(ui::CollectDrawOrder()), (std::vector<std::string>{"v", "x", "z", "y", "w"}));
}

TEST_F(DrawOrderTest, GroupAlphaMultipliesAndMasksClipChildren) {
    auto panel = MakeImage("panel", canvasGo, {0, 0}, {400, 200});
    panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
    panel->AddComponent<RectMask2D>();
    auto inner = MakeImage("inner", panel, {0, 0}, {800, 100});
    inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
    auto free = MakeImage("free", inner);
    // Cuts free off from the 0.25 its parents would give it, 0.5 * 0.5, so its alpha is its own
    // group's 1.
    free->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
    auto masked = MakeImage("maskImage", canvasGo, {0, 0}, {100, 100});
    // The mask's own image stays in the list but is marked as not drawn, while its child is still
    // drawn and clipped by it.
    masked->AddComponent<Mask>()->showMaskGraphic = false;
    auto soft = masked->AddComponent<SoftMask>();
    soft->AddMask(panel->GetComponent<Image>(), 0.5f);
    MakeImage("child", masked);
    world.Step();

    auto order = ui::CollectDrawOrder();
    EXPECT_FLOAT_EQ(Entry(order, "panel").alpha, 0.5f);
    EXPECT_FALSE(Entry(order, "panel").clipped);  // a mask clips its children, not itself
    EXPECT_FLOAT_EQ(Entry(order, "inner").alpha, 0.25f);
    EXPECT_TRUE(Entry(order, "inner").clipped);
    // The clip is the panel's rect and not that of the wider inner image: 400x200 centred on
    // 1920x1080 starts at 960 - 200 = 760 and 540 - 100 = 440.
    EXPECT_EQ(Entry(order, "inner").clipRect, (Rect{760, 440, 400, 200}));
    EXPECT_FLOAT_EQ(Entry(order, "free").alpha, 1);
    EXPECT_FALSE(Entry(order, "maskImage").drawn);
    // The same sum for the 100x100 mask gives 960 - 50 = 910 and 540 - 50 = 490.
    EXPECT_EQ(Entry(order, "child").clipRect, (Rect{910, 490, 100, 100}));
    EXPECT_EQ(Entry(order, "child").softMask, soft.Get());
    EXPECT_TRUE(Entry(order, "child").drawn);
}
