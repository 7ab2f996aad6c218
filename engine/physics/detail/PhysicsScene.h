#pragma once
// Everything the physics world keeps in Bullet: the dynamics world, one actor per collision
// object, one entry per live collider, and the bookkeeping that keeps them in step with the
// scene (joins and leaves, fields changed on the components, transforms written by code).
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/physics/detail/Actor.h"
#include "engine/physics/detail/CollisionDispatcher.h"
#include "engine/physics/detail/CollisionFilter.h"
#include "engine/physics/detail/ConstraintSolver.h"
#include "engine/physics/detail/ContactTracker.h"
#include "engine/physics/detail/DynamicsWorld.h"
#include "engine/physics/detail/PairCache.h"
#include "engine/physics/detail/ShapeMath.h"
#include "engine/physics/detail/SphereBoxAlgorithm.h"

namespace bh {
class Collider;
class Rigidbody;
class Transform;
}  // namespace bh

namespace bh::phys {

class PhysicsScene {
public:
    PhysicsScene();
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    void AddCollider(Collider* collider);
    void RemoveCollider(Collider* collider);
    void AddBody(Rigidbody* body);
    void RemoveBody(Rigidbody* body);

    // Takes in joins, leaves, changed component fields and transforms written since the last
    // call. `stepping` also applies the pending kinematic moves and the drag of the step.
    void Sync(bool stepping, float dt = 0.0f);
    // Sync, one Bullet step of exactly dt, dynamic poses written back, contacts collected.
    void Step(float dt);
    // Sync and bring the broadphase bounds up to date, ready for a query.
    void PrepareQuery();

    btVector3 gravity() const { return gravity_; }
    void SetGravity(const btVector3& g) { gravity_ = g; }
    void SetLayerIgnored(int layerA, int layerB, bool ignore);
    bool LayerIgnored(int layerA, int layerB) const { return filter_.Ignored(layerA, layerB); }

    // The world pose of a collider's shape as Bullet holds it.
    ShapePose PoseOf(const ColliderEntry& entry) const;

    btDbvtBroadphase& broadphase() { return *broadphase_; }
    PairCache& pairCache() { return *pairCache_; }
    DynamicsWorld& world() { return *world_; }
    const ContactTracker& tracker() const { return tracker_; }
    const std::vector<std::unique_ptr<Actor>>& actors() const { return actors_; }

    // Makes room, if more colliders or bodies exist than at the last look, for all of them to
    // be live at once: spare entries and actors, list capacities, Bullet's arrays and blocks.
    // Sync calls it first; cheap when nothing was made since.
    void MakeRoom();
    // What waits for reuse, for tests and benchmarks.
    struct Spares {
        size_t sphereEntries = 0, boxEntries = 0, bodies = 0, objects = 0;
    };
    Spares spares() const;

private:
    Actor* NewActor(ActorKind kind, Transform* transform, Rigidbody* body);
    std::unique_ptr<ColliderEntry> TakeEntry(bool sphere);
    std::unique_ptr<Actor> TakeActor(bool body);
    std::unique_ptr<ColliderEntry> MakeEntry(bool sphere) const;
    std::unique_ptr<Actor> MakeActor(bool body) const;
    void ResetActor(Actor& a, bool body) const;
    void DestroyActor(Actor* actor);
    void AddToWorld(Actor& a);
    void RemoveFromWorld(Actor& a);
    void Flush();
    void Assign(ColliderEntry& e);
    void Leave(ColliderEntry& e);
    Rigidbody* FindOwner(const Collider* collider) const;
    void Rebuild(Actor& a);
    void BuildBodyShape(Actor& a);
    void ApplyMass(Actor& a);
    void ApplyConstraints(Actor& a);
    void ApplyDetection(Actor& a);
    bool ApplyBodySettings(Actor& a);
    bool RefreshEntry(ColliderEntry& e, bool transformChanged);
    void ApplyEntryShape(ColliderEntry& e);
    void SyncActor(Actor& a, bool stepping, float dt);
    void UpdateCompoundChildren(Actor& a);
    void PlaceBody(Actor& a, const btTransform& pose, bool teleport);
    void WriteBack();
    int DepthOf(const Transform* t) const;

    SphereBoxAlgorithm::CreateFunc sphereBox_, boxSphere_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<CollisionDispatcher> dispatcher_;
    std::unique_ptr<PairCache> pairCache_;  // before the broadphase, which uses it
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<ConstraintSolver> solver_;
    std::unique_ptr<DynamicsWorld> world_;
    std::unique_ptr<btEmptyShape> emptyShape_;
    CollisionFilter filter_;
    ContactTracker tracker_;
    btVector3 gravity_{0, -9.81f, 0};

    std::vector<std::unique_ptr<ColliderEntry>> entries_;  // in joining order
    std::vector<std::unique_ptr<Actor>> actors_;
    std::vector<Actor*> writeOrder_;  // bodies, parents before children
    // Left the world, kept for the next to join: entries by shape (box, sphere), actors with a
    // btRigidBody and actors with a plain btCollisionObject.
    std::vector<std::unique_ptr<ColliderEntry>> spareEntries_[2];
    std::vector<std::unique_ptr<Actor>> spareBodies_, spareObjects_;
    // The component counts room was last made for.
    size_t roomSpheres_ = 0, roomBoxes_ = 0, roomBodies_ = 0;
    bool orderDirty_ = false;
    bool ownersStale_ = false;  // a body joined: every collider looks for its owner again
    bool anyPending_ = false;
    bool anyDirty_ = false;
    bool aabbsStale_ = false;
    uint32_t nextJoinId_ = 1;
    uint32_t nextSerial_ = 1;
};

}  // namespace bh::phys
