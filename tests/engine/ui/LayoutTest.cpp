/*
 * Checks where layout groups, a size fitter and a grid put three 100 by 50 children of a 500 by
 * 100 row. Components are set up first, then a world step or ForceRebuild runs the layout, and the
 * results are read as offsets from the parent's top left.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"

using namespace eng;
using namespace uitest;

namespace {
// The child's rect in its parent's space: x from the parent's left, y from its top.
Vector2 TopLeftInParent(const Ref<GameObject>& child) {
    // Corner 1 is the top left, relative to the pivot. Adding the local position is right only for
    // an unrotated, unscaled child. K1 starts at x = 0 - 50 + 250 = 200 and y = 50 - 25 = 25.
    RectTransform* rt = RT(child);
    Rect parent = rt->ParentRect();
    Vector3 c[4];
    rt->GetLocalCorners(c);
    Vector3 local = rt->LocalPosition();
    return {local.x + c[1].x - parent.XMin(), parent.YMax() - (local.y + c[1].y)};
}

class LayoutTest : public UiTest {
protected:
    Ref<GameObject> row = MakeRect("Row", canvasGo, {0, 0}, {500, 100});
    Ref<GameObject> kids[3] = {MakeRect("K0", row, {}, {100, 50}), MakeRect("K1", row, {}, {100, 50}),
                               MakeRect("K2", row, {}, {100, 50})};
};
}  // namespace

TEST_F(LayoutTest, HorizontalGroupPlacesChildrenInTheLayoutPass) {
    auto group = row->AddComponent<HorizontalLayoutGroup>();
    group->padding = {5, 0, 10, 0};
    group->spacing = 10;
    group->childForceExpandWidth = false;
    group->childForceExpandHeight = false;
    EXPECT_EQ(TopLeftInParent(kids[1]), (Vector2{200, 25}));  // not moved before the pass
    world.Step();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(TopLeftInParent(kids[i]), (Vector2{5.f + 110 * i, 10})) << i;

    // Inactive children take no room; alignment centres the rest.
    kids[1]->SetActive(false);
    group->childAlignment = TextAnchor::MiddleCenter;
    // Works at once, without a frame. Two children and one gap take 210 of the 495 units left
    // after padding, so x starts at 5 + 285 / 2 = 147.5, and y at 10 + 40 / 2 = 30.
    LayoutRebuilder::ForceRebuild(RT(row));
    EXPECT_EQ(TopLeftInParent(kids[0]), (Vector2{147.5f, 30}));
    EXPECT_EQ(TopLeftInParent(kids[2]), (Vector2{257.5f, 30}));
}

TEST_F(LayoutTest, ControlledSizesShareTheSpareRoom) {
    auto group = row->AddComponent<HorizontalLayoutGroup>();
    group->childControlWidth = true;
    group->childControlHeight = true;
    // The other two have no preferred width: under a controlling group their own 100 units don't
    // count.
    kids[0]->AddComponent<LayoutElement>()->preferredWidth = 200;
    world.Step();
    // 500 = 200 preferred + 3 x 100 flexible share.
    EXPECT_FLOAT_EQ(RT(kids[0])->GetRect().width, 300);
    EXPECT_FLOAT_EQ(RT(kids[1])->GetRect().width, 100);
    EXPECT_FLOAT_EQ(RT(kids[2])->GetRect().height, 100);
    EXPECT_EQ(TopLeftInParent(kids[2]), (Vector2{400, 0}));
}

TEST_F(LayoutTest, VerticalGroupAndSizeFitter) {
    auto group = row->AddComponent<VerticalLayoutGroup>();
    group->spacing = 5;
    group->childForceExpandHeight = false;
    row->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    world.Step();
    // 3 * 50 for the children plus 2 * 5 for the gaps, so the fitter grows the row beyond its 100
    // units.
    EXPECT_FLOAT_EQ(RT(row)->GetRect().height, 160);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(TopLeftInParent(kids[i]), (Vector2{0, 55.f * i})) << i;
}

TEST_F(LayoutTest, GridFillsRowsFromTheStartCorner) {
    auto grid = row->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 40};
    grid->spacing = {10, 5};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    world.Step();
    EXPECT_EQ(TopLeftInParent(kids[0]), (Vector2{0, 0}));
    EXPECT_EQ(TopLeftInParent(kids[1]), (Vector2{110, 0}));
    EXPECT_EQ(TopLeftInParent(kids[2]), (Vector2{0, 45}));
    EXPECT_EQ(RT(kids[2])->GetRect().Size(), (Vector2{100, 40}));

    grid->startCorner = GridLayoutGroup::Corner::UpperRight;
    LayoutRebuilder::ForceRebuild(RT(row));
    // The corner is that of the two-column block, not of the row, so the first cell goes to 110
    // and not to 400.
    EXPECT_EQ(TopLeftInParent(kids[0]), (Vector2{110, 0}));
    // Axis 1 is vertical: two rows of 40 and one gap of 5.
    EXPECT_FLOAT_EQ(grid->PreferredSize(1), 85);
}
