// The rope's band between its anchors, its strip mesh, its lock icons and
// the pair's opacity, the shake, and the straightening of a played pair.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "game/play/rules/CordLock.h"
#include "game/play/rules/Rope.h"
#include "game/play/rules/RopeImage.h"
#include "tests/game/play/flow/PlayWorld.h"

using namespace game;
using flowtest::C;
using flowtest::LevelJson;
using flowtest::PlayWorld;

namespace {

struct Band {
    eng::Ref<Rope> rope;
    eng::Ref<CordLock> a, b;
};

// Two bare anchors `distance` apart on a level line, and a rope with its band.
Band MakeBand(float distance) {
    Band band;
    auto root = eng::GameObject::Create("ropeTest");
    band.a = eng::GameObject::Create("A", root)->AddComponent<CordLock>();
    band.b = eng::GameObject::Create("B", root)->AddComponent<CordLock>();
    // Both anchors share one parent and A stays at its origin, so this x offset is the whole
    // separation.
    band.b->GetTransform()->SetLocalPosition({distance, 0, 0});
    band.rope = eng::GameObject::Create("rope", root)->AddComponent<Rope>();
    // The image has to be attached before SetCards, because the tests read the finished band right
    // after that call.
    band.rope->ropeImage = eng::GameObject::Create<eng::RectTransform>("band", band.rope->GetGameObject())
                               ->AddComponent<RopeImage>();
    band.rope->SetCards(band.a, band.b);
    return band;
}

}  // namespace

// The rows fit one node per 30 units: 60 gives 2 and 270 gives 9. At 59 only one would fit, and
// the rope is left without a band.
TEST(Rope, TheBandSagsByDistanceBetweenItsAnchors) {
    PlayWorld p;
    struct Case {
        float distance;
        int nodes;
        float middleDrop;  // below the line at the middle node
    };
    for (const Case& c : {Case{59, 0, 0}, Case{60, 2, 0}, Case{270, 9, 58}}) {
        Band band = MakeBand(c.distance);
        const RopeImage& image = *band.rope->ropeImage;
        // The anchors are too close for a band, so the optional holds nothing and the mesh is
        // empty. The continue keeps the checks below from dereferencing that empty optional.
        if (c.nodes == 0) {
            EXPECT_FALSE(image.nodes.has_value());
            EXPECT_EQ(image.breadth, 0.f);
            EXPECT_TRUE(image.repet && image.direction);
            EXPECT_TRUE(image.vertices.empty());
            continue;
        }
        ASSERT_TRUE(image.nodes.has_value());
        ASSERT_EQ(static_cast<int>(image.nodes->size()), c.nodes) << c.distance;
        EXPECT_NEAR(image.nodes->front().y, 0, 1e-4);
        EXPECT_NEAR(image.nodes->back().x, c.distance, 1e-3);
        // Nine nodes put the middle at index 4, which hangs 58 below the line. With two nodes the
        // index is 1, the far anchor itself, hence a drop of 0.
        EXPECT_NEAR((*image.nodes)[static_cast<size_t>(c.nodes / 2)].y, -c.middleDrop, 1e-3);
        EXPECT_FALSE(image.repet);
        EXPECT_TRUE(image.direction);
        EXPECT_EQ(image.breadth, 20.f);
        EXPECT_EQ(image.radius, 10.f);
        // Each node contributes one vertex on either side of the band, so 9 nodes make 18.
        EXPECT_EQ(static_cast<int>(image.vertices.size()), 2 * c.nodes);
    }
}

// An L-shaped line of breadth 2, so each vertex lies 1 away from its node, the left side of the
// travel direction first. The corner at (10, 0) takes its offset from the incoming segment and is
// not mitred; the last node is reached going up, which gives (9, 10) and (11, 10).
TEST(Rope, TheStripMeshOfAKnownPolyline) {
    PlayWorld p;
    auto image = eng::GameObject::Create<eng::RectTransform>("band")->AddComponent<RopeImage>();
    image->SetDirty(std::vector<eng::Vector2>{{0, 0}, {10, 0}, {10, 10}}, true, 2, false, 22);
    const std::vector<eng::Vector2> want{{0, 1}, {0, -1}, {10, 1}, {10, -1}, {9, 10}, {11, 10}};
    ASSERT_EQ(image->vertices.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(image->vertices[i].x, want[i].x, 1e-4) << i;
        EXPECT_NEAR(image->vertices[i].y, want[i].y, 1e-4) << i;
    }
    // Two triangles per segment, and neighbouring segments share the vertex pair of their common
    // node: three nodes give 2 * 6 = 12 indices.
    EXPECT_EQ(image->triangles, (std::vector<int>{0, 1, 2, 2, 1, 3, 2, 3, 4, 4, 3, 5}));
    // Stretched once along the band: u grows by each segment over the length.
    EXPECT_NEAR(image->uvs[0].x, 0, 1e-6);
    // The last argument, 22, is the divisor, so u ends at 20/22 and not at 1.
    EXPECT_NEAR(image->uvs[2].x, 10.f / 22, 1e-6);
    EXPECT_NEAR(image->uvs[4].x, 20.f / 22, 1e-6);
    EXPECT_EQ(image->uvs[0].y, 1.f);
    EXPECT_EQ(image->uvs[1].y, 0.f);
    // The first flag decides which edge gets v = 1; turning it off swaps the two. Reusing the
    // image also shows that a new call replaces the old mesh data.
    image->SetDirty(std::vector<eng::Vector2>{{0, 0}, {10, 0}}, false, 2, false, 12);
    EXPECT_EQ(image->uvs[0].y, 0.f);
    EXPECT_EQ(image->uvs[1].y, 1.f);
}

// Sprite 1 of a rope is the closed lock and sprite 0 the open one. While one card of a pair is
// held back, the other, playable by itself, is drawn at half opacity and the held card stays at
// full.
TEST(Rope, LockIconsAndOpacityFollowThePairsState) {
    PlayWorld p;
    // 0 and 1 tied, 2 covers 1; 3 a mirror tied to 4.
    p.Deal(LevelJson({{0, -400, 250, CardType::FixedCard, 4, 1},
                      {1, -200, 150, CardType::FixedCard, 9, 2, {2}},
                      {2, -200, 250, CardType::FixedCard, 10, 2},
                      {3, 200, 250, CardType::MirrorCard, 0, 0},
                      {4, 400, 250, CardType::FixedCard, 8, 3}},
                     {{3, 4}, {9, 4}}, 2, {{0, 1}, {3, 4}}));
    Rope& covered = *p.Card(0)->cordLock->rope;
    Rope& shielded = *p.Card(3)->cordLock->rope;
    covered.SetCordLock();
    shielded.SetCordLock();
    EXPECT_EQ(covered.cordLockIms[0]->sprite, covered.cordLockSps[1]);
    EXPECT_EQ(p.Card(0)->cg, 0.5f);  // free while its partner is covered
    EXPECT_EQ(p.Card(1)->cg, 1.f);
    EXPECT_EQ(shielded.cordLockIms[1]->sprite, shielded.cordLockSps[1]);
    EXPECT_EQ(p.Card(4)->cg, 0.5f);  // unshielded while its partner is shielded
    EXPECT_EQ(p.Card(3)->cg, 1.f);

    // Uncovering the partner opens the lock and shakes the rope.
    p.Open()->rank = 9;
    // The open card was just turned into a 9, so card 2, a 10, can be played. Taking it uncovers
    // card 1, and the rope must refresh without the test calling SetCordLock.
    p.TapAndSettle(p.Card(2));
    EXPECT_EQ(p.Card(1)->tokenFactor, TokenFactor::Free);
    EXPECT_EQ(covered.cordLockIms[0]->sprite, covered.cordLockSps[0]);
    EXPECT_EQ(p.Card(0)->cg, 1.f);

    // A dimmed card closes the lock and halves both.
    p.Card(4)->isHide = true;
    // Removing the shield leaves the dimmed card 4 as the only reason for the lock. The fields are
    // written directly, so SetCordLock has to be called by hand.
    p.Card(3)->mirror.Reset();
    shielded.SetCordLock();
    EXPECT_EQ(shielded.cordLockIms[0]->sprite, shielded.cordLockSps[1]);
    EXPECT_EQ(p.Card(3)->cg, 0.5f);
    EXPECT_EQ(p.Card(4)->cg, 0.5f);
}

TEST(Rope, ASecondShakeDoesNothing) {
    PlayWorld p;
    Band band = MakeBand(270);
    band.rope->Shake();
    EXPECT_TRUE(band.rope->isShare);
    p.world.RunFor(0.4);
    band.rope->Shake();
    // Now 0.95 s after the first shake. A restart at 0.4 s would be only 0.55 s old here, and the
    // curvature must be back at exactly its resting -40.
    p.world.RunFor(0.55);
    EXPECT_FALSE(band.rope->isShare);
    EXPECT_FLOAT_EQ(band.rope->Curvature, -40);
}

TEST(Rope, APairPlayedByOneTapStraightensItsRopeAndHidesItAtTheLanding) {
    PlayWorld p;
    p.Deal(LevelJson({{0, -300, 250, CardType::FixedCard, 4, 1}, {1, 300, 250, CardType::FixedCard, 9, 2}},
                     {{3, 4}, {9, 4}}, 2, {{0, 1}}));
    // Taken before the tap, so the rope can be followed to the end without going through the
    // card's cordLock.
    eng::Ref<Rope> rope = p.Card(0)->cordLock->rope;
    // Card 0, a 4, fits the open 3. Card 1, a 9, fits nothing by itself but is carried along and
    // ends as the waste top.
    p.Tap(p.Card(0));
    EXPECT_TRUE(rope->UpdateAni);
    EXPECT_EQ(rope->cordLockIms[0]->sprite, rope->cordLockSps[0]);
    p.world.RunFor(0.3);
    // Midway the curvature lies strictly between the resting -40 and 0, which shows a gradual
    // straightening and not a jump.
    EXPECT_LT(rope->Curvature, 0);
    EXPECT_GT(rope->Curvature, -40);
    ASSERT_TRUE(p.world.RunUntil([&] { return p.Settled(); }, 3));
    EXPECT_EQ(rope->Curvature, 0);
    EXPECT_FALSE(rope->UpdateAni);
    EXPECT_FALSE(rope->cordLockIms[0]->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(rope->ropeImage->nodes.has_value());
    EXPECT_EQ(p.Open(), p.Card(1));
}
