#pragma once
// What the scene's parts share about shapes and poses: the fixed shape settings, a collider's
// size fields, and where a transform or a collider's shape is in the world.
#include <btBulletDynamicsCommon.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/detail/Actor.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/scene/Transform.h"

namespace bh::phys {

inline constexpr float kMinExtent = 1e-4f;
inline constexpr float kMinMass = 1e-4f;
inline constexpr float kBoxMargin = 0.04f;
inline constexpr float kFriction = 0.6f;

inline Vector3 DimsOf(const Collider* c) {
    if (c->shape() == Collider::Shape::Sphere) {
        return {static_cast<const SphereCollider*>(c)->radius, 0, 0};
    }
    return static_cast<const BoxCollider*>(c)->size;
}

inline btTransform PoseOfTransform(const Transform* t) {
    return ToBt(t->position(), t->rotation());
}

// Where a collider's shape is in the world, from its transform and centre.
inline btTransform ShapeWorldPose(const ColliderEntry& e) {
    const Transform* t = e.collider->transform();
    const Quaternion q = t->rotation();
    return ToBt(t->position() + q * Vector3::Scale(e.center, e.scale), q);
}

}  // namespace bh::phys
