#pragma once
// Short-lived points that are born, fly and fade: bursts at set times and a steady rate,
// shot out of a cone (or a sphere) along the object's +Z axis, pulled by gravity, coloured and
// sized over their life. Simulated after Update with scaled time; drawn by the
// ParticleSystemRenderer on the same object. When a system has stopped emitting and its last
// particle is gone, every live behaviour on its object gets OnParticleSystemStopped.
#include <cstdint>
#include <vector>

#include "engine/render/Bounds.h"
#include "engine/render/FloatRange.h"
#include "engine/scene/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Vector3.h"

namespace bh {

enum class ParticleShape : int { Cone, Sphere, Hemisphere };
enum class SimulationSpace : int { Local, World };

struct ParticleBurst {
    BH_STRUCT(ParticleBurst)
public:
    float time = 0;  // seconds into the cycle
    int count = 10;
};

struct CurveKey {
    BH_STRUCT(CurveKey)
public:
    float time = 0;  // 0 at birth, 1 at death
    float value = 1;
};

struct ColorKey {
    BH_STRUCT(ColorKey)
public:
    float time = 0;
    Color color{1, 1, 1, 1};
};

struct Particle {
    Vector3 position;  // in the simulation space
    Vector3 velocity;
    Color color;
    float size = 1;
    float rotation = 0;  // degrees about the view axis
    float angularVelocity = 0;
    float age = 0;
    float lifetime = 1;
};

// What a system does to its object once it has stopped and its last particle died (after
// the stop notice): nothing, deactivate it, or destroy it (one-shot effects that clean up
// after themselves). The values are the usual engines'.
enum class ParticleStopAction : int32_t { None = 0, Disable = 1, Destroy = 2 };

class ParticleSystem : public Component {
    BH_TYPE(ParticleSystem, Component)
public:
    // Main.
    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;  // plays each time it goes live
    ParticleStopAction stopAction = ParticleStopAction::None;
    FloatRange startLifetime{5.0f};
    FloatRange startSpeed{5.0f};
    FloatRange startSize{1.0f};
    FloatRange startRotation{0.0f};    // degrees
    FloatRange angularVelocity{0.0f};  // degrees per second
    Color startColor{1, 1, 1, 1};
    float gravityModifier = 0.0f;  // times 9.81 m/s^2 downwards
    SimulationSpace simulationSpace = SimulationSpace::Local;
    float simulationSpeed = 1.0f;
    int maxParticles = 1000;
    // Emission.
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;
    // Shape.
    ParticleShape shape = ParticleShape::Cone;
    float shapeAngle = 25.0f;  // cone half-angle, degrees
    float shapeRadius = 1.0f;  // birth points lie within this radius of the origin
    // Over lifetime (empty: constant 1 / white).
    std::vector<CurveKey> sizeOverLifetime;
    std::vector<ColorKey> colorOverLifetime;
    // Trails: a fading tail behind each particle, `trailLength` seconds of its flight long.
    bool trailsEnabled = false;
    float trailLength = 0.2f;
    float trailWidth = 0.5f;  // times the particle's size

    void Play();
    // Stops emitting; live particles finish their lives (all of them vanish with clear).
    void Stop(bool clear = false);
    void Clear();
    // Emits `count` particles now, whether playing or not.
    void Emit(int count);
    // Restarts as if it had just gone live.
    void Restart();
    // Room for maxParticles, so the first play does not allocate.
    void ReserveParticles();

    // From Play until it has stopped emitting and its last particle died.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool isStopped() const { return !playing_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Seconds into the current cycle.
    float time() const { return time_; }

    // Live particles in world space (for culling), including their trails.
    const Bounds& bounds() const { return bounds_; }
    float SizeAt(float normalizedAge) const;
    Color ColorAt(float normalizedAge) const;
    // World position of a particle.
    Vector3 WorldPosition(const Particle& p) const;
    Vector3 WorldVelocity(const Particle& p) const;

    // Render system: one step of scaled time, and whether it has just stopped.
    void Simulate(float dt);
    bool TakeStoppedNotice();

    void OnEnable() override;
    void OnDisable() override;

private:
    template <class T>
    friend class Registry;
    void EmitOne();
    void EmitBurstsBetween(float from, float to);
    float Random01();
    void UpdateBounds();

    std::vector<Particle> particles_;
    float time_ = 0;
    float emitAccumulator_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
    bool stoppedNotice_ = false;
    uint32_t rng_ = 0;
    Bounds bounds_;
    int registrySlot_ = -1;
};

}  // namespace bh
