#pragma once
// A particle system: emits simple shaped particles (stars, sparks, coins,
// leaves) while playing, moves them and ages them out. Systems advance in
// step 9 after the animators, on scaled time, while their object is active.
//
// IsPlaying holds from Play until Stop or, when not looping, the end of
// `duration`; IsAlive holds while playing or while a particle lives, so it
// lasts `startLifetime` longer. Stop(StopEmitting) lets the particles live
// out their lifetime; Stop(StopEmittingAndClear) and Clear end them at once.
// `emissionRate` (particles per second) may change while playing; a burst
// emits `burstCount` particles at Play. In Local space particles move with
// the object; in World space they stay where they were emitted.
//
// The window draws world systems through the main camera and UIParticle
// systems in canvas order; headless keeps their state only. Particle
// directions come from the system's own generator (seeded by `seed`), never
// from the game's random source.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector.h"
#include "engine/math/Xoshiro128.h"

namespace eng {

enum class ParticleShape { Star, Spark, Coin, Leaf };
enum class ParticleSystemStopBehavior { StopEmitting, StopEmittingAndClear };
enum class ParticleSystemSimulationSpace { Local, World };

struct Particle {
    Vector3 position;  // local to the system in Local space, else world
    Vector3 velocity;  // units per second in the same space
    float age = 0;
    float lifetime = 1;
    float rotation = 0;       // degrees
    float angularVelocity = 0;  // degrees per second
};

class ParticleSystem : public Behaviour {
public:
    bool loop = true;
    float duration = 5;
    float startLifetime = 1;
    float startSpeed = 1;
    float startSize = 0.2f;
    Color startColor = Color::White();
    float emissionRate = 10;
    int burstCount = 0;
    int maxParticles = 1000;
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    ParticleShape shape = ParticleShape::Star;
    bool playOnAwake = false;
    uint64_t seed = 1;
    int sortingOrder = 0;  // world systems sort with sprites by this

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    bool IsPlaying() const { return playing; }
    bool IsEmitting() const { return playing; }
    bool IsAlive(bool withChildren = true) const;
    // Seconds since the last Play.
    float Time() const { return time; }
    int ParticleCount() const { return static_cast<int>(particles.size()); }
    const std::vector<Particle>& Particles() const { return particles; }
    Vector3 WorldPosition(const Particle& p) const;
    // 1 when born, 0 at the end of its life: the drawn alpha.
    static float Fade(const Particle& p) { return p.lifetime > 0 ? 1 - p.age / p.lifetime : 0; }

    // One advance by `dt` seconds (what step 9 does with DeltaTime).
    void Simulate(float dt);

    void Awake() override;
    void OnDestroy() override;

private:
    void ForEach(bool withChildren, void (ParticleSystem::*f)());
    void PlayOne();
    void StopEmittingOne() { playing = false; }
    void ClearOne() { particles.clear(); }
    void Emit(int count);

    bool playing = false;
    float time = 0;
    float pending = 0;  // fractional particles owed to the emission rate
    bool rngSeeded = false;
    Xoshiro128 rng;
    std::vector<Particle> particles;
};

// Appends a particle's shape as triangles, around `center` with the given
// size, rotation (degrees) and colour, in the plane of `axisX` and `axisY`.
void AppendParticleShape(ParticleShape shape, Vector3 center, Vector3 axisX, Vector3 axisY, float size, float rotation,
                         std::vector<Vector3>& points, std::vector<int>& indices);

}  // namespace eng
