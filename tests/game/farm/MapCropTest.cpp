// Map 1's plants: growing or ripe by the harvest state, locked crops hidden,
// the developing crop up to the last won level, the growth step after a win,
// removal, and the plant animations from their recorded tweens.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Random.h"
#include "tests/game/farm/FarmWorld.h"

namespace {

using farmtest::Growing;
using farmtest::Ripe;
using game::CropManager;

int LiveTweens() { return static_cast<int>(eng::Tweens::Snapshot().size()); }

TEST(MapCrop, OpenCropsShowGrowingOrRipeAndLockedOnesHide) {
    for (bool harvest : {false, true}) {
        farmtest::FarmWorld w;
        w.Stars(39);  // 40 open levels: crops 0 to 2 open, crop 3 developing
        w.Crops()->isCanHarvest = harvest;
        w.ShowMap1();
        auto* layer = w.Manager()->MapCropMgr.Get();
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->cropLists.Count(), 11);
        for (int c = 0; c <= 2; ++c) {
            auto* list = w.List(c);
            ASSERT_TRUE(list->GetGameObject()->ActiveInHierarchy());
            EXPECT_EQ(list->crops.Count(), c == 0 ? 3 : 6);
            EXPECT_EQ(Growing(list), harvest ? 0 : list->crops.Count()) << c;
            EXPECT_EQ(Ripe(list), harvest ? list->crops.Count() : 0) << c;
            for (auto& crop : list->crops) EXPECT_EQ(crop->t.IsPlaying(), harvest && crop->animType != 0);
        }
        for (int c = 4; c <= 10; ++c) EXPECT_FALSE(w.List(c)->GetGameObject()->ActiveInHierarchy()) << c;
        // The pictures come from the built-in atlas at their native size.
        auto& plant = w.List(1)->crops[0];
        ASSERT_TRUE(plant->grow->sprite);
        EXPECT_EQ(plant->grow->sprite->Name(), "玉米成长");
        EXPECT_EQ(plant->name, "玉米");
        EXPECT_FALSE(plant->grow->raycastTarget);
        EXPECT_FALSE(plant->complete->raycastTarget);
    }
}

TEST(MapCrop, TheDevelopingCropGrowsUpToTheLastWonLevel) {
    farmtest::FarmWorld w;
    w.Stars(39);
    w.Crops();
    w.ShowMap1();
    auto* list = w.List(3);
    ASSERT_TRUE(list->GetGameObject()->ActiveInHierarchy());
    auto leftOf = [&](int level) {
        const float x = w.buttons[level - 1]->GetTransform()->Position().x;
        int n = 0;
        for (auto& c : list->crops) n += c->grow->GetTransform()->Position().x < x;
        return n;
    };
    EXPECT_EQ(Growing(list), leftOf(39));
    EXPECT_GT(Growing(list), 0);
    EXPECT_LT(Growing(list), 6);
    EXPECT_EQ(Ripe(list), 0);
    // One more plant once the player wins on past the next one.
    const int before = Growing(list);
    int level = 39;
    while (leftOf(level) == before) ++level;
    w.Stars(level);
    w.Manager()->ShowCrop();
    EXPECT_EQ(Growing(list), before + 1);
    // No button for the latest level: the list hides.
    w.Manager()->levelButton = [](int) -> eng::Transform* { return nullptr; };
    w.Manager()->ShowCrop();
    EXPECT_FALSE(list->GetGameObject()->ActiveSelf());
}

TEST(MapCrop, DeleteCropRemovesTheLayerAndItsTweens) {
    farmtest::FarmWorld w;
    w.Stars(39);
    w.Crops()->isCanHarvest = true;
    w.ShowMap1();
    EXPECT_GT(LiveTweens(), 0);
    w.Manager()->DeleteCrop();
    EXPECT_FALSE(w.Manager()->MapCropMgr);
    w.world.Step();
    EXPECT_EQ(LiveTweens(), 0);
    w.Manager()->ShowCrop();  // nothing to show, nothing breaks
    w.Manager()->DeleteCrop();
}

// The growth step after a win, with the plants of the developing crop shown.
TEST(MapCrop, CropTurnGrowStateAfterAWin) {
    struct Case {
        const char* name;
        int won;        // levels with stars after the win
        int crop;       // the crop passed in
        int played;     // the level just played
        bool open;      // the crop is open already
        bool grows;
    };
    const Case cases[] = {
        {"new player wins level 5", 5, 0, 5, false, true},
        {"open crop", 5, 0, 5, true, false},
        {"harvest level is the open count, not the last level", 13, 1, 13, false, false},
        {"harvest level not yet won", 10, 1, 10, false, false},
        {"past the table", 5, 200, 5, false, false},
    };
    for (auto c : cases) {
        farmtest::FarmWorld w;
        w.Stars(c.won - 1);
        auto* crops = w.Crops();
        w.ShowMap1();
        w.Stars(c.won);
        crops->IsHaveOpenCrop[0] = c.open || c.crop != 0;
        game::LevelManager::getinstance()->currentLevel = c.played;
        crops->CropTurnGrowState(c.crop);
        EXPECT_EQ(crops->isCropGrow, c.grows) << c.name;
        if (c.grows) {
            EXPECT_EQ(Growing(w.List(c.crop)), w.List(c.crop)->crops.Count()) << c.name;
        }
    }
}

TEST(MapCrop, Crop10TurnsRipeAtOnceWhileAHarvestIsDue) {
    farmtest::FarmWorld w;
    w.Stars(189);
    auto* crops = w.Crops();
    crops->timeToHarvest = true;
    w.ShowMap1();
    w.Stars(190);
    crops->CropTurnGrowState(10);
    EXPECT_TRUE(crops->isCropGrow);
    EXPECT_EQ(Ripe(w.List(10)), 6);
    EXPECT_EQ(Growing(w.List(10)), 0);
}

TEST(MapCrop, HarvestReadyAnimationShrinksGrowingAndPopsRipe) {
    farmtest::FarmWorld w;
    w.Stars(39);
    w.Crops();
    w.ShowMap1();
    eng::Tweens::KillAll();
    auto* layer = w.Manager()->MapCropMgr.Get();
    layer->CropTurnCompleteAnim();
    // Crop 1's ripe scale-ins: one plant after another, OutBack.
    std::vector<float> offsets;
    for (auto& t : eng::Tweens::Snapshot())
        if (t.property == "localScale" && t.target.find("CropList1/") != std::string::npos &&
            t.target.find("complete") != std::string::npos) {
            offsets.push_back(t.offset);
            EXPECT_EQ(t.ease, "OutBack");
        }
    ASSERT_EQ(offsets.size(), 6u);
    for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(offsets[i], 0.02f * i, 1e-5f);

    auto* first = w.List(1)->crops[0].Get();
    EXPECT_EQ(first->complete->GetTransform()->LocalScale().x, 0);
    EXPECT_EQ(first->complete->color.a, 0);
    w.world.RunFor(0.5);
    // OutBack with overshoot recorded scale + 1 = 2, halfway: 1 + 3(-1/8) + 2/4.
    EXPECT_NEAR(first->complete->GetTransform()->LocalScale().x, 1.125f, 0.03f);
    w.world.RunFor(0.35);
    for (int c = 0; c <= 2; ++c)
        for (auto& crop : w.List(c)->crops) EXPECT_NEAR(crop->complete->color.a, 1, 1e-4f);
    w.world.RunFor(0.3);
    for (int c = 0; c <= 2; ++c) {
        EXPECT_EQ(Growing(w.List(c)), 0);
        EXPECT_EQ(Ripe(w.List(c)), w.List(c)->crops.Count());
    }
    EXPECT_NEAR(w.List(1)->crops[5]->complete->GetTransform()->LocalScale().x, 1, 1e-4f);
    // Crop 3 is still developing: untouched.
    EXPECT_EQ(Ripe(w.List(3)), 0);
}

TEST(MapCrop, IdleAnimationsByType) {
    eng::Random::InitState(38);
    farmtest::FarmWorld w;
    w.Stars(39);
    w.Crops()->isCanHarvest = true;
    w.ShowMap1();
    auto idleOf = [](game::Crop* crop) {
        for (auto& t : eng::Tweens::Snapshot())
            if (t.depth == 0 && t.target == crop->GetGameObject()->Path() + "/complete") return t;
        for (auto& t : eng::Tweens::Snapshot())
            if (t.depth == 0 && t.target == crop->GetGameObject()->Path() && t.property == "timeCount") return t;
        return eng::TweenInfo{};
    };
    // Type 0 (crop 0): still.
    EXPECT_FALSE(w.List(0)->crops[0]->t.IsActive());
    // Type 1 (crop 1): -2 to +2 degrees, linear yoyo for ever, one swing 2.7 to 3.6 s.
    auto* swing = w.List(1)->crops[0].Get();
    auto info = idleOf(swing);
    EXPECT_EQ(info.loops, -1);
    EXPECT_EQ(info.loopType, "Yoyo");
    EXPECT_EQ(info.ease, "Linear");
    EXPECT_GE(info.duration, 2.7f);
    EXPECT_LE(info.duration, 3.6f);
    w.world.RunFor(info.duration);
    EXPECT_NEAR(swing->complete->GetTransform()->LocalEulerAngles().z, 2, 0.2f);

    // Type 2 (crop 2): a hop of +3 once per period; type 3 (crop 3 ripe too): a wiggle to +4.
    auto* hop = w.List(2)->crops[0].Get();
    info = idleOf(hop);
    EXPECT_EQ(info.property, "timeCount");
    EXPECT_GE(info.duration, 2.7f);
    EXPECT_LE(info.duration, 3.6f);
    const float y = hop->complete->GetTransform()->LocalPosition().y;
    float highest = y, lowest = y;
    for (double t = 0; t < info.duration + 1.0; t += 1.0 / 60) {
        w.world.Step();
        highest = std::max(highest, hop->complete->GetTransform()->LocalPosition().y);
        lowest = std::min(lowest, hop->complete->GetTransform()->LocalPosition().y);
    }
    EXPECT_NEAR(highest, y + 3, 0.3f);
    EXPECT_NEAR(lowest, y, 1e-3f);
    auto* wiggle = w.List(3)->crops[0].Get();
    EXPECT_EQ(idleOf(wiggle).property, "timeCount");
    EXPECT_NEAR(wiggle->complete->GetTransform()->LocalEulerAngles().z, 356, 1.5f);  // turned to -4

    // A hidden ripe picture pauses its tween.
    swing->SetCompleteCropActive(false);
    EXPECT_TRUE(swing->t.IsActive());
    EXPECT_FALSE(swing->t.IsPlaying());
    swing->SetCompleteCropActive(true);
    EXPECT_TRUE(swing->t.IsPlaying());
}

}  // namespace
