#pragma once
#include "engine/physics/RigidbodyConstraints.h"
#include "engine/physics/WatchedField.h"
#include "engine/scene/Component.h"
#include "engine/scene/Quaternion.h"
#include "engine/scene/Vector3.h"

namespace bh {

class PhysicsWorld;
namespace phys {
struct Actor;
class PhysicsScene;
}  // namespace phys

// How AddForce and AddTorque read their vector. The values are the usual engines'.
enum class ForceMode : int32_t {
    Force = 0,           // newtons, spread over the next step (mass matters)
    Impulse = 1,         // newton-seconds, at once (mass matters)
    VelocityChange = 2,  // metres per second, at once (mass ignored)
    Acceleration = 5,    // metres per second squared over the next step (mass ignored)
};

// Discrete tests only where a body is at each step; the continuous modes also sweep a body that
// moves further than about half its size in one step, so fast balls do not pass through walls.
enum class CollisionDetectionMode : int32_t {
    Discrete = 0,
    Continuous = 1,
    ContinuousDynamic = 2,
    ContinuousSpeculative = 3,
};

// A body the physics world moves. Dynamic bodies are moved by gravity, forces and contacts and
// write their pose back into their transform after each step; kinematic ones follow their
// transform (or MovePosition/MoveRotation) and push dynamic bodies out of the way. Colliders on
// this object and on its descendants (down to the next Rigidbody) make up its shape.
//
// The settings below read and write like plain fields, so content and code set them alike; the
// physics world notices each write and picks the change up before its next step or query.
class Rigidbody final : public Component {
    BH_TYPE(Rigidbody, Component)
public:
    Watched<float> mass = 1.0f;
    // Linear and angular damping per second, as v *= 1 / (1 + dt * drag) each step.
    float drag = 0.0f;
    float angularDrag = 0.05f;
    Watched<bool> useGravity = true;
    Watched<bool> isKinematic = false;
    Watched<RigidbodyConstraints> constraints = RigidbodyConstraints::None;
    Watched<CollisionDetectionMode> collisionDetectionMode = CollisionDetectionMode::Discrete;

    // World-space linear velocity (m/s) and angular velocity (rad/s). Setting them wakes the
    // body; axes frozen by `constraints` stay at zero. Kinematic bodies report the velocity of
    // their last move and ignore what is set.
    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& w);

    // The body's pose is its object's world pose (written back after every step).
    Vector3 position() const;
    Quaternion rotation() const;

    // The body goes to this world pose in the next physics step. A kinematic body sweeps there,
    // pushing dynamic bodies in its way, and the move wins over where its parent would carry
    // it; a dynamic body is placed there and keeps its velocity.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    // Ignored by kinematic bodies and by bodies that are not in a physics world.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    // A push away from `explosionPosition` through the body's centre, of `explosionForce`
    // falling off linearly to zero at `explosionRadius` (no effect beyond it; a radius of 0
    // or less means no falloff), given with `mode` (Force by default, like the usual
    // engines, so it acts over one step). A body exactly at the centre is pushed up.
    void AddExplosionForce(float explosionForce, const Vector3& explosionPosition,
                           float explosionRadius, ForceMode mode = ForceMode::Force);

    void OnEnable() override;
    void OnDisable() override;
    ~Rigidbody() override;

private:
    friend class PhysicsWorld;
    friend class phys::PhysicsScene;
    PhysicsWorld* world_ = nullptr;
    phys::Actor* actor_ = nullptr;
    // Kept while the body is out of every physics world, so it resumes where it left off.
    Vector3 idleVelocity_{};
    Vector3 idleAngularVelocity_{};
};

}  // namespace bh
