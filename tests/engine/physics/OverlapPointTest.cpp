/*
 * Checks which colliders a point query finds and in what order. Cards are boxes of 100 x 140
 * placed at chosen positions, and NamesAt turns a query into object names so that hits and order
 * compare in one step. The tests cover stacking order, edges, transforms, circle and polygon
 * shapes, colliders that are switched off or destroyed, and the per-object list from WorldHit.
 * Queries are made directly after a change, mostly without stepping the world.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/test/World.h"

using namespace eng;

namespace {
// Keeps the query's order and one name per collider, so an object with two hit colliders would
// appear twice.
std::vector<std::string> NamesAt(Vector2 p) {
    std::vector<std::string> names;
    for (auto& c : Physics2D::OverlapPointAll(p)) names.push_back(c->GetGameObject()->Name());
    return names;
}

// The position is local to the parent and marks the centre: a card at x 20 covers x -30..70. A
// null parent puts the card at the root.
Ref<BoxCollider2D> Card(const std::string& name, Ref<GameObject> parent, Vector2 pos) {
    auto go = GameObject::Create(name, parent);
    go->GetTransform()->SetLocalPosition(pos);
    auto box = go->AddComponent<BoxCollider2D>();
    box->size = {100, 140};
    return box;
}
}  // namespace

class OverlapPoint : public ::testing::Test {
protected:
    test::World world;
};

// Three overlapping cards whose sibling order differs from their creation
// order: hits still come oldest first, and the two cards of equal sibling
// index on different fields come in creation order, so a pick of the highest
// sibling index that keeps the earliest on a tie takes the older one.
TEST_F(OverlapPoint, StackedCardsComeInCreationOrderAndTiesGoToTheEarliest) {
    auto board = GameObject::Create("board");
    auto fieldA = GameObject::Create("fieldA", board);
    auto fieldB = GameObject::Create("fieldB", board);
    Card("low", fieldA, {0, 0});
    Card("mid", fieldA, {20, 0});
    Card("top", fieldA, {40, 0});
    // Gives the newest card the lowest sibling index, so sibling order and creation order
    // disagree.
    fieldA->GetTransform()->Find("top")->SetAsFirstSibling();
    // The cards cover x -50..50, -30..70 and -10..90, so x 45 lies in all three while x -45 lies
    // in the first alone.
    EXPECT_EQ(NamesAt({45, 10}), (std::vector<std::string>{"low", "mid", "top"}));
    EXPECT_EQ(NamesAt({-45, 0}), (std::vector<std::string>{"low"}));
    EXPECT_TRUE(NamesAt({200, 0}).empty());

    auto tieA = Card("tieA", fieldB, {0, 300});
    auto tieB = Card("tieB", fieldB, {0, 300});
    // Moving tieB to a field of its own gives both cards sibling index 0, which creates the tie.
    tieB->GetGameObject()->GetTransform()->SetParent(GameObject::Create("fieldC", board)->GetTransform());
    auto hits = Physics2D::OverlapPointAll({0, 300});
    ASSERT_EQ(hits.size(), 2u);
    Ref<Collider2D> pick;
    // The strict > matters: on equal indexes the earlier hit stays, so tieA wins. With >= the pick
    // would be tieB.
    for (auto& h : hits)
        if (!pick || h->GetTransform()->SiblingIndex() > pick->GetTransform()->SiblingIndex()) pick = h;
    EXPECT_EQ(pick, Ref<Collider2D>(tieA));
    EXPECT_EQ(Physics2D::OverlapPoint({0, 300}), Ref<Collider2D>(tieA));
}

TEST_F(OverlapPoint, EdgesAreInside) {
    auto box = Card("card", nullptr, {10, 20});
    // The card at (10, 20) covers x -40..60 and y -50..90; these points lie exactly on its sides
    // and corners, and the next ones 0.01 beyond.
    for (Vector2 p : {Vector2{-40, 20}, Vector2{60, 20}, Vector2{10, 90}, Vector2{60, 90}, Vector2{60, -50}})
        EXPECT_EQ(NamesAt(p).size(), 1u) << p.x << "," << p.y;
    for (Vector2 p : {Vector2{60.01f, 20}, Vector2{10, 90.01f}}) EXPECT_TRUE(NamesAt(p).empty()) << p.x << "," << p.y;
}

// A box of size 4 x 2 with offset (1, 0), on a child scaled 2 in x and rotated
// 90 degrees under a parent moved to (10, 0) and rotated 45 degrees.
TEST_F(OverlapPoint, RotatedAndScaledBoxContainment) {
    auto parent = GameObject::Create("parent");
    parent->GetTransform()->SetLocalPosition({10, 0, 0});
    parent->GetTransform()->SetLocalEulerAngles({0, 0, 45});
    auto child = GameObject::Create("child", parent);
    child->GetTransform()->SetLocalEulerAngles({0, 0, 45});  // 90 in the world
    child->GetTransform()->SetLocalScale({2, 1, 1});
    auto box = child->AddComponent<BoxCollider2D>();
    box->size = {4, 2};
    box->offset = {1, 0};
    // In the world the box spans y in [-2, 6] (local x -1..3 scaled by 2) and x in [9, 11].
    struct Case {
        Vector2 p;
        bool hit;
    } cases[] = {
        {{10, 2}, true},    {{10, 5.9f}, true}, {{9.05f, -1.9f}, true}, {{10, 6.1f}, false},
        {{10, -2.1f}, false}, {{11.1f, 0}, false}, {{12, 2}, false},      {{8.9f, 2}, false},
        {{11, 6}, true},     // a corner
    };
    // A local point (x, y) lands at world (10 - y, 2x). So (10, 5.9) is local (2.95, 0), inside
    // the limit of 3, while (10, 6.1) is local (3.05, 0), outside. The corner (11, 6) is local (3,
    // -1).
    for (auto& c : cases) EXPECT_EQ(box->OverlapPoint(c.p), c.hit) << c.p.x << "," << c.p.y;
}

TEST_F(OverlapPoint, CircleAndConcavePolygonContainment) {
    auto round = GameObject::Create("round");
    round->GetTransform()->SetLocalPosition({0, 0, 0});
    round->GetTransform()->SetLocalScale({1, 3, 1});
    auto circle = round->AddComponent<CircleCollider2D>();
    circle->radius = 1;  // stays round: radius 3
    EXPECT_TRUE(circle->OverlapPoint({3, 0}));
    // The distance is about 2.83, inside radius 3; (2.2, 2.2) is about 3.11 away. Scaling x by 1
    // and y by 3 uses the larger factor for both axes.
    EXPECT_TRUE(circle->OverlapPoint({2, 2}));
    EXPECT_FALSE(circle->OverlapPoint({2.2f, 2.2f}));

    // An L: the notch at the top right is outside.
    auto ell = GameObject::Create("ell");
    ell->GetTransform()->SetLocalPosition({100, 0, 0});
    auto poly = ell->AddComponent<PolygonCollider2D>();
    // Points are local and the object stands at x 100, so world (103, 3) is local (3, 3), in the
    // notch, and (101, 3) is local (1, 3), in the upright arm.
    poly->points = {{0, 0}, {4, 0}, {4, 2}, {2, 2}, {2, 4}, {0, 4}};
    EXPECT_TRUE(poly->OverlapPoint({101, 3}));
    EXPECT_TRUE(poly->OverlapPoint({103, 1}));
    EXPECT_TRUE(poly->OverlapPoint({103, 2}));  // on the notch's edge
    EXPECT_FALSE(poly->OverlapPoint({103, 3}));
    // Leaves the segment from (0, 0) to (4, 0). The tested point lies on it, yet fewer than three
    // points enclose nothing.
    poly->points.resize(2);
    EXPECT_FALSE(poly->OverlapPoint({101, 0}));
}

TEST_F(OverlapPoint, DisabledInactiveDestroyedAndRemovedCollidersAreNotHit) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because none of the lambdas captures anything.
        void (*change)(Ref<BoxCollider2D>);
    } cases[] = {
        {"disabled", [](Ref<BoxCollider2D> b) { b->SetEnabled(false); }},
        {"inactive object", [](Ref<BoxCollider2D> b) { b->GetGameObject()->SetActive(false); }},
        {"inactive parent", [](Ref<BoxCollider2D> b) { b->GetGameObject()->Parent()->SetActive(false); }},
        {"object destroyed", [](Ref<BoxCollider2D> b) { Destroy(b->GetGameObject()); }},
        {"parent destroyed", [](Ref<BoxCollider2D> b) { Destroy(b->GetGameObject()->Parent()); }},
        {"collider removed", [](Ref<BoxCollider2D> b) { Destroy(b); }},
    };
    for (auto& c : cases) {
        auto parent = GameObject::Create("parent");
        auto box = Card(c.name, parent, {0, 0});
        auto other = Card("other", nullptr, {0, 0});
        EXPECT_EQ(NamesAt({0, 0}), (std::vector<std::string>{c.name, "other"}));
        c.change(box);
        // The change must show in the query at once, before any step has carried out a pending
        // destruction, and still hold after the step. The second card proves that the query itself
        // keeps working.
        EXPECT_EQ(NamesAt({0, 0}), (std::vector<std::string>{"other"})) << c.name;
        world.Step();
        EXPECT_EQ(NamesAt({0, 0}), (std::vector<std::string>{"other"})) << c.name;
        // Clears both cards from the origin, as the next case expects exactly its own two there.
        Destroy(parent);
        Destroy(other->GetGameObject());
        world.Step();
    }
}

TEST_F(OverlapPoint, CopiesAndReenabledCollidersKeepCreationOrder) {
    auto first = Card("first", nullptr, {0, 0});
    auto second = Card("second", nullptr, {0, 0});
    // Switched off before copying so that the copy starts disabled and stays out of the first
    // query.
    first->SetEnabled(false);
    Instantiate(first->GetGameObject())->SetName("copy");
    first->SetEnabled(true);
    // Enabling first again after second was created does not move it to the back: order follows
    // creation, not enabling.
    EXPECT_EQ(NamesAt({0, 0}), (std::vector<std::string>{"first", "second"}));
    auto copy = GameObject::Find("copy");
    copy->GetComponent<BoxCollider2D>()->SetEnabled(true);
    // The copy was created last, so it comes last once it is enabled.
    EXPECT_EQ(NamesAt({0, 0}), (std::vector<std::string>{"first", "second", "copy"}));
}

TEST_F(OverlapPoint, WorldHitListsEachObjectOnceInQueryOrder) {
    auto a = Card("a", nullptr, {0, 0});
    auto b = Card("b", nullptr, {0, 0});
    // Both of a's colliders contain the origin, so three colliders are hit but two objects must be
    // listed.
    a->GetGameObject()->AddComponent<CircleCollider2D>()->radius = 10;
    // WorldHit returns a callable that takes the point, so the query runs on the next line.
    auto hit = Physics2D::WorldHit();
    auto objects = hit({0, 0});
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0]->Name(), "a");
    EXPECT_EQ(objects[1]->Name(), "b");
}
