#include "engine/physics/detail/PhysicsScene.h"

#include <algorithm>
#include <new>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/ScenePoses.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace bh::phys {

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
    dispatcher_->SetJudge(&PhysicsScene::Unchanged, this);
    emptyShape_ = std::make_unique<btEmptyShape>();
}

PhysicsScene::~PhysicsScene() {
    for (auto& e : entries_.items()) {
        if (!e) continue;
        e->collider->transform()->RemoveWatcher(e.get());
        e->collider->entry_ = nullptr;
        e->collider->world_ = nullptr;
    }
    for (auto& a : actors_.items()) {
        if (!a) continue;
        if (a->kind == ActorKind::Body) {
            a->transform->RemoveWatcher(a.get());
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
    e->scene = this;
    c->transform()->AddWatcher(e.get());
    // A newcomer is placed as if it had just moved.
    EntryMoved(*e, TransformWatcher::kEverything);
    MarkPending(*e);
    entries_.push_back(std::move(e));
}

void PhysicsScene::RemoveCollider(Collider* c) {
    ColliderEntry* e = c->entry_;
    if (!e) return;
    // Bullet must let go of the shape before the entry that owns it goes. (A static or
    // trigger actor goes with its only collider.)
    Actor* body = e->actor && e->actor->kind == ActorKind::Body ? e->actor : nullptr;
    Leave(*e);
    if (body) {
        if (LeavesNext(*body)) {
            DropShape(*body);
        } else {
            Rebuild(*body);
        }
    }
    c->entry_ = nullptr;
    c->transform()->RemoveWatcher(e);
    Unqueue(*e);
    // Back to a fresh state with its Bullet shape built anew in place, then kept for reuse.
    std::unique_ptr<ColliderEntry> spare = entries_.Take(*e);
    if (!spare) return;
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

bool PhysicsScene::LeavesNext(const Actor& body) const {
    // Its object is being switched off and its Rigidbody, still in the world, hears of it
    // later in the same pass (a cube or a ball hidden whole).
    return body.members.empty() && !body.transform->gameObject()->activeInHierarchy();
}

void PhysicsScene::DropShape(Actor& body) {
    // Bullet lets go of the shape without the body leaving and joining again, which is all a
    // rebuild would do before the body leaves for good. Its velocity, kept for its return, is
    // masked by its locks as the rebuild would mask it. Should the body stay after all, it is
    // still on the dirty list and the next sync rebuilds it.
    btRigidBody* rb = body.rigid();
    rb->setCollisionShape(emptyShape_.get());
    body.compound.reset();
    if (body.kinematic != body.body->isKinematic) writeListStale_ = true;
    body.kinematic = body.body->isKinematic;
    ApplyConstraints(body);
}

void PhysicsScene::AddBody(Rigidbody* rb) {
    Actor* a = NewActor(ActorKind::Body, rb->transform(), rb);
    rb->actor_ = a;
    btRigidBody* body = a->rigid();
    body->setLinearVelocity(ToBt(rb->idleVelocity_));
    body->setAngularVelocity(ToBt(rb->idleAngularVelocity_));
    a->scene = this;
    a->transform->AddWatcher(a);
    ActorMoved(*a, TransformWatcher::kEverything);
    // Colliders on this object and below may belong to it now.
    MarkSubtreePending(rb->transform());
}

void PhysicsScene::MarkSubtreePending(const Transform* t) {
    for (const auto& comp : t->gameObject()->components()) {
        if (!comp->GetType().IsA(Collider::StaticType())) continue;
        const auto* c = static_cast<const Collider*>(comp.get());
        if (c->entry_) QueueOwnerCheck(*c->entry_);
    }
    for (const Transform* child : t->children()) MarkSubtreePending(child);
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
        MarkPending(*m);
    }
    a->members.clear();
    // Triggers that moved with the body stay where they are until their next look.
    for (size_t i = 0; i < riders_.size();) {
        Actor* other = riders_[i];
        if (other->body != rb) {
            ++i;
            continue;
        }
        riders_.erase(riders_.begin() + static_cast<std::ptrdiff_t>(i));
        other->body = nullptr;
        other->members[0]->owner = nullptr;
        MarkPending(*other->members[0]);
        if (other->inWorld) {
            RemoveFromWorld(*other);
            AddToWorld(*other);
        }
    }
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
        writeListStale_ = true;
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
    raw->scene = this;
    actors_.push_back(std::move(a));
    if (kind == ActorKind::Trigger && body) riders_.push_back(raw);
    MarkDirty(*raw);
    return raw;
}

void PhysicsScene::DestroyActor(Actor* a) {
    RemoveFromWorld(*a);
    if (a->kind == ActorKind::Body) a->transform->RemoveWatcher(a);
    Unqueue(*a);
    if (a->kind == ActorKind::Trigger && a->body) {
        auto r = std::find(riders_.begin(), riders_.end(), a);
        if (r != riders_.end()) riders_.erase(r);
    }
    writeOrder_.Take(*a);
    writeListStale_ = true;
    std::unique_ptr<Actor> spare = actors_.Take(*a);
    if (!spare) return;
    const bool body = spare->kind == ActorKind::Body;
    ResetActor(*spare, body);
    (body ? spareBodies_ : spareObjects_).push_back(std::move(spare));
}

void PhysicsScene::AddToWorld(Actor& a) {
    if (a.inWorld) return;
    a.stillSteps = 0;
    a.placedAt = steps_;
    a.layer = a.transform->gameObject()->layer();
    // The proxy carries the actor's kind for CollisionFilter's first, cheap test.
    const CollisionFilter::Bits bits = CollisionFilter::BitsOf(a);
    if (btRigidBody* rb = a.rigid()) {
        world_->addRigidBody(rb, bits.group, bits.mask);
        rb->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        world_->addCollisionObject(a.object.get(), bits.group, bits.mask);
        a.object->forceActivationState(a.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    }
    a.inWorld = true;
}

void PhysicsScene::RemoveFromWorld(Actor& a) {
    if (!a.inWorld) return;
    if (a.resting) Unrest(a);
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
        MarkDirty(*a);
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
        MarkDirty(*a);
        e.actor = a;
    } else {
        Actor* a = NewActor(want, c->transform(), want == ActorKind::Trigger ? owner : nullptr);
        a->members.push_back(&e);
        e.actor = a;
    }
}

int PhysicsScene::DepthOf(const Transform* t) const {
    int depth = 0;
    for (const Transform* p = t->parent(); p; p = p->parent()) ++depth;
    return depth;
}

void PhysicsScene::SetLayerIgnored(int layerA, int layerB, bool ignore) {
    filter_.SetIgnored(layerA, layerB, ignore);
    // Pairs already made were let through by the old matrix.
    for (auto& a : actors_.items()) {
        if (!a || !a->inWorld) continue;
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
