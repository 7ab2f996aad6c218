#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/EngineContext.h"
#include "engine/render/EnumCodec.h"
#include "engine/render/FloatRangeCodec.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Mathf.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Transform.h"

BH_NAMED_ENUM_CODEC(bh::ParticleShape, "Cone", "Sphere", "Hemisphere")
BH_NAMED_ENUM_CODEC(bh::SimulationSpace, "Local", "World")

namespace bh {

namespace {
// Particle counts size the system's memory up front: past this, content is wrong.
constexpr FieldLimits kParticleCount{0, 100000};
}  // namespace

BH_REFLECT(ParticleBurst) {
    b.Field("time", &ParticleBurst::time);
    b.Field("count", &ParticleBurst::count, kParticleCount);
}

BH_REFLECT(CurveKey) {
    b.Field("time", &CurveKey::time);
    b.Field("value", &CurveKey::value);
}

BH_REFLECT(ColorKey) {
    b.Field("time", &ColorKey::time);
    b.Field("color", &ColorKey::color);
}

BH_REFLECT(ParticleSystem) {
    b.Field("duration", &ParticleSystem::duration, {0, 3600});
    b.Field("looping", &ParticleSystem::looping);
    b.Field("playOnAwake", &ParticleSystem::playOnAwake);
    b.Field("stopAction", &ParticleSystem::stopAction);
    b.Field("startLifetime", &ParticleSystem::startLifetime);
    b.Field("startSpeed", &ParticleSystem::startSpeed);
    b.Field("startSize", &ParticleSystem::startSize);
    b.Field("startRotation", &ParticleSystem::startRotation);
    b.Field("angularVelocity", &ParticleSystem::angularVelocity);
    b.Field("startColor", &ParticleSystem::startColor);
    b.Field("gravityModifier", &ParticleSystem::gravityModifier);
    b.Field("simulationSpace", &ParticleSystem::simulationSpace);
    b.Field("simulationSpeed", &ParticleSystem::simulationSpeed, {0, 100});
    b.Field("maxParticles", &ParticleSystem::maxParticles, kParticleCount);
    b.Field("rateOverTime", &ParticleSystem::rateOverTime, kParticleCount);
    b.Field("bursts", &ParticleSystem::bursts);
    b.Field("shape", &ParticleSystem::shape);
    b.Field("shapeAngle", &ParticleSystem::shapeAngle);
    b.Field("shapeRadius", &ParticleSystem::shapeRadius);
    b.Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime);
    b.Field("colorOverLifetime", &ParticleSystem::colorOverLifetime);
    b.Field("trailsEnabled", &ParticleSystem::trailsEnabled);
    b.Field("trailLength", &ParticleSystem::trailLength, {0, 60});
    b.Field("trailWidth", &ParticleSystem::trailWidth);
}

namespace {

// Particles draw their own random numbers so that effects never shift the game's sequence.
struct ParticleSeeds : ContextState {
    static constexpr ContextPart kPart = ContextPart::Particles;
    uint32_t seed = 0x9E3779B9u;
};

uint32_t NextSeed() {
    uint32_t& seed = EngineContext::Current().Get<ParticleSeeds>().seed;
    seed += 0x6D2B79F5u;
    return seed | 1u;
}

constexpr float kGravity = 9.81f;

}  // namespace

float ParticleSystem::Random01() {
    if (rng_ == 0) rng_ = NextSeed();
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ >> 8) * (1.0f / 16777216.0f);
}

void ParticleSystem::OnEnable() {
    RenderSystem::Get().Add(this);
    if (playOnAwake) Restart();
}

void ParticleSystem::OnDisable() {
    if (RenderSystem* rs = RenderSystem::Find()) rs->Remove(this);
    // A hidden effect is over: it neither keeps its particles nor reports a stop.
    particles_.clear();
    playing_ = emitting_ = stoppedNotice_ = false;
}

void ParticleSystem::Play() {
    if (emitting_) return;
    if (!playing_) {
        time_ = 0;
        emitAccumulator_ = 0;
    }
    playing_ = emitting_ = true;
    stoppedNotice_ = false;
    ReserveParticles();
}

void ParticleSystem::ReserveParticles() {
    if (particles_.capacity() < static_cast<size_t>(std::max(maxParticles, 0))) {
        particles_.reserve(static_cast<size_t>(std::max(maxParticles, 0)));
    }
}

void ParticleSystem::Restart() {
    particles_.clear();
    playing_ = emitting_ = false;
    Play();
}

void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Clear() {
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
    UpdateBounds();
}

void ParticleSystem::EmitOne() {
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    Vector3 dir, pos;
    const float phi = Random01() * 2.0f * Mathf::PI;
    switch (shape) {
        case ParticleShape::Cone: {
            const float maxAngle = Mathf::Clamp(shapeAngle, 0.0f, 180.0f) * Mathf::Deg2Rad;
            const float cosT = 1.0f - Random01() * (1.0f - std::cos(maxAngle));
            const float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
            dir = {sinT * std::cos(phi), sinT * std::sin(phi), cosT};
            const float r = shapeRadius * std::sqrt(Random01());
            const float psi = Random01() * 2.0f * Mathf::PI;
            pos = {r * std::cos(psi), r * std::sin(psi), 0};
            break;
        }
        case ParticleShape::Sphere:
        case ParticleShape::Hemisphere: {
            const float z = shape == ParticleShape::Sphere ? Random01() * 2.0f - 1.0f : Random01();
            const float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
            dir = {s * std::cos(phi), s * std::sin(phi), z};
            pos = dir * (shapeRadius * std::cbrt(Random01()));
            break;
        }
    }
    Particle p;
    const float speed = startSpeed.Lerp(Random01());
    if (simulationSpace == SimulationSpace::World) {
        p.position = transform()->TransformPoint(pos);
        p.velocity = transform()->TransformDirection(dir) * speed;
    } else {
        p.position = pos;
        p.velocity = dir * speed;
    }
    p.lifetime = std::max(startLifetime.Lerp(Random01()), 1e-4f);
    p.size = startSize.Lerp(Random01());
    p.rotation = startRotation.Lerp(Random01());
    p.angularVelocity = angularVelocity.Lerp(Random01());
    p.color = startColor;
    particles_.push_back(p);
}

void ParticleSystem::EmitBurstsBetween(float from, float to) {
    for (const ParticleBurst& b : bursts) {
        if (b.time >= from && b.time < to) {
            for (int i = 0; i < b.count; ++i) EmitOne();
        }
    }
}

void ParticleSystem::Simulate(float dt) {
    dt *= simulationSpeed;
    if (dt <= 0) return;

    // Age and move what is alive.
    Vector3 gravity{0, -kGravity * gravityModifier * dt, 0};
    if (simulationSpace == SimulationSpace::Local && gravityModifier != 0) {
        gravity = transform()->InverseTransformDirection(gravity);
    }
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += gravity;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
        ++i;
    }

    // Then the newborn, at the emitter.
    if (emitting_) {
        const float cycle = std::max(duration, 1e-3f);
        float to = time_ + dt;
        if (to >= cycle) {
            EmitBurstsBetween(time_, cycle);
            if (looping) {
                to = std::fmod(to, cycle);
                EmitBurstsBetween(0, to);
            } else {
                emitting_ = false;
                to = cycle;
            }
        } else {
            EmitBurstsBetween(time_, to);
        }
        emitAccumulator_ += rateOverTime * dt;
        const int n = static_cast<int>(emitAccumulator_);
        emitAccumulator_ -= static_cast<float>(n);
        for (int i = 0; i < n; ++i) EmitOne();
        time_ = to;
    }

    if (playing_ && !emitting_ && particles_.empty()) {
        playing_ = false;
        stoppedNotice_ = true;
    }
    UpdateBounds();
}

bool ParticleSystem::TakeStoppedNotice() {
    const bool n = stoppedNotice_;
    stoppedNotice_ = false;
    return n;
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    return simulationSpace == SimulationSpace::World ? p.position
                                                     : transform()->TransformPoint(p.position);
}

Vector3 ParticleSystem::WorldVelocity(const Particle& p) const {
    return simulationSpace == SimulationSpace::World ? p.velocity
                                                     : transform()->TransformDirection(p.velocity);
}

float ParticleSystem::SizeAt(float t) const {
    const auto& k = sizeOverLifetime;
    if (k.empty()) return 1.0f;
    if (t <= k.front().time) return k.front().value;
    for (size_t i = 1; i < k.size(); ++i) {
        if (t <= k[i].time) {
            const float span = k[i].time - k[i - 1].time;
            const float f = span > 0 ? (t - k[i - 1].time) / span : 1.0f;
            return Mathf::LerpUnclamped(k[i - 1].value, k[i].value, f);
        }
    }
    return k.back().value;
}

Color ParticleSystem::ColorAt(float t) const {
    const auto& k = colorOverLifetime;
    if (k.empty()) return Color::white();
    if (t <= k.front().time) return k.front().color;
    for (size_t i = 1; i < k.size(); ++i) {
        if (t <= k[i].time) {
            const float span = k[i].time - k[i - 1].time;
            const float f = span > 0 ? (t - k[i - 1].time) / span : 1.0f;
            return Color::Lerp(k[i - 1].color, k[i].color, f);
        }
    }
    return k.back().color;
}

void ParticleSystem::UpdateBounds() {
    if (particles_.empty()) {
        bounds_ = Bounds(transform()->position(), {});
        return;
    }
    Vector3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    auto grow = [&](const Vector3& c, float r) {
        for (int i = 0; i < 3; ++i) {
            lo[i] = std::min(lo[i], c[i] - r);
            hi[i] = std::max(hi[i], c[i] + r);
        }
    };
    for (const Particle& p : particles_) {
        const Vector3 w = WorldPosition(p);
        const float r = p.size * SizeAt(p.age / p.lifetime) * 0.71f;  // half the quad's diagonal
        grow(w, r);
        if (trailsEnabled) grow(w - WorldVelocity(p) * trailLength, r);
    }
    bounds_ = Bounds::FromMinMax(lo, hi);
}

}  // namespace bh
