/*
 * Checks the tweens that act on a Transform: rotation modes, jumps, punches, shakes and the plain
 * move and scale shortcuts. Each test steps the world by set times and reads the box back, mostly
 * with linear easing so that halfway values can be worked out by hand. Punch and shake offsets are
 * also checked directly, before any tween plays them. Values on the way are compared with a
 * tolerance, but many end values must match exactly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TweenFixture.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/tween/detail/PathTweener.h"

using namespace eng;
using TransformTweens = tweentest::TweenTest;

namespace {
// Same rotation (q and -q are one rotation).
bool SameRotation(Quaternion a, Quaternion b) {
    // For unit quaternions the dot product is the cosine of half the angle between the rotations,
    // so 1 and -1 both mean no difference.
    const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    return std::abs(std::abs(dot) - 1) < 1e-5f;
}
}  // namespace

TEST_F(TransformTweens, RotationModes) {
    struct Case {
        const char* name;
        RotateMode mode;
        Vector3 start, end;
        // Fast from 0 to 270 turns by -90, so halfway is -45, read as 315. From 10 to 730 is two
        // whole turns, so nothing moves. FastBeyond360 keeps the full angle: -360 is at -180
        // halfway. LocalAxisAdd treats the end as an amount to add: 30 + 45 = 75, then 120.
        float halfZ, endZ;  // Euler z read back in [0, 360)
    };
    const Case cases[] = {
        {"fast takes the short way", RotateMode::Fast, {0, 0, 0}, {0, 0, 270}, 315, 270},
        {"fast ignores whole turns", RotateMode::Fast, {0, 0, 10}, {0, 0, 730}, 10, 10},
        {"beyond 360: one turn", RotateMode::FastBeyond360, {0, 0, 0}, {0, 0, -360}, 180, 0},
        {"beyond 360: the long way", RotateMode::FastBeyond360, {0, 0, 0}, {0, 0, 270}, 135, 270},
        {"local axis add", RotateMode::LocalAxisAdd, {0, 0, 30}, {0, 0, 90}, 75, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one box, so each sets its own start.
        box->SetLocalEulerAngles(c.start);
        Tweens::LocalRotate(box, c.end, 1, c.mode).SetEase(Ease::Linear);
        world.Step(0.5);
        // Comparing by angle difference lets 359.9999 count as close to 0.
        EXPECT_NEAR(Mathf::DeltaAngle(box->LocalEulerAngles().z, c.halfZ), 0, 1e-3);
        world.Step(0.5);
        EXPECT_NEAR(Mathf::DeltaAngle(box->LocalEulerAngles().z, c.endZ), 0, 1e-3);
    }
}

TEST_F(TransformTweens, LocalAxisAddTurnsAboutTheObjectsOwnAxes) {
    // With the box tipped 90 degrees about x, its own y axis no longer matches its parent's, so a
    // turn about the wrong axis would show.
    const Quaternion start = Quaternion::Euler({90, 0, 0});
    box->SetLocalRotation(start);
    Tweens::LocalRotate(box, {0, 90, 0}, 1, RotateMode::LocalAxisAdd).SetEase(Ease::Linear);
    world.Step(0.5);
    EXPECT_TRUE(SameRotation(box->LocalRotation(), start * Quaternion::Euler({0, 45, 0})));
    world.Step(0.5);
    EXPECT_TRUE(SameRotation(box->LocalRotation(), start * Quaternion::Euler({0, 90, 0})));
    // Rules out simply adding the Euler angles.
    EXPECT_FALSE(SameRotation(box->LocalRotation(), Quaternion::Euler({90, 90, 0})));
}

TEST_F(TransformTweens, JumpArcsOverTheEasedPath) {
    struct Case {
        int jumps;
        // Each jump is a parabola of height 2, 8 * u * (1 - u), where u runs from 0 to 1 within
        // that jump. With two jumps, t = 0.375 gives u = 0.75 and a height of 1.5, and t = 0.5 is
        // the landing between them.
        float t, y;  // linear time and height above the eased line
    };
    const Case cases[] = {{1, 0.25f, 1.5f}, {1, 0.5f, 2}, {1, 0.75f, 1.5f}, {2, 0.25f, 2}, {2, 0.5f, 0}, {2, 0.375f, 1.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.jumps << " jumps at " << c.t);
        box->SetLocalPosition({});
        Tweens::Jump(box, {8, 4, 0}, 2, c.jumps, 1, true).SetEase(Ease::Linear);
        world.Step(c.t);
        EXPECT_NEAR(box->LocalPosition().x, 8 * c.t, 1e-4);
        EXPECT_NEAR(box->LocalPosition().y, 4 * c.t + c.y, 1e-4);
        // The step runs past the end, and the box must still stop exactly on the target.
        world.Step(1);
        EXPECT_EQ(box->LocalPosition(), (Vector3{8, 4, 0}));
    }
}

TEST_F(TransformTweens, PunchSwingsFallLinearlyAndEndAtTheStart) {
    // 0.5 * 10 gives five points. Their size falls in equal parts to zero, 30 * (1 - i / 4), and
    // the sign alternates.
    const auto offsets = detail::PathTweener::PunchOffsets({0, 0, 30}, 0.5f, 10, 1);
    const std::vector<float> z = {30, -22.5f, 15, -7.5f, 0};
    ASSERT_EQ(offsets.size(), z.size());
    for (size_t i = 0; i < z.size(); ++i) EXPECT_NEAR(offsets[i].z, z[i], 1e-4) << i;
    // The last argument scales the backward swings: -22.5 * 0.5 = -11.25.
    EXPECT_NEAR(detail::PathTweener::PunchOffsets({0, 0, 30}, 0.5f, 10, 0.5f)[1].z, -11.25f, 1e-4);

    box->SetLocalEulerAngles({0, 0, 10});
    const Quaternion start = box->LocalRotation();
    Tweens::PunchRotation(box, {0, 0, 30}, 0.5f).SetEase(Ease::Linear);
    // The 0.5 s is split into five swings of 0.1 s, so the first peak is at 10 + 30 = 40 degrees.
    world.Step(0.1);  // the end of the first swing
    EXPECT_NEAR(box->LocalEulerAngles().z, 40, 1e-3);
    world.StepFrames(4, 0.1);
    EXPECT_EQ(box->LocalRotation(), start);
}

TEST_F(TransformTweens, ShakeTurnsFromTheLastDirectionAndFades) {
    // First direction 90 degrees, then turns of exactly 180 (no randomness drawn away).
    Random::ScriptFloats({90, 0, 0, 0});
    // At 90 degrees the offset lies along y, so x stays 0. Each half turn flips the sign while the
    // size falls as 4, 3, 2, 1, 0.
    const auto offsets = detail::PathTweener::ShakeOffsets({4, 4, 0}, 0.5f, 10, 90, true);
    const std::vector<float> y = {4, -3, 2, -1, 0};
    ASSERT_EQ(offsets.size(), y.size());
    for (size_t i = 0; i < y.size(); ++i) {
        EXPECT_NEAR(offsets[i].x, 0, 1e-4) << i;
        EXPECT_NEAR(offsets[i].y, y[i], 1e-4) << i;
    }
}

TEST_F(TransformTweens, ShakeIsReplayedBySeedAndEndsAtTheStart) {
    auto path = [&](uint64_t seed) {
        // Seeding comes before the tween is made, so all its random draws follow from the seed.
        Random::InitState(seed);
        box->SetLocalPosition({1, 1, 0});
        Tweens::ShakePosition(box, 1, 5);
        std::vector<Vector3> seen;
        // Four steps are recorded on the way; the fifth completes the second and must bring the
        // box back exactly.
        for (int i = 0; i < 4; ++i) {
            world.Step(0.2);
            seen.push_back(box->LocalPosition());
        }
        world.Step(0.2);
        EXPECT_EQ(box->LocalPosition(), (Vector3{1, 1, 0}));
        return seen;
    };
    const auto a = path(7), b = path(7), c = path(8);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_NE(a[0], (Vector3{1, 1, 0}));
}

TEST_F(TransformTweens, ShortcutsWriteTheirProperty) {
    struct Case {
        const char* name;
        std::function<Tween()> make;
        std::function<Vector3()> read;
        Vector3 end;
    };
    // The rows run in order on the same box and build on each other: MoveX expects the y and z
    // left by Move, and ScaleY the x left by ScaleX. Reordering or removing a row changes what
    // later rows should expect.
    const Case cases[] = {
        {"Move", [&] { return Tweens::Move(box, {1, 2, 3}, 1); }, [&] { return box->Position(); }, {1, 2, 3}},
        {"MoveX", [&] { return Tweens::MoveX(box, 4, 1); }, [&] { return box->Position(); }, {4, 2, 3}},
        {"MoveY", [&] { return Tweens::MoveY(box, 5, 1); }, [&] { return box->Position(); }, {4, 5, 3}},
        {"LocalMove", [&] { return Tweens::LocalMove(box, {0, 0, 0}, 1); }, [&] { return box->LocalPosition(); }, {}},
        {"LocalMoveY", [&] { return Tweens::LocalMoveY(box, 2, 1); }, [&] { return box->LocalPosition(); }, {0, 2, 0}},
        {"Scale", [&] { return Tweens::Scale(box, 2, 1); }, [&] { return box->LocalScale(); }, {2, 2, 2}},
        {"ScaleX", [&] { return Tweens::ScaleX(box, 3, 1); }, [&] { return box->LocalScale(); }, {3, 2, 2}},
        {"ScaleY", [&] { return Tweens::ScaleY(box, 0.5f, 1); }, [&] { return box->LocalScale(); }, {3, 0.5f, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The tween is made here and not in the table, so no two rows animate the box at once.
        c.make();
        world.Step(1);
        EXPECT_EQ(c.read(), c.end);
    }
}

TEST_F(TransformTweens, ADestroyedTransformThrowsNullReference) {
    Ref<Transform> gone = GameObject::Create("gone")->GetTransform();
    Destroy(gone->GetGameObject());
    // Destruction takes effect at the end of a frame, so a step is needed before the reference
    // counts as gone.
    world.Step();
    EXPECT_THROW(Tweens::MoveX(gone, 1, 1), NullReference);
}
