#pragma once
#include "engine/scene/Vector3.h"

namespace bh {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// The first thing a ray met.
struct RaycastHit {
    Collider* collider = nullptr;
    // The body the collider moves with; nullptr when it is static.
    Rigidbody* rigidbody = nullptr;
    Vector3 point;
    // Outward surface normal at the point.
    Vector3 normal;
    // From the ray's origin to the point.
    float distance = 0;

    // The collider's object and transform (nullptr without a collider).
    GameObject* gameObject() const;
    Transform* transform() const;
};

}  // namespace bh
