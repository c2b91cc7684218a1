/*
 * Plays particle systems in fixed 0.1 s steps and checks their counts, their playing and alive
 * states, and their positions. Playing covers the time in which particles are emitted, while alive
 * goes on until the last particle has died. Play and Stop reach child systems unless told
 * otherwise. The counts follow from the round numbers in Make, so a change there alters most
 * expectations.
 */
#include <gtest/gtest.h>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/test/World.h"

using namespace eng;

class ParticleSystemTest : public ::testing::Test {
protected:
    // Play releases 5 particles at once, then 20 per second follow, which is 2 per step of 0.1 s.
    // Each lives 0.5 s.
    Ref<ParticleSystem> Make(const std::string& name, bool loop) {
        auto ps = GameObject::Create(name)->AddComponent<ParticleSystem>();
        ps->loop = loop;
        ps->duration = 1;
        ps->startLifetime = 0.5f;
        ps->emissionRate = 20;
        ps->burstCount = 5;
        return ps;
    }
    test::World world;
};

TEST_F(ParticleSystemTest, PlayingLastsTheDurationAndAliveTheLifetimeLonger) {
    auto ps = Make("once", false);
    ps->Play();
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_EQ(ps->ParticleCount(), 5);  // the burst
    world.StepFrames(9, 0.1);
    EXPECT_TRUE(ps->IsPlaying());
    world.Step(0.1);  // 1 s: the end of the duration
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_TRUE(ps->IsAlive());
    // The last particles are emitted at 1 s and live 0.5 s, so the system stays alive at 1.4 s and
    // is done at 1.5 s.
    world.StepFrames(4, 0.1);
    EXPECT_TRUE(ps->IsAlive());
    world.Step(0.1);  // 0.5 s after the last emission
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_EQ(ps->ParticleCount(), 0);

    // The emission rate may change while playing.
    auto looping = Make("loop", true);
    // Without the burst only the rate counts: 20 * 0.1 = 2. At 50 per second the next step adds 5
    // and makes 7, as the first two are still alive.
    looping->burstCount = 0;
    looping->Play();
    world.Step(0.1);
    EXPECT_EQ(looping->ParticleCount(), 2);
    looping->emissionRate = 50;
    world.Step(0.1);
    EXPECT_EQ(looping->ParticleCount(), 7);
}

TEST_F(ParticleSystemTest, StopEmittingLetsParticlesLiveStopAndClearEndsThem) {
    auto parent = Make("parent", true);
    auto child = GameObject::Create("child", parent->GetGameObject())->AddComponent<ParticleSystem>();
    child->burstCount = 3;
    parent->Play();  // with its children
    EXPECT_TRUE(child->IsPlaying());
    world.Step(0.1);

    parent->Stop(true, ParticleSystemStopBehavior::StopEmitting);
    EXPECT_FALSE(parent->IsPlaying());
    EXPECT_FALSE(child->IsPlaying());
    EXPECT_TRUE(parent->IsAlive());
    // The oldest particles will be 0.2 s old after the next step, well under their 0.5 s. None
    // dies, so any change in the count would come from new emission.
    const int left = parent->ParticleCount();
    world.Step(0.1);
    EXPECT_EQ(parent->ParticleCount(), left);  // nothing new
    EXPECT_TRUE(parent->IsAlive());

    parent->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(parent->IsAlive());
    EXPECT_FALSE(child->IsAlive());

    parent->Play(false);  // this system only
    EXPECT_FALSE(child->IsPlaying());
    parent->Clear();
    EXPECT_EQ(parent->ParticleCount(), 0);
    EXPECT_TRUE(parent->IsPlaying());  // Clear leaves playing alone
}

TEST_F(ParticleSystemTest, LocalSpaceFollowsTheObjectWorldSpaceStays) {
    for (auto space : {ParticleSystemSimulationSpace::Local, ParticleSystemSimulationSpace::World}) {
        const bool local = space == ParticleSystemSimulationSpace::Local;
        SCOPED_TRACE(local ? "local" : "world");
        auto ps = Make(local ? "local" : "world", true);
        // No emission and no speed leave just the five burst particles, which move only if the
        // object carries them along.
        ps->emissionRate = 0;
        ps->startSpeed = 0;
        ps->simulationSpace = space;
        ps->GetTransform()->SetPosition({1, 2, 0});
        ps->Play();
        world.Step(0.1);
        ps->GetTransform()->SetPosition({4, 6, 0});
        world.Step(0.1);
        ASSERT_EQ(ps->ParticleCount(), 5);
        // In local space the particle follows the object to (4, 6). In world space it stays where
        // it was emitted, at (1, 2).
        Vector3 at = ps->WorldPosition(ps->Particles().front());
        EXPECT_FLOAT_EQ(at.x, local ? 4.f : 1.f);
        EXPECT_FLOAT_EQ(at.y, local ? 6.f : 2.f);
    }
}
