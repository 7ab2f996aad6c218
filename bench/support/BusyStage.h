#pragma once
// The busy stage of the physics benchmarks, through the engine's physics: a group of
// kinematic cubes under one moving parent, 100 dynamic crates at rest, 150 balls rolling down
// a lane that crosses 300 trigger volumes, all on one ground box. RawBusyStage.h builds the
// same bodies in Bullet directly.
#include <cmath>
#include <cstddef>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/World.h"

namespace bh {

class Collider;
struct Collision;
class GameObject;

// Counts what a ball is told, so the callbacks do some work of their own.
class BenchBall : public Behaviour {
    BH_TYPE(BenchBall, Behaviour)
public:
    static inline std::size_t events = 0;
    void OnTriggerEnter(Collider&) override { ++events; }
    void OnCollisionEnter(const Collision& c) override;
};

}  // namespace bh

namespace benchsupport {

// The layout both sides share.
namespace busy {
inline constexpr float kDt = 0.02f;
inline constexpr float kSpeed = 5.0f;
inline constexpr int kSensors = 300;
inline constexpr int kGroupColumns = 10;
inline constexpr float kGroupPitch = 1.2f;
inline constexpr int kCrateSide = 10;
inline constexpr int kBallColumns = 10, kBallRows = 15;
// The group's parent at step `step`: it drives forward and sways, as steering would move it.
inline float GroupX(int step) {
    return -55.0f + 2.0f * std::sin(static_cast<float>(step) * kDt);
}
inline float GroupZ(int step) {
    return kSpeed * static_cast<float>(step) * kDt;
}
}  // namespace busy

class BusyStage {
public:
    explicit BusyStage(int groupCubes = 200);
    void Step();
    bh::PhysicsWorld& physics() { return *physics_; }

private:
    bh::World world_;
    bh::PhysicsWorld* physics_ = nullptr;
    bh::GameObject* group_ = nullptr;
    int step_ = 0;
};

}  // namespace benchsupport
