#include "engine/physics/detail/PhysicsScene.h"

#include <algorithm>
#include <cmath>
#include <new>

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include "engine/physics/detail/BulletAllocator.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/LiveCount.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace bh::phys {
namespace {

constexpr float kMinExtent = 1e-4f;
constexpr float kMinMass = 1e-4f;
constexpr float kBoxMargin = 0.04f;
constexpr float kFriction = 0.6f;

Vector3 DimsOf(const Collider* c) {
    if (c->shape() == Collider::Shape::Sphere) {
        return {static_cast<const SphereCollider*>(c)->radius, 0, 0};
    }
    return static_cast<const BoxCollider*>(c)->size;
}

btTransform PoseOfTransform(const Transform* t) {
    return ToBt(t->position(), t->rotation());
}

// Where a collider's shape is in the world, from its transform and centre.
btTransform ShapeWorldPose(const ColliderEntry& e) {
    const Transform* t = e.collider->transform();
    const Quaternion q = t->rotation();
    return ToBt(t->position() + q * Vector3::Scale(e.center, e.scale), q);
}

}  // namespace

PhysicsScene::PhysicsScene() {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<CollisionDispatcher>(config_.get());
    boxSphere_.m_swapped = true;
    dispatcher_->registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE,
                                             &sphereBox_);
    dispatcher_->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE,
                                             &boxSphere_);
    pairCache_ = std::make_unique<PairCache>();
    broadphase_ = std::make_unique<btDbvtBroadphase>(pairCache_.get());
    // Moving bounds are stretched along their motion by their own half size, so a body
    // re-enters the tree (and is paired again) every few steps rather than every step.
    broadphase_->setVelocityPrediction(1.0f);
    solver_ = std::make_unique<ConstraintSolver>();
    world_ = std::make_unique<DynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                             config_.get());
    world_->setGravity(gravity_);
    // Static colliders sleep in Bullet and are re-bounded only when they move.
    world_->setForceUpdateAllAabbs(false);
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(&filter_);
    emptyShape_ = std::make_unique<btEmptyShape>();
}

PhysicsScene::~PhysicsScene() {
    for (auto& e : entries_) {
        e->collider->entry_ = nullptr;
        e->collider->world_ = nullptr;
    }
    for (auto& a : actors_) {
        if (a->kind == ActorKind::Body) {
            a->body->actor_ = nullptr;
            a->body->world_ = nullptr;
        }
        RemoveFromWorld(*a);
    }
}

// ---- membership ------------------------------------------------------------------------

void PhysicsScene::AddCollider(Collider* c) {
    std::unique_ptr<ColliderEntry> e = TakeEntry(c->shape() == Collider::Shape::Sphere);
    e->collider = c;
    // Fresh on every join, also for a reused entry: contacts and events of its last life
    // carry the old id and never match it.
    e->joinId = nextJoinId_++;
    e->trigger = c->isTrigger;
    e->center = c->center;
    e->dims = DimsOf(c);
    e->scale = c->transform()->lossyScale();
    ApplyEntryShape(*e);
    c->entry_ = e.get();
    entries_.push_back(std::move(e));
    anyPending_ = true;
}

void PhysicsScene::RemoveCollider(Collider* c) {
    ColliderEntry* e = c->entry_;
    if (!e) return;
    // Bullet must let go of the shape before the entry that owns it goes. (A static or
    // trigger actor goes with its only collider.)
    Actor* body = e->actor && e->actor->kind == ActorKind::Body ? e->actor : nullptr;
    Leave(*e);
    if (body) Rebuild(*body);
    c->entry_ = nullptr;
    auto it =
        std::find_if(entries_.begin(), entries_.end(), [e](const auto& p) { return p.get() == e; });
    if (it == entries_.end()) return;
    // Back to a fresh state with its Bullet shape built anew in place, then kept for reuse.
    std::unique_ptr<ColliderEntry> spare = std::move(*it);
    entries_.erase(it);
    const bool sphere = spare->sphere;
    std::unique_ptr<btConvexInternalShape> shape = std::move(spare->shape);
    *spare = ColliderEntry{};
    spare->sphere = sphere;
    if (sphere) {
        auto* s = static_cast<btSphereShape*>(shape.get());
        s->~btSphereShape();
        ::new (s) btSphereShape(0.5f);
    } else {
        auto* b = static_cast<btBoxShape*>(shape.get());
        b->~btBoxShape();
        ::new (b) btBoxShape(btVector3(0.5f, 0.5f, 0.5f));
    }
    spare->shape = std::move(shape);
    spareEntries_[sphere ? 1 : 0].push_back(std::move(spare));
}

void PhysicsScene::AddBody(Rigidbody* rb) {
    Actor* a = NewActor(ActorKind::Body, rb->transform(), rb);
    rb->actor_ = a;
    btRigidBody* body = a->rigid();
    body->setLinearVelocity(ToBt(rb->idleVelocity_));
    body->setAngularVelocity(ToBt(rb->idleAngularVelocity_));
    // Colliders on this object and below may belong to it now.
    ownersStale_ = true;
}

void PhysicsScene::RemoveBody(Rigidbody* rb) {
    Actor* a = rb->actor_;
    if (!a) return;
    const btRigidBody* body = a->rigid();
    rb->idleVelocity_ = FromBt(body->getLinearVelocity());
    rb->idleAngularVelocity_ = FromBt(body->getAngularVelocity());
    for (ColliderEntry* m : a->members) {
        m->actor = nullptr;
        m->owner = nullptr;
        m->childIndex = -1;
        m->pending = true;
    }
    a->members.clear();
    // Triggers that moved with the body stay where they are until their next look.
    for (auto& other : actors_) {
        if (other->kind != ActorKind::Trigger || other->body != rb) continue;
        other->body = nullptr;
        other->members[0]->owner = nullptr;
        other->members[0]->pending = true;
        if (other->inWorld) {
            RemoveFromWorld(*other);
            AddToWorld(*other);
        }
    }
    anyPending_ = true;
    DestroyActor(a);
    rb->actor_ = nullptr;
}

Actor* PhysicsScene::NewActor(ActorKind kind, Transform* transform, Rigidbody* body) {
    std::unique_ptr<Actor> a = TakeActor(kind == ActorKind::Body);
    a->kind = kind;
    a->transform = transform;
    a->body = body;
    a->serial = nextSerial_++;
    a->layer = transform->gameObject()->layer();
    if (kind == ActorKind::Body) {
        writeOrder_.push_back(a.get());
        orderDirty_ = true;
    } else {
        a->object->setFriction(kFriction);
        if (kind == ActorKind::Trigger) {
            a->object->setCollisionFlags(a->object->getCollisionFlags() |
                                         btCollisionObject::CF_NO_CONTACT_RESPONSE);
        }
    }
    a->object->setUserPointer(a.get());
    Actor* raw = a.get();
    actors_.push_back(std::move(a));
    anyDirty_ = true;
    return raw;
}

void PhysicsScene::DestroyActor(Actor* a) {
    RemoveFromWorld(*a);
    auto w = std::find(writeOrder_.begin(), writeOrder_.end(), a);
    if (w != writeOrder_.end()) writeOrder_.erase(w);
    auto it =
        std::find_if(actors_.begin(), actors_.end(), [a](const auto& p) { return p.get() == a; });
    if (it == actors_.end()) return;
    std::unique_ptr<Actor> spare = std::move(*it);
    actors_.erase(it);
    const bool body = spare->kind == ActorKind::Body;
    ResetActor(*spare, body);
    (body ? spareBodies_ : spareObjects_).push_back(std::move(spare));
}

// ---- reuse and room in advance ------------------------------------------------------------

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

void PhysicsScene::MakeRoom() {
    const size_t spheres = LiveCounts::Of(Counted::SphereCollider);
    const size_t boxes = LiveCounts::Of(Counted::BoxCollider);
    const size_t bodies = LiveCounts::Of(Counted::Rigidbody);
    if (spheres <= roomSpheres_ && boxes <= roomBoxes_ && bodies <= roomBodies_) return;
    roomSpheres_ = std::max(roomSpheres_, spheres);
    roomBoxes_ = std::max(roomBoxes_, boxes);
    roomBodies_ = std::max(roomBodies_, bodies);
    const size_t colliders = roomSpheres_ + roomBoxes_;

    // Spares, so that every collider and body could be live at once.
    size_t liveSpheres = 0;
    for (const auto& e : entries_) liveSpheres += e->sphere ? 1 : 0;
    const size_t liveBoxes = entries_.size() - liveSpheres;
    const size_t liveBodies = writeOrder_.size();
    const size_t livePlain = actors_.size() - liveBodies;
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

void PhysicsScene::AddToWorld(Actor& a) {
    if (a.inWorld) return;
    a.layer = a.transform->gameObject()->layer();
    // Every proxy passes Bullet's own group test; CollisionFilter decides.
    if (btRigidBody* rb = a.rigid()) {
        world_->addRigidBody(rb, -1, -1);
        rb->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        world_->addCollisionObject(a.object.get(), -1, -1);
        a.object->forceActivationState(a.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    }
    a.inWorld = true;
}

void PhysicsScene::RemoveFromWorld(Actor& a) {
    if (!a.inWorld) return;
    world_->removeCollisionObject(a.object.get());
    a.inWorld = false;
}

Rigidbody* PhysicsScene::FindOwner(const Collider* c) const {
    for (const Transform* t = c->transform(); t; t = t->parent()) {
        for (const auto& comp : t->gameObject()->components()) {
            if (&comp->GetType() != &Rigidbody::StaticType()) continue;
            auto* rb = static_cast<Rigidbody*>(comp.get());
            if (rb->actor_) return rb;
        }
    }
    return nullptr;
}

void PhysicsScene::Leave(ColliderEntry& e) {
    Actor* a = e.actor;
    if (!a) return;
    e.actor = nullptr;
    e.childIndex = -1;
    if (a->kind == ActorKind::Body) {
        a->members.erase(std::find(a->members.begin(), a->members.end(), &e));
        a->dirty = true;
        anyDirty_ = true;
    } else {
        DestroyActor(a);
    }
}

void PhysicsScene::Assign(ColliderEntry& e) {
    e.pending = false;
    Collider* c = e.collider;
    Rigidbody* owner = FindOwner(c);
    const bool trigger = c->isTrigger;
    const ActorKind want =
        trigger ? ActorKind::Trigger : (owner ? ActorKind::Body : ActorKind::Static);
    if (e.actor && e.actor->kind == want && e.trigger == trigger && e.owner == owner &&
        (want != ActorKind::Body || e.actor == owner->actor_)) {
        return;
    }
    Leave(e);
    e.trigger = trigger;
    e.owner = owner;
    if (want == ActorKind::Body) {
        Actor* a = owner->actor_;
        a->members.push_back(&e);
        a->dirty = true;
        e.actor = a;
    } else {
        Actor* a = NewActor(want, c->transform(), want == ActorKind::Trigger ? owner : nullptr);
        a->members.push_back(&e);
        e.actor = a;
    }
    anyDirty_ = true;
}

void PhysicsScene::Flush() {
    if (ownersStale_) {
        for (auto& e : entries_) e->pending = true;
        anyPending_ = true;
        ownersStale_ = false;
    }
    if (anyPending_) {
        anyPending_ = false;
        for (size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i]->pending) Assign(*entries_[i]);
        }
    }
    if (anyDirty_) {
        anyDirty_ = false;
        for (size_t i = 0; i < actors_.size(); ++i) {
            if (actors_[i]->dirty) Rebuild(*actors_[i]);
        }
    }
    if (orderDirty_) {
        std::sort(writeOrder_.begin(), writeOrder_.end(), [](const Actor* x, const Actor* y) {
            return x->depth != y->depth ? x->depth < y->depth : x->serial < y->serial;
        });
        orderDirty_ = false;
    }
}

int PhysicsScene::DepthOf(const Transform* t) const {
    int depth = 0;
    for (const Transform* p = t->parent(); p; p = p->parent()) ++depth;
    return depth;
}

// ---- building Bullet objects ------------------------------------------------------------

void PhysicsScene::Rebuild(Actor& a) {
    a.dirty = false;
    a.shapeChanged = false;
    RemoveFromWorld(a);
    const int depth = DepthOf(a.transform);
    if (depth != a.depth) orderDirty_ = true;
    a.depth = depth;
    if (a.kind == ActorKind::Body) {
        Rigidbody& rb = *a.body;
        BuildBodyShape(a);
        a.kinematic = rb.isKinematic;
        a.mass = rb.mass;
        a.useGravity = rb.useGravity;
        a.gravityApplied = (a.useGravity && !a.kinematic) ? gravity_ : btVector3(0, 0, 0);
        ApplyMass(a);
        ApplyConstraints(a);
        ApplyDetection(a);
        PlaceBody(a, PoseOfTransform(a.transform), true);
    } else {
        ColliderEntry& e = *a.members[0];
        e.childIndex = -1;
        a.object->setCollisionShape(e.shape.get());
        const btTransform pose = ShapeWorldPose(e);
        a.object->setWorldTransform(pose);
        a.object->setInterpolationWorldTransform(pose);
    }
    AddToWorld(a);
}

void PhysicsScene::BuildBodyShape(Actor& a) {
    btRigidBody* rb = a.rigid();
    std::unique_ptr<btCompoundShape> old = std::move(a.compound);
    const GameObject* self = a.transform->gameObject();
    if (a.members.empty()) {
        rb->setCollisionShape(emptyShape_.get());
        return;
    }
    ColliderEntry* only = a.members[0];
    if (a.members.size() == 1 && only->collider->gameObject() == self &&
        only->center == Vector3{}) {
        // The common case, a cube or a ball with its own body: no compound needed.
        only->childIndex = -1;
        rb->setCollisionShape(only->shape.get());
        return;
    }
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(a.members.size()));
    const btTransform inverse = PoseOfTransform(a.transform).inverse();
    for (size_t i = 0; i < a.members.size(); ++i) {
        a.members[i]->childIndex = static_cast<int>(i);
        compound->addChildShape(inverse * ShapeWorldPose(*a.members[i]), a.members[i]->shape.get());
    }
    rb->setCollisionShape(compound.get());
    a.compound = std::move(compound);
}

void PhysicsScene::UpdateCompoundChildren(Actor& a) {
    const btTransform inverse = PoseOfTransform(a.transform).inverse();
    for (size_t i = 0; i < a.members.size(); ++i) {
        a.compound->updateChildTransform(static_cast<int>(i),
                                         inverse * ShapeWorldPose(*a.members[i]), false);
    }
    a.compound->recalculateLocalAabb();
}

void PhysicsScene::ApplyMass(Actor& a) {
    btRigidBody* rb = a.rigid();
    const int flags = rb->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT |
                                                  btCollisionObject::CF_KINEMATIC_OBJECT);
    if (a.kinematic) {
        rb->setMassProps(0.0f, btVector3(0, 0, 0));
        rb->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        const float m = std::max(a.mass, kMinMass);
        btVector3 inertia(0, 0, 0);
        const btCollisionShape* shape = rb->getCollisionShape();
        if (shape == emptyShape_.get()) {
            inertia.setValue(0.1f * m, 0.1f * m, 0.1f * m);  // a ball of radius 0.5
        } else {
            shape->calculateLocalInertia(m, inertia);
        }
        rb->setCollisionFlags(flags);
        rb->setMassProps(m, inertia);
    }
    rb->updateInertiaTensor();
    // Bullet keeps gravity as a force, so a new mass needs it again.
    rb->setGravity(a.gravityApplied);
}

void PhysicsScene::ApplyConstraints(Actor& a) {
    btRigidBody* rb = a.rigid();
    a.constraints = a.body->constraints;
    auto free = [&](RigidbodyConstraints flag) {
        return HasAny(a.constraints, flag) ? 0.0f : 1.0f;
    };
    const btVector3 linear(free(RigidbodyConstraints::FreezePositionX),
                           free(RigidbodyConstraints::FreezePositionY),
                           free(RigidbodyConstraints::FreezePositionZ));
    const btVector3 angular(free(RigidbodyConstraints::FreezeRotationX),
                            free(RigidbodyConstraints::FreezeRotationY),
                            free(RigidbodyConstraints::FreezeRotationZ));
    rb->setLinearFactor(linear);
    rb->setAngularFactor(angular);
    if (!a.kinematic) {
        rb->setLinearVelocity(rb->getLinearVelocity() * linear);
        rb->setAngularVelocity(rb->getAngularVelocity() * angular);
    }
}

void PhysicsScene::ApplyDetection(Actor& a) {
    btRigidBody* rb = a.rigid();
    a.detection = a.body->collisionDetectionMode;
    float smallest = 0.0f;
    if (a.detection != CollisionDetectionMode::Discrete && !a.kinematic) {
        smallest = 1e30f;
        for (const ColliderEntry* m : a.members) {
            smallest = std::min({smallest, m->half.x, m->half.y, m->half.z});
        }
        if (a.members.empty()) smallest = 0.0f;
    }
    // Sweep once a body moves more than half its smallest half-size in a step, with a sphere a
    // little smaller than that, so the sweep never reports the contact it is resting on.
    rb->setCcdMotionThreshold(0.5f * smallest);
    rb->setCcdSweptSphereRadius(0.9f * smallest);
}

void PhysicsScene::ApplyEntryShape(ColliderEntry& e) {
    if (e.sphere) {
        const float s =
            std::max({std::fabs(e.scale.x), std::fabs(e.scale.y), std::fabs(e.scale.z)});
        const float r = std::max(std::fabs(e.dims.x) * s, kMinExtent);
        static_cast<btSphereShape*>(e.shape.get())->setUnscaledRadius(r);
        e.half = {r, r, r};
        return;
    }
    const Vector3 size = Vector3::Scale(e.dims, e.scale);
    const Vector3 half{std::max(std::fabs(size.x) * 0.5f, kMinExtent),
                       std::max(std::fabs(size.y) * 0.5f, kMinExtent),
                       std::max(std::fabs(size.z) * 0.5f, kMinExtent)};
    auto* box = static_cast<btBoxShape*>(e.shape.get());
    // The box is built as a unit box: scaling it by its full size gives exact extents. The
    // margin sits inside the box and must stay smaller than its thinnest half.
    box->setMargin(std::min(kBoxMargin, 0.25f * std::min({half.x, half.y, half.z})));
    box->setLocalScaling(ToBt(half * 2.0f));
    e.half = half;
}

bool PhysicsScene::RefreshEntry(ColliderEntry& e, bool transformChanged) {
    const Collider* c = e.collider;
    const Vector3 dims = DimsOf(c);
    const Vector3 scale = transformChanged ? c->transform()->lossyScale() : e.scale;
    const bool shapeDiffers = dims != e.dims || scale != e.scale;
    const bool centerDiffers = c->center != e.center;
    if (!shapeDiffers && !centerDiffers) return false;
    e.dims = dims;
    e.scale = scale;
    e.center = c->center;
    if (shapeDiffers) ApplyEntryShape(e);
    if (Actor* a = e.actor) {
        a->shapeChanged = true;
        // A body that used the shape directly needs a compound once the shape is off-centre.
        if (a->kind == ActorKind::Body && !a->compound && e.center != Vector3{}) {
            a->dirty = true;
            anyDirty_ = true;
        }
    }
    return true;
}

// ---- every step -------------------------------------------------------------------------

bool PhysicsScene::ApplyBodySettings(Actor& a) {
    Rigidbody& rb = *a.body;
    btRigidBody* body = a.rigid();
    bool readd = false;
    if (rb.isKinematic != a.kinematic) {
        a.kinematic = rb.isKinematic;
        a.mass = rb.mass;
        ApplyMass(a);
        ApplyDetection(a);
        // A body that turns kinematic starts from rest where it is.
        if (a.kinematic) body->setInterpolationWorldTransform(body->getWorldTransform());
        readd = true;
    } else if (!a.kinematic && rb.mass != a.mass) {
        a.mass = rb.mass;
        ApplyMass(a);
    }
    if (rb.constraints != a.constraints) ApplyConstraints(a);
    if (rb.collisionDetectionMode != a.detection) ApplyDetection(a);
    a.useGravity = rb.useGravity;
    const btVector3 g = (a.useGravity && !a.kinematic) ? gravity_ : btVector3(0, 0, 0);
    if (g != a.gravityApplied) {
        a.gravityApplied = g;
        body->setGravity(g);
    }
    if (readd && a.inWorld) {
        RemoveFromWorld(a);
        AddToWorld(a);
    }
    return readd;
}

void PhysicsScene::PlaceBody(Actor& a, const btTransform& pose, bool teleport) {
    btRigidBody* rb = a.rigid();
    rb->setWorldTransform(pose);
    // A kinematic body keeps its previous pose as the interpolation pose, from which Bullet
    // works out the velocity it pushes with.
    if (teleport) rb->setInterpolationWorldTransform(pose);
}

void PhysicsScene::SyncActor(Actor& a, bool stepping, float dt) {
    Transform* t = a.transform;
    if (t->gameObject()->layer() != a.layer && a.inWorld) {
        RemoveFromWorld(a);
        AddToWorld(a);
    }
    if (a.kind != ActorKind::Body) {
        // A trigger that moves with a body follows it every step.
        if (a.body || t->hasChanged || a.shapeChanged) {
            const btTransform pose = ShapeWorldPose(*a.members[0]);
            a.object->setWorldTransform(pose);
            a.object->setInterpolationWorldTransform(pose);
            // Bullet bounds the moving ones itself at the start of its step.
            if (a.inWorld && !(stepping && a.body)) world_->updateSingleAabb(a.object.get());
        }
        a.shapeChanged = false;
        return;
    }

    btRigidBody* rb = a.rigid();
    ApplyBodySettings(a);
    bool membersMoved = a.shapeChanged;
    if (a.compound) {
        for (const ColliderEntry* m : a.members) {
            if (m->collider->transform()->hasChanged) membersMoved = true;
        }
        if (membersMoved) UpdateCompoundChildren(a);
    }
    if (a.shapeChanged) {
        if (!a.kinematic) ApplyMass(a);
        ApplyDetection(a);
        a.shapeChanged = false;
    }
    if (t->hasChanged) {
        const int depth = DepthOf(t);
        if (depth != a.depth) {
            a.depth = depth;
            orderDirty_ = true;
        }
    }

    bool placed = false;
    if (stepping && (a.hasMove || a.hasTurn)) {
        const btTransform pose(ToBt(a.hasTurn ? a.moveRotation : t->rotation()),
                               ToBt(a.hasMove ? a.movePosition : t->position()));
        PlaceBody(a, pose, !a.kinematic);
        a.hasMove = a.hasTurn = false;
        a.movedThisStep = true;
        placed = true;
    } else if (t->hasChanged) {
        // Only the body's own transform places it: its children move when it writes back.
        PlaceBody(a, PoseOfTransform(t), !a.kinematic);
        placed = true;
    }
    if ((placed || membersMoved) && a.inWorld && !stepping) world_->updateSingleAabb(rb);

    if (!stepping) return;
    if (a.kinematic) {
        btTransformUtil::calculateVelocity(rb->getInterpolationWorldTransform(),
                                           rb->getWorldTransform(), dt, a.preLinear, a.preAngular);
        return;
    }
    const float drag = a.body->drag;
    if (drag > 0.0f) rb->setLinearVelocity(rb->getLinearVelocity() * (1.0f / (1.0f + dt * drag)));
    const float angularDrag = a.body->angularDrag;
    if (angularDrag > 0.0f) {
        rb->setAngularVelocity(rb->getAngularVelocity() * (1.0f / (1.0f + dt * angularDrag)));
    }
    a.preLinear = rb->getLinearVelocity();
    a.preAngular = rb->getAngularVelocity();
}

void PhysicsScene::Sync(bool stepping, float dt) {
    MakeRoom();
    for (auto& ep : entries_) {
        ColliderEntry& e = *ep;
        const Collider* c = e.collider;
        const bool moved = c->transform()->hasChanged;
        if (c->isTrigger != e.trigger) {
            e.pending = true;
            anyPending_ = true;
        } else if (moved && !e.pending && !(e.owner && e.owner->gameObject() == c->gameObject())) {
            // Re-parenting shows only as a changed transform: look for the owner again.
            if (FindOwner(c) != e.owner) {
                e.pending = true;
                anyPending_ = true;
            }
        }
        RefreshEntry(e, moved);
    }
    Flush();
    for (auto& a : actors_) SyncActor(*a, stepping, dt);
    if (orderDirty_) Flush();
    // Cleared only now: a transform can be shared by a body and the colliders on it.
    for (auto& e : entries_) e->collider->transform()->hasChanged = false;
    for (auto& a : actors_) a->transform->hasChanged = false;
}

void PhysicsScene::WriteBack() {
    for (Actor* a : writeOrder_) {
        if (!a->inWorld) continue;
        if (a->kinematic && !a->movedThisStep) continue;
        a->movedThisStep = false;
        const btTransform& x = a->rigid()->getWorldTransform();
        a->transform->SetPositionAndRotation(FromBt(x.getOrigin()), FromBt(x.getRotation()));
        a->transform->hasChanged = false;
    }
}

void PhysicsScene::Step(float dt) {
    Sync(true, dt);
    world_->stepSimulation(dt, 0);
    WriteBack();
    aabbsStale_ = true;
    tracker_.Collect(*dispatcher_, world_->predictiveManifolds());
}

void PhysicsScene::PrepareQuery() {
    Sync(false);
    // The step moved bodies after Bullet last bounded them.
    if (aabbsStale_) {
        world_->updateAabbs();
        aabbsStale_ = false;
    }
}

void PhysicsScene::SetLayerIgnored(int layerA, int layerB, bool ignore) {
    filter_.SetIgnored(layerA, layerB, ignore);
    // Pairs already made were let through by the old matrix.
    for (auto& a : actors_) {
        if (!a->inWorld) continue;
        RemoveFromWorld(*a);
        AddToWorld(*a);
    }
}

ShapePose PhysicsScene::PoseOf(const ColliderEntry& e) const {
    const Actor& a = *e.actor;
    btTransform x = a.object->getWorldTransform();
    if (a.compound && e.childIndex >= 0) x = x * a.compound->getChildTransform(e.childIndex);
    return {FromBt(x.getOrigin()), FromBt(x.getRotation()), e.half, e.sphere};
}

}  // namespace bh::phys
