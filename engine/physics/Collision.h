#pragma once
#include <span>

#include "engine/scene/GameObject.h"
#include "engine/scene/Vector3.h"

namespace bh {

class Collider;
class Rigidbody;

// One point of a contact, seen from the receiver of the callback.
struct ContactPoint {
    Vector3 point;
    // Unit normal pointing from the other collider towards the receiver's.
    Vector3 normal;
    // Distance between the two surfaces at this point; negative while they overlap.
    float separation = 0;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What OnCollisionEnter receives: the other side of a contact that began in this step.
struct Collision {
    // The other collider's object (the object the collider sits on, even when its body is
    // on an ancestor).
    GameObject* gameObject = nullptr;
    Collider* collider = nullptr;
    // The body the other collider moves with; nullptr when it is static.
    Rigidbody* rigidbody = nullptr;
    // Valid only during the callback.
    std::span<const ContactPoint> contacts;
    // Velocity of the other side relative to the receiver at the first contact point, taken
    // before the step resolved the contact.
    Vector3 relativeVelocity;

    Transform* transform() const { return gameObject ? gameObject->transform() : nullptr; }
    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts[index]; }
};

}  // namespace bh
