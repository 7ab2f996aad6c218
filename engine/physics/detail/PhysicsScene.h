#pragma once
// Everything the physics world keeps in Bullet: the dynamics world, one actor per collision
// object, one entry per live collider, and the bookkeeping that keeps them in step with the
// scene. Components push what happens to them (joins, leaves, moves through their transform's
// watchers, field writes through the watched fields' tally) and a sync drains those lists, so
// it costs what changed, not what exists. Its code is split by what it does: membership here
// (PhysicsScene.cpp), room in advance (SceneRoom.cpp), building Bullet objects
// (SceneBuild.cpp), the sync (SceneSync.cpp), and the step with its write-back
// (SceneStep.cpp).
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
#include "engine/physics/detail/SlotList.h"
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
    // Between steps only what was pushed is looked at; a step, or a field written since the
    // last sync, looks at every actor as well (layers, body settings), in joining order.
    void Sync(bool stepping, float dt = 0.0f);
    // Sync, one Bullet step of exactly dt, dynamic poses written back, contacts collected.
    void Step(float dt);
    // Sync and bring the broadphase bounds up to date, ready for a query.
    void PrepareQuery();

    btVector3 gravity() const { return gravity_; }
    void SetGravity(const btVector3& g) {
        gravity_ = g;
        settingsChanged_ = true;  // every body's gravity is looked at again
    }
    void SetLayerIgnored(int layerA, int layerB, bool ignore);
    bool LayerIgnored(int layerA, int layerB) const { return filter_.Ignored(layerA, layerB); }

    // The world pose of a collider's shape as Bullet holds it.
    ShapePose PoseOf(const ColliderEntry& entry) const;

    btDbvtBroadphase& broadphase() { return *broadphase_; }
    PairCache& pairCache() { return *pairCache_; }
    DynamicsWorld& world() { return *world_; }
    const ContactTracker& tracker() const { return tracker_; }
    // Every actor in joining order; places left empty by leaves until the next sync.
    const std::vector<std::unique_ptr<Actor>>& actors() const { return actors_.items(); }

    // Room for this many box colliders, sphere colliders and bodies to be in the world at once
    // (those already in count): spare entries and actors, list capacities, Bullet's arrays and
    // blocks, so that joins up to that many allocate nothing. Room only grows; joins beyond it
    // still work and allocate.
    void Reserve(size_t boxColliders, size_t sphereColliders, size_t bodies);

    // Resting: a dynamic body locked on every axis (it can neither move nor turn), at rest
    // and at the same pose for kRestSteps steps, rests: until a field, a move or a write to
    // its transform reaches it, its pose is not written back, the sync passes it by, and the
    // contact test of a pair of it and another unchanged object (a resting body, a static
    // collider not placed since) is left out, as it would find what it found before. Bullet's
    // own sleeping is not used: it would change which contacts the solver sees and in what
    // order. On by default; off tests every pair every step, for comparing the two.
    void SetResting(bool on);
    bool resting() const { return restingOn_; }
    size_t restingCount() const { return resting_; }
    // Ends a body's rest (a velocity, force or move is about to reach it).
    void Unrest(Actor& a);
    static constexpr uint16_t kRestSteps = 3;  // the pose seen, then unchanged twice

    // Told by the watchers: a collider's or a body's transform changed.
    void EntryMoved(ColliderEntry& e, uint8_t what);
    void ActorMoved(Actor& a, uint8_t what);
    // What waits for reuse, for tests and benchmarks.
    struct Spares {
        size_t sphereEntries = 0, boxEntries = 0, bodies = 0, objects = 0;
    };
    Spares spares() const;
    // Things waiting for the next sync, for tests.
    size_t queuedMoves() const { return movedEntries_.size() + movedActors_.size(); }

private:
    void MakeRoom();
    void MarkPending(ColliderEntry& e);
    void QueueOwnerCheck(ColliderEntry& e);
    void MarkDirty(Actor& a);
    void MarkSubtreePending(const Transform* t);
    void Unqueue(ColliderEntry& e);
    void Unqueue(Actor& a);
    void CheckEntry(ColliderEntry& e);
    void Touch(Actor* a);
    void ClearMoves();
    void CloseGaps();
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
    bool LeavesNext(const Actor& body) const;
    void DropShape(Actor& body);
    void BuildBodyShape(Actor& a);
    void ApplyMass(Actor& a);
    void ApplyConstraints(Actor& a);
    void ApplyDetection(Actor& a);
    bool ApplyBodySettings(Actor& a);
    bool RefreshEntry(ColliderEntry& e, bool transformChanged);
    void ApplyEntryShape(ColliderEntry& e);
    void SyncActor(Actor& a, bool stepping, float dt, bool fieldsWritten, bool layersWritten);
    bool StepQuietly(Actor& a);
    void PlaceFromTransform(Actor& a);
    void UpdateCompoundChildren(Actor& a);
    void PlaceBody(Actor& a, const btTransform& pose, bool teleport);
    void WriteBack();
    void Rest();
    bool UnrestNeeded(const Actor& a, bool fieldsWritten) const;
    // A pair Bullet's step leaves untested: a resting body and another resting one, or a
    // static collider or loose trigger not placed since the body came to rest.
    static bool StillPair(const Actor& a, const Actor& b);
    static bool Unchanged(void* scene, const btCollisionObject* a, const btCollisionObject* b);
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

    // In joining order. A leave empties its place; the next sync closes the gaps.
    SlotList<ColliderEntry, std::unique_ptr<ColliderEntry>, &ColliderEntry::listSlot> entries_;
    SlotList<Actor, std::unique_ptr<Actor>, &Actor::listSlot> actors_;
    // Bodies, parents before children; gaps closed before it is read.
    SlotList<Actor, Actor*, &Actor::writeSlot> writeOrder_;
    // The dynamic ones of writeOrder_, in its order, remade when it or a body's kind changed:
    // kinematic bodies write back only after a move of the step, which the step tells.
    std::vector<Actor*> dynamicWrites_;
    bool writeListStale_ = true;
    bool movesToWrite_ = false;  // a body may have a move of a step still to write back
    // Left the world, kept for the next to join: entries by shape (box, sphere), actors with a
    // btRigidBody and actors with a plain btCollisionObject.
    std::vector<std::unique_ptr<ColliderEntry>> spareEntries_[2];
    std::vector<std::unique_ptr<Actor>> spareBodies_, spareObjects_;
    // The component counts room was last made for.
    size_t roomSpheres_ = 0, roomBoxes_ = 0, roomBodies_ = 0;
    bool orderDirty_ = false;
    // What the next sync looks at. Entries and actors know their slot (or kNoSlot), so leaving
    // empties it in O(1); empty slots are skipped.
    std::vector<ColliderEntry*> movedEntries_;    // transform changed
    std::vector<Actor*> movedActors_;             // a body's own transform changed
    std::vector<ColliderEntry*> pendingEntries_;  // owner or kind to look at, joining order
    std::vector<Actor*> dirtyActors_;             // to rebuild, in joining order
    std::vector<Actor*> riders_;   // triggers that move with a body, in joining order
    std::vector<Actor*> touched_;  // scratch: the actors a sync between steps looks at
    Transform* quiet_ = nullptr;   // written back by the step: its own watchers need not hear
    uint64_t seenFieldWrites_ = ~uint64_t{0};
    uint64_t seenLayerWrites_ = ~uint64_t{0};
    bool settingsChanged_ = false;
    bool aabbsStale_ = false;
    // Resting.
    bool restingOn_ = true;
    size_t resting_ = 0;
    uint32_t steps_ = 0;  // steps taken
    uint32_t nextJoinId_ = 1;
    uint32_t nextSerial_ = 1;
};

}  // namespace bh::phys
