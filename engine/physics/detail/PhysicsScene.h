#pragma once
// Everything the physics world keeps in Bullet: the dynamics world, one actor per collision
// object, one entry per live collider, and the bookkeeping that keeps them in step with the
// scene (joins and leaves, fields changed on the components, transforms written by code).
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/physics/detail/Actor.h"
#include "engine/physics/detail/CollisionFilter.h"
#include "engine/physics/detail/ContactTracker.h"
#include "engine/physics/detail/DynamicsWorld.h"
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
    const ContactTracker& tracker() const { return tracker_; }
    const std::vector<std::unique_ptr<Actor>>& actors() const { return actors_; }

private:
    Actor* NewActor(ActorKind kind, Transform* transform, Rigidbody* body);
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
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<DynamicsWorld> world_;
    std::unique_ptr<btEmptyShape> emptyShape_;
    CollisionFilter filter_;
    ContactTracker tracker_;
    btVector3 gravity_{0, -9.81f, 0};

    std::vector<std::unique_ptr<ColliderEntry>> entries_;  // in joining order
    std::vector<std::unique_ptr<Actor>> actors_;
    std::vector<Actor*> writeOrder_;  // bodies, parents before children
    bool orderDirty_ = false;
    bool ownersStale_ = false;  // a body joined: every collider looks for its owner again
    bool anyPending_ = false;
    bool anyDirty_ = false;
    bool aabbsStale_ = false;
    uint32_t nextJoinId_ = 1;
    uint32_t nextSerial_ = 1;
};

}  // namespace bh::phys
