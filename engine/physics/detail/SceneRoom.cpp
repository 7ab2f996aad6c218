#include "engine/physics/detail/PhysicsScene.h"

#include <algorithm>
#include <new>

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include "engine/physics/detail/BulletAllocator.h"
#include "engine/physics/detail/ScenePoses.h"

// Spare entries and actors for reuse, and room made in advance for the declared counts.
namespace bh::phys {

std::unique_ptr<ColliderEntry> PhysicsScene::MakeEntry(bool sphere) const {
    auto e = std::make_unique<ColliderEntry>();
    e->sphere = sphere;
    if (sphere) {
        e->shape = std::make_unique<btSphereShape>(0.5f);
    } else {
        e->shape = std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f));
    }
    return e;
}

std::unique_ptr<ColliderEntry> PhysicsScene::TakeEntry(bool sphere) {
    auto& spares = spareEntries_[sphere ? 1 : 0];
    if (spares.empty()) return MakeEntry(sphere);
    std::unique_ptr<ColliderEntry> e = std::move(spares.back());
    spares.pop_back();
    return e;
}

namespace {

btRigidBody::btRigidBodyConstructionInfo BodyInfo(btCollisionShape* shape) {
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shape,
                                                  btVector3(0.1f, 0.1f, 0.1f));
    info.m_friction = kFriction;
    info.m_restitution = 0.0f;
    return info;
}

// Gravity is ours to apply per body (useGravity), never the world's.
void OwnGravity(btRigidBody& rb) {
    rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(btVector3(0, 0, 0));
}

}  // namespace

std::unique_ptr<Actor> PhysicsScene::MakeActor(bool body) const {
    auto a = std::make_unique<Actor>();
    if (body) {
        auto rigid = std::make_unique<btRigidBody>(BodyInfo(emptyShape_.get()));
        OwnGravity(*rigid);
        a->object = std::move(rigid);
    } else {
        a->object = std::make_unique<btCollisionObject>();
    }
    a->members.reserve(1);
    return a;
}

void PhysicsScene::ResetActor(Actor& a, bool body) const {
    std::vector<ColliderEntry*> members = std::move(a.members);
    members.clear();
    std::unique_ptr<btCollisionObject> object = std::move(a.object);
    a = Actor{};
    a.members = std::move(members);
    // The Bullet object is built anew in place: no velocity, force, flag or pose survives.
    if (body) {
        auto* rb = static_cast<btRigidBody*>(object.get());
        rb->~btRigidBody();
        ::new (rb) btRigidBody(BodyInfo(emptyShape_.get()));
        OwnGravity(*rb);
    } else {
        btCollisionObject* o = object.get();
        o->~btCollisionObject();
        ::new (o) btCollisionObject();
    }
    a.object = std::move(object);
}

std::unique_ptr<Actor> PhysicsScene::TakeActor(bool body) {
    auto& spares = body ? spareBodies_ : spareObjects_;
    if (spares.empty()) return MakeActor(body);
    std::unique_ptr<Actor> a = std::move(spares.back());
    spares.pop_back();
    return a;
}

void PhysicsScene::Reserve(size_t boxColliders, size_t sphereColliders, size_t bodies) {
    if (boxColliders <= roomBoxes_ && sphereColliders <= roomSpheres_ && bodies <= roomBodies_) {
        return;
    }
    roomBoxes_ = std::max(roomBoxes_, boxColliders);
    roomSpheres_ = std::max(roomSpheres_, sphereColliders);
    roomBodies_ = std::max(roomBodies_, bodies);
    MakeRoom();
}

void PhysicsScene::MakeRoom() {
    const size_t colliders = roomSpheres_ + roomBoxes_;

    // Spares, so that every collider and body could be live at once.
    size_t liveSpheres = 0;
    for (const auto& e : entries_.items()) liveSpheres += e && e->sphere ? 1 : 0;
    const size_t liveBoxes = entries_.live() - liveSpheres;
    const size_t liveBodies = writeOrder_.live();
    const size_t livePlain = actors_.live() - liveBodies;
    // A collider without a body of its own takes a plain actor; which colliders have one is
    // not known ahead, so the count assumes one body per collider where there are bodies.
    const size_t plain = colliders > roomBodies_ ? colliders - roomBodies_ : 0;
    auto stock = [](auto& spares, size_t want, size_t live, auto make) {
        spares.reserve(std::max(want, spares.size()));
        while (live + spares.size() < want) spares.push_back(make());
    };
    stock(spareEntries_[1], roomSpheres_, liveSpheres, [&] { return MakeEntry(true); });
    stock(spareEntries_[0], roomBoxes_, liveBoxes, [&] { return MakeEntry(false); });
    stock(spareBodies_, roomBodies_, liveBodies, [&] { return MakeActor(true); });
    stock(spareObjects_, plain, livePlain, [&] { return MakeActor(false); });
    spareObjects_.reserve(colliders);  // each plain actor carries one collider

    entries_.reserve(colliders);
    actors_.reserve(roomBodies_ + colliders);
    writeOrder_.reserve(roomBodies_);
    dynamicWrites_.reserve(roomBodies_);
    // The sync's lists: every collider may move, join or change owner in one frame.
    movedEntries_.reserve(colliders);
    pendingEntries_.reserve(colliders);
    movedActors_.reserve(roomBodies_);
    dirtyActors_.reserve(roomBodies_ + colliders);
    touched_.reserve(roomBodies_ + colliders);

    // Bullet's side: its object lists, and a broadphase proxy and two tree nodes for each
    // object still to join.
    const size_t objects = roomBodies_ + std::max(plain, livePlain);
    world_->Reserve(static_cast<int>(objects), static_cast<int>(roomBodies_));
    const size_t inWorld = static_cast<size_t>(world_->getNumCollisionObjects());
    const size_t joining = objects > inWorld ? objects - inWorld : 0;
    if (BulletAllocator::SameShelf(sizeof(btDbvtProxy), sizeof(btDbvtNode))) {
        BulletAllocator::Stock(sizeof(btDbvtNode), 3 * joining);
    } else {
        BulletAllocator::Stock(sizeof(btDbvtProxy), joining);
        BulletAllocator::Stock(sizeof(btDbvtNode), 2 * joining);
    }
    // The broadphase's traversal stacks grow (doubling from 128) the first time a tree gets
    // deeper than ever before, as when a crowd of balls joins at once: room for a tree of
    // every object now. Capacity only, so Bullet walks its trees exactly as before.
    int stack = 128;
    while (stack < static_cast<int>(objects) && stack < (1 << 16)) stack *= 2;
    for (btDbvt& set : broadphase_->m_sets) {
        if (set.m_stkStack.capacity() < stack) set.m_stkStack.reserve(stack);
    }
    for (int i = 0; i < broadphase_->m_rayTestStacks.size(); ++i) {
        auto& rays = broadphase_->m_rayTestStacks[i];
        if (rays.capacity() < stack) rays.reserve(stack);
    }
    // A new proxy and a box query walk the tree with a stack that starts in 64 places on the
    // machine stack and, in a deep tree, moves to the heap doubling: its first two sizes
    // wait on the shelves.
    for (std::size_t bytes = 128 * sizeof(void*); bytes <= BulletAllocator::kLargestShelved;
         bytes *= 2) {
        BulletAllocator::Stock(bytes, 8);
    }
    // What a step needs once they are all in: overlapping pairs and their manifolds (a crowd
    // of balls fired together pairs each with many others, as their bounds are stretched
    // along their motion; a pair costs about 32 bytes), the islands' union-find, and the
    // solver's rows for contact points and its bodies (every dynamic or kinematic body, and one
    // for all static objects; two points per body covers a resting pile).
    const int moving = static_cast<int>(roomBodies_);
    pairCache_->Reserve(16 * moving);
    dispatcher_->Reserve(16 * moving);
    world_->getSimulationIslandManager()->getUnionFind().allocate(static_cast<int>(objects));
    solver_->Reserve(moving + 1, 2 * moving);
}

PhysicsScene::Spares PhysicsScene::spares() const {
    return {spareEntries_[1].size(), spareEntries_[0].size(), spareBodies_.size(),
            spareObjects_.size()};
}

}  // namespace bh::phys
