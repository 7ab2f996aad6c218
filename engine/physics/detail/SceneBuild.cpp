#include "engine/physics/detail/PhysicsScene.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/ScenePoses.h"
#include "engine/scene/GameObject.h"

// Building the Bullet side of an actor: its shape, mass, locks, detection and pose.
namespace bh::phys {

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
        if (a.kinematic != rb.isKinematic) writeListStale_ = true;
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
        a.placedAt = steps_;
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
        // Static as well, as Bullet marks a body without mass: the world then leaves it out of
        // its passes over moving bodies (it is added again whenever it turns kinematic).
        rb->setMassProps(0.0f, btVector3(0, 0, 0));
        rb->setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT |
                              btCollisionObject::CF_KINEMATIC_OBJECT);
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

void PhysicsScene::PlaceBody(Actor& a, const btTransform& pose, bool teleport) {
    btRigidBody* rb = a.rigid();
    rb->setWorldTransform(pose);
    a.frameKept = false;
    // A kinematic body keeps its previous pose as the interpolation pose, from which Bullet
    // works out the velocity it pushes with.
    if (teleport) rb->setInterpolationWorldTransform(pose);
}

}  // namespace bh::phys
