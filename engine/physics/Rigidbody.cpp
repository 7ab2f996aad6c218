#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WatchedFieldCodec.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/PhysicsScene.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace bh {
namespace {

Vector3 LinearFree(RigidbodyConstraints c) {
    return {HasAny(c, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
            HasAny(c, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
            HasAny(c, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f};
}

Vector3 AngularFree(RigidbodyConstraints c) {
    return {HasAny(c, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
            HasAny(c, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
            HasAny(c, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f};
}

}  // namespace

BH_REFLECT(Rigidbody) {
    b.Field("mass", &Rigidbody::mass);
    b.Field("drag", &Rigidbody::drag);
    b.Field("angularDrag", &Rigidbody::angularDrag);
    b.Field("useGravity", &Rigidbody::useGravity);
    b.Field("isKinematic", &Rigidbody::isKinematic);
    b.Field("constraints", &Rigidbody::constraints);
    b.Field("collisionDetectionMode", &Rigidbody::collisionDetectionMode);
}

void Rigidbody::OnEnable() {
    world_ = PhysicsWorld::Current();
    if (world_) world_->scene_->AddBody(this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->scene_->RemoveBody(this);
    world_ = nullptr;
}

Rigidbody::~Rigidbody() {
    if (world_ && actor_) world_->scene_->RemoveBody(this);
}

Vector3 Rigidbody::velocity() const {
    return actor_ ? phys::FromBt(actor_->rigid()->getLinearVelocity()) : idleVelocity_;
}

void Rigidbody::SetVelocity(const Vector3& v) {
    const Vector3 masked = Vector3::Scale(v, LinearFree(constraints));
    if (!actor_) {
        idleVelocity_ = masked;
        return;
    }
    if (isKinematic) return;
    actor_->scene->Unrest(*actor_);
    actor_->rigid()->setLinearVelocity(phys::ToBt(masked));
}

Vector3 Rigidbody::angularVelocity() const {
    return actor_ ? phys::FromBt(actor_->rigid()->getAngularVelocity()) : idleAngularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    const Vector3 masked = Vector3::Scale(w, AngularFree(constraints));
    if (!actor_) {
        idleAngularVelocity_ = masked;
        return;
    }
    if (isKinematic) return;
    actor_->scene->Unrest(*actor_);
    actor_->rigid()->setAngularVelocity(phys::ToBt(masked));
}

Vector3 Rigidbody::position() const {
    return transform()->position();
}

Quaternion Rigidbody::rotation() const {
    return transform()->rotation();
}

void Rigidbody::MovePosition(const Vector3& p) {
    if (!actor_) {
        transform()->SetPosition(p);
        return;
    }
    actor_->scene->Unrest(*actor_);
    actor_->hasMove = true;
    actor_->movePosition = p;
}

void Rigidbody::MoveRotation(const Quaternion& q) {
    if (!actor_) {
        transform()->SetRotation(q);
        return;
    }
    actor_->scene->Unrest(*actor_);
    actor_->hasTurn = true;
    actor_->moveRotation = q.normalized();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!actor_ || isKinematic) return;
    actor_->scene->Unrest(*actor_);
    btRigidBody* body = actor_->rigid();
    const float m = std::max(mass.get(), 1e-4f);
    const Vector3 free = LinearFree(constraints);
    switch (mode) {
        case ForceMode::Force:
            body->applyCentralForce(phys::ToBt(Vector3::Scale(force, free)));
            break;
        case ForceMode::Acceleration:
            body->applyCentralForce(phys::ToBt(Vector3::Scale(force * m, free)));
            break;
        case ForceMode::Impulse:
            body->setLinearVelocity(body->getLinearVelocity() +
                                    phys::ToBt(Vector3::Scale(force / m, free)));
            break;
        case ForceMode::VelocityChange:
            body->setLinearVelocity(body->getLinearVelocity() +
                                    phys::ToBt(Vector3::Scale(force, free)));
            break;
    }
    body->activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!actor_ || isKinematic) return;
    actor_->scene->Unrest(*actor_);
    btRigidBody* body = actor_->rigid();
    const Vector3 t = Vector3::Scale(torque, AngularFree(constraints));
    switch (mode) {
        case ForceMode::Force:
            body->applyTorque(phys::ToBt(t));
            break;
        case ForceMode::Impulse:
            body->applyTorqueImpulse(phys::ToBt(t));
            break;
        case ForceMode::VelocityChange:
            body->setAngularVelocity(body->getAngularVelocity() + phys::ToBt(t));
            break;
        case ForceMode::Acceleration:
            // An angular acceleration held for one step.
            body->setAngularVelocity(body->getAngularVelocity() +
                                     phys::ToBt(t * Time::fixedDeltaTime()));
            break;
    }
    body->activate(true);
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& explosionPosition,
                                  float explosionRadius, ForceMode mode) {
    const Vector3 offset = position() - explosionPosition;
    const float distance = offset.magnitude();
    if (explosionRadius > 0.0f && distance >= explosionRadius) return;
    const float falloff = explosionRadius > 0.0f ? 1.0f - distance / explosionRadius : 1.0f;
    const Vector3 direction = distance > 1e-6f ? offset / distance : Vector3::up();
    AddForce(direction * (explosionForce * falloff), mode);
}

}  // namespace bh
