#pragma once
// The physics system of the world: owns the Bullet world, steps it once per fixed step and
// calls OnTriggerEnter / OnCollisionEnter on the behaviours involved. Reached through
// World::Get().GetOrAddSystem<PhysicsWorld>(); colliders and bodies join it by themselves.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/scene/EngineSystem.h"

namespace bh {

class Collider;
class Rigidbody;
struct Collision;
namespace phys {
class PhysicsScene;
class SceneQueries;
struct PairEvent;
}  // namespace phys

class PhysicsWorld final : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The physics world of the current World, created on first use; nullptr without a World.
    static PhysicsWorld* Current();

    // One step of exactly `dt`: transforms in, Bullet step, poses back, then this step's new
    // trigger entries and contacts to the behaviours on both sides.
    void FixedStep(float dt) override;

    Vector3 gravity() const;
    void SetGravity(const Vector3& g);

    // The layer collision matrix: colliders on two ignored layers pass through each other and
    // report nothing. Symmetric; every pair collides at first.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool value) { queriesHitTriggers_ = value; }

    // Colliders and bodies that joined, left or changed, and transforms written directly, are
    // taken into the Bullet world. The step and every query call this first.
    void SyncTransforms();

    // See Physics::Reserve.
    void Reserve(size_t boxColliders, size_t sphereColliders, size_t bodies);

    // Resting bodies (docs/physics.md): a body locked on every axis that has come to rest
    // costs almost nothing until something reaches it; the world goes on exactly as if it were
    // stepped. On by default; off steps every body fully, for comparing the two.
    void SetResting(bool on);
    bool resting() const;

    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit,
                 float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers);
    // Stores up to results.size() colliders, in the order they joined; answers how many.
    int OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                   uint32_t layerMask, QueryTriggerInteraction triggers,
                   std::span<Collider*> results);
    // Appends every collider found to `out`.
    void OverlapBox(const Vector3& center, const Vector3& halfExtents,
                    const Quaternion& orientation, uint32_t layerMask,
                    QueryTriggerInteraction triggers, std::vector<Collider*>& out);

    // What the world holds, for tests and the developer overlay.
    struct Counts {
        int bodies = 0;
        int staticColliders = 0;
        int triggers = 0;
        int contactPairs = 0;  // touching pairs after the last step
        int resting = 0;       // bodies resting after the last step
    };
    Counts counts() const;
    // Bullet's overlapping pairs in the order it keeps them, then (after a 0) its contact
    // manifolds in the order the solver meets them, each as the two sides' joining numbers
    // (earlier << 32 | later). For tests comparing runs that must match inside Bullet too.
    std::vector<uint64_t> BulletOrder() const;

private:
    friend class Collider;
    friend class Rigidbody;
    void Dispatch(const phys::PairEvent& event);
    void DispatchSide(const phys::PairEvent& event, int side);
    bool HitsTriggers(QueryTriggerInteraction triggers) const;

    std::unique_ptr<phys::PhysicsScene> scene_;
    std::unique_ptr<phys::SceneQueries> queries_;
    bool queriesHitTriggers_ = true;
    bool stepping_ = false;
};

}  // namespace bh
