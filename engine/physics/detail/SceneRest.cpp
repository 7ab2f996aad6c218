#include <cstring>

#include "engine/physics/detail/PhysicsScene.h"

// Resting bodies: a body locked on every axis cannot move or turn, so once it has come to rest
// its pose is fixed until something from outside (a field, a move, its transform) reaches it.
// Until then it costs nothing of ours, and the contact test of a pair of it and another
// unchanged object is left out. A long track's loose cubes then cost little until the group
// reaches them.
namespace bh::phys {
namespace {

bool SameBits(const btVector3& a, const btVector3& b) {
    return std::memcmp(a.m_floats, b.m_floats, 3 * sizeof(btScalar)) == 0;
}

bool SamePose(const btTransform& a, const btTransform& b) {
    return SameBits(a.getOrigin(), b.getOrigin()) && SameBits(a.getBasis()[0], b.getBasis()[0]) &&
           SameBits(a.getBasis()[1], b.getBasis()[1]) && SameBits(a.getBasis()[2], b.getBasis()[2]);
}

const btVector3 kZero(0, 0, 0);

// Locked on every axis with no velocity left: each step's solve adds nothing (every change
// is scaled by the locks) and its pose comes out of the step as it went in.
bool Locked(const btRigidBody& rb) {
    return SameBits(rb.getLinearFactor(), kZero) && SameBits(rb.getAngularFactor(), kZero) &&
           SameBits(rb.getLinearVelocity(), kZero) && SameBits(rb.getAngularVelocity(), kZero);
}

}  // namespace

void PhysicsScene::SetResting(bool on) {
    restingOn_ = on;
    if (on) return;
    for (auto& a : actors_.items()) {
        if (a && a->resting) Unrest(*a);
    }
}

void PhysicsScene::Unrest(Actor& a) {
    a.stillSteps = 0;
    if (!a.resting) return;
    a.resting = false;
    a.object->setUserIndex2(0);
    --resting_;
    writeListStale_ = true;
    dispatcher_->judging = resting_ > 0;
    world_->anyResting = resting_ > 0;
}

bool PhysicsScene::StillPair(const Actor& a, const Actor& b) {
    const Actor* x = &a;
    const Actor* y = &b;
    if (!x->resting) std::swap(x, y);
    if (!x->resting) return false;
    if (y->resting) return true;
    // A static collider or a trigger that follows nothing, not placed since the body came to
    // rest: the pair's last test saw both as they are.
    return y->kind != ActorKind::Body && !y->body && y->placedAt < x->restSince;
}

bool PhysicsScene::Unchanged(void* scene, const btCollisionObject* a, const btCollisionObject* b) {
    const Actor* x = ActorOf(a);
    const Actor* y = ActorOf(b);
    if (!x || !y) return false;
    if (StillPair(*x, *y)) return true;
    if (!x->resting) std::swap(x, y);
    // A static collider or loose trigger placed anew next to a resting body: test the pair,
    // and let the body rest again afresh later.
    if (x->resting && !y->resting && y->kind != ActorKind::Body && !y->body) {
        static_cast<PhysicsScene*>(scene)->Unrest(const_cast<Actor&>(*x));
    }
    return false;
}

bool PhysicsScene::UnrestNeeded(const Actor& a, bool fieldsWritten) const {
    if (a.moved || a.hasMove || a.hasTurn || a.shapeChanged || a.reparented || a.dirty) return true;
    for (const ColliderEntry* m : a.members) {
        if (m->moved) return true;
    }
    if (!fieldsWritten) return false;
    // Drag does nothing to a body at rest; anything else the sync would apply ends the rest.
    const Rigidbody& rb = *a.body;
    if (rb.isKinematic != a.kinematic || rb.mass != a.mass || rb.constraints != a.constraints ||
        rb.collisionDetectionMode != a.detection || rb.useGravity != a.useGravity) {
        return true;
    }
    const btVector3 g = (a.useGravity && !a.kinematic) ? gravity_ : btVector3(0, 0, 0);
    return g != a.gravityApplied;
}

void PhysicsScene::Rest() {
    if (!restingOn_) return;
    // The dynamic bodies not resting yet, after the step's write-back.
    for (Actor* a : dynamicWrites_) {
        if (!a->inWorld) continue;
        const btRigidBody& rb = *a->rigid();
        // Most moving bodies are not locked: they cost this one test.
        if (!Locked(rb)) {
            a->stillSteps = 0;
            continue;
        }
        const btTransform& pose = rb.getWorldTransform();
        if (a->stillSteps == 0 || !SamePose(pose, a->lastPose)) {
            a->stillSteps = 1;
            a->lastPose = pose;
            continue;
        }
        // The pose came out of a step unchanged: Bullet's step is a fixed function of pose
        // and velocity, so it will keep coming out so.
        if (++a->stillSteps < kRestSteps) continue;
        a->resting = true;
        a->object->setUserIndex2(DynamicsWorld::kResting);
        a->restSince = steps_;
        ++resting_;
        writeListStale_ = true;
    }
    dispatcher_->judging = resting_ > 0;
    world_->anyResting = resting_ > 0;
}

}  // namespace bh::phys
