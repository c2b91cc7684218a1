/*
 * Advances particle systems once per frame and builds the triangles of their shapes. Awake
 * registers a system with a per-app service, whose frame hook calls Simulate on the registered
 * systems with an active object. Simulate moves and ages the particles, drops expired ones, then
 * emits new ones while the system plays. Play, Stop and Clear go through ForEach, which applies a
 * single-system step to one system or to a hierarchy. AppendParticleShape uses none of this state.
 */
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace eng {
namespace {

// The live systems of an app, advanced in step 9 after the animators.
class ParticleService : public AppService {
public:
    ParticleService() {
        // The callback captures this, so the hook must not outlive the service; the destructor
        // removes it.
        hook = App::Current().AddHook(FrameStep::Tweens, 300, [this] { AdvanceAll(); });
    }
    ~ParticleService() override {
        if (App::Exists()) App::Current().RemoveHook(hook);
    }
    static ParticleService& Get() { return App::Current().Service<ParticleService>(); }
    void Add(ParticleSystem* s) { live.emplace_back(s); }
    void Remove(ParticleSystem* s) {
        // Also drops refs that have gone null, not just the one asked for.
        std::erase_if(live, [s](const Ref<ParticleSystem>& x) { return !x || x.Get() == s; });
    }

private:
    void AdvanceAll() {
        const float dt = eng::Time::DeltaTime();
        // Walking a copy keeps the loop valid if the live list changes meanwhile; a system added
        // during the pass waits for the next one.
        auto list = live;
        for (auto& r : list)
            if (ParticleSystem* s = r.Get(); s && s->GetGameObject()->ActiveInHierarchy()) s->Simulate(dt);
        std::erase_if(live, [](const Ref<ParticleSystem>& x) { return !x; });
    }
    std::vector<Ref<ParticleSystem>> live;
    int hook = 0;
};

// Keeps the upper 24 bits of a 32-bit draw, which a float holds exactly, so the result lies in [0,
// 1) and never rounds up to 1.
float Unit(Xoshiro128& rng) { return static_cast<float>(rng.Next() >> 8) / static_cast<float>(1u << 24); }

}  // namespace

void ParticleSystem::Awake() {
    ParticleService::Get().Add(this);
    if (playOnAwake) PlayOne();
}

void ParticleSystem::OnDestroy() {
    // The app or the service may already be gone at teardown, and then there is nothing to
    // unregister from.
    if (App::Exists())
        if (auto* service = App::Current().FindService<ParticleService>()) service->Remove(this);
}

void ParticleSystem::ForEach(bool withChildren, void (ParticleSystem::*f)()) {
    if (!withChildren || !GetGameObject()) {
        (this->*f)();
        return;
    }
    for (auto& r : GetGameObject()->GetComponentsInChildren<ParticleSystem>(true))
        if (ParticleSystem* s = r.Get()) (s->*f)();
}

void ParticleSystem::Play(bool withChildren) { ForEach(withChildren, &ParticleSystem::PlayOne); }

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForEach(withChildren, &ParticleSystem::StopEmittingOne);
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) ForEach(withChildren, &ParticleSystem::ClearOne);
}

void ParticleSystem::Clear(bool withChildren) { ForEach(withChildren, &ParticleSystem::ClearOne); }

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (!withChildren || !GetGameObject()) return playing || !particles.empty();
    for (auto& r : GetGameObject()->GetComponentsInChildren<ParticleSystem>(true))
        if (const ParticleSystem* s = r.Get(); s && (s->playing || !s->particles.empty())) return true;
    return false;
}

// Playing again while already playing changes nothing: no second burst, no time reset. After a
// stop it restarts the clock but keeps particles that are still alive.
void ParticleSystem::PlayOne() {
    if (playing) return;
    // Seeding happens at the first play only, so later plays continue the random sequence instead
    // of repeating it.
    if (!rngSeeded) {
        rng.Seed(seed);
        rngSeeded = true;
    }
    playing = true;
    time = 0;
    pending = 0;
    Emit(burstCount);
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    if (simulationSpace == ParticleSystemSimulationSpace::World || !GetTransform()) return p.position;
    return GetTransform()->TransformPoint(p.position);
}

void ParticleSystem::Emit(int count) {
    // Clamps to the free room: with maxParticles 1000 and 995 alive, a request for 10 emits 5. The
    // inner max gives zero room if the limit was lowered below the live count.
    count = std::min(count, std::max(0, maxParticles - static_cast<int>(particles.size())));
    const bool world = simulationSpace == ParticleSystemSimulationSpace::World && GetTransform();
    const Vector3 origin = world ? GetTransform()->Position() : Vector3{};
    for (int i = 0; i < count; ++i) {
        // Each particle draws angle, speed, rotation and spin in this order; changing the order
        // changes what a given seed produces. Speed falls between half and all of startSpeed, spin
        // between -90 and 90 degrees per second.
        float angle = Unit(rng) * 2 * std::numbers::pi_v<float>;
        float speed = startSpeed * (0.5f + 0.5f * Unit(rng));
        Particle p;
        p.position = origin;
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed, 0};
        p.lifetime = startLifetime;
        p.rotation = Unit(rng) * 360;
        p.angularVelocity = (Unit(rng) - 0.5f) * 180;
        particles.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    // Written as a negation so that NaN is rejected along with zero and negative steps.
    if (!(dt > 0)) return;
    for (auto& p : particles) {
        p.age += dt;
        p.position = p.position + p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
    }
    // Runs before emission, so new particles start at age 0 and are first moved in the next step.
    // The tolerance absorbs rounding in the summed age.
    std::erase_if(particles, [](const Particle& p) { return p.age >= p.lifetime - 1e-6f; });
    if (!playing) return;
    // Emission up to the end of the duration when not looping.
    float emitting = dt;
    // The last step counts only the time left: at time 4.9 of 5 with dt 0.2, emission covers 0.1
    // seconds.
    if (!loop && time + dt >= duration - 1e-6f) emitting = std::max(0.f, duration - time);
    time += dt;
    // Fractions carry over between steps: rate 10 at dt 0.05 adds 0.5, so a particle comes every
    // second step. The whole part is subtracted before Emit applies its limit, so refused
    // particles are not owed later.
    pending += std::max(0.f, emissionRate) * emitting;
    int n = static_cast<int>(std::floor(pending + 1e-6f));
    pending -= static_cast<float>(n);
    Emit(n);
    if (!loop && time >= duration - 1e-6f) playing = false;
}

void AppendParticleShape(ParticleShape shape, Vector3 center, Vector3 axisX, Vector3 axisY, float size, float rotation,
                         std::vector<Vector3>& points, std::vector<int>& indices) {
    const float r = size / 2;
    const float turn = rotation * std::numbers::pi_v<float> / 180;
    auto at = [&](float angle, float radius) {
        float x = std::cos(angle + turn) * radius, y = std::sin(angle + turn) * radius;
        return center + axisX * x + axisY * y;
    };
    const int base = static_cast<int>(points.size());
    points.push_back(center);
    int rim = 0;
    switch (shape) {
        case ParticleShape::Star:  // five points
            rim = 10;
            // Starts at 90 degrees so one tip points along axisY; odd points are the notches at
            // 0.45 of the radius.
            for (int i = 0; i < rim; ++i)
                points.push_back(at(std::numbers::pi_v<float> / 2 + i * std::numbers::pi_v<float> / 5, i % 2 ? r * 0.45f : r));
            break;
        case ParticleShape::Spark:  // a thin four-pointed glint
            rim = 8;
            // Points 0 and 4 reach the full radius, 2 and 6 reach 0.6, and odd ones 0.2, so the
            // glint is longest along axisX before rotation.
            for (int i = 0; i < rim; ++i)
                points.push_back(at(i * std::numbers::pi_v<float> / 4, i % 2 ? r * 0.2f : (i % 4 ? r * 0.6f : r)));
            break;
        case ParticleShape::Coin:  // a disc
            rim = 12;
            for (int i = 0; i < rim; ++i) points.push_back(at(i * std::numbers::pi_v<float> / 6, r));
            break;
        case ParticleShape::Leaf:  // a pointed oval
            rim = 12;
            for (int i = 0; i < rim; ++i) {
                float a = i * std::numbers::pi_v<float> / 6;
                float w = std::abs(std::sin(a));
                // Full radius at 0 and 180 degrees, narrowing to 0.35 of it at 90 and 270.
                points.push_back(at(a, r * (0.35f + 0.65f * (1 - w))));
            }
            break;
    }
    for (int i = 0; i < rim; ++i) {
        indices.push_back(base);
        indices.push_back(base + 1 + i);
        // The modulo closes the fan: with 12 rim points the last triangle joins base + 12 back to
        // base + 1.
        indices.push_back(base + 1 + (i + 1) % rim);
    }
}

}  // namespace eng
