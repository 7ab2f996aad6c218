#pragma once
// What the physics world keeps per collider and per Bullet collision object. Internal to
// engine/physics: these types carry Bullet objects.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BehaviourCache.h"
#include "engine/physics/detail/SlotList.h"
#include "engine/scene/Quaternion.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Vector3.h"

namespace bh {
class Collider;
class Transform;
}  // namespace bh

namespace bh::phys {

struct Actor;
class PhysicsScene;

// A live collider: its own Bullet shape, the actor that carries it, and what the shape was
// last built from, so that changes to the component's fields or scale are noticed. It watches
// the collider's transform and puts itself on the scene's list of moved entries.
struct ColliderEntry final : TransformWatcher {
    void TransformChanged(uint8_t what) override;

    PhysicsScene* scene = nullptr;
    Collider* collider = nullptr;
    Actor* actor = nullptr;
    Rigidbody* owner = nullptr;  // the body it moves with; nullptr when static
    uint32_t joinId = 0;         // fresh each time the collider joins; orders everything
    int childIndex = -1;         // index in the actor's compound shape, -1 without one
    std::unique_ptr<btConvexInternalShape> shape;
    bool sphere = false;
    bool trigger = false;
    bool pending = true;      // its owner or kind must be looked at in the next flush
    bool moved = false;       // its transform changed since the last sync
    bool reshaped = false;    // ... and its scale may differ
    bool reparented = false;  // ... and so may its owner
    // Places in the scene's lists: of live entries, of things to look at.
    uint32_t listSlot = kNoSlot;
    uint32_t movedSlot = kNoSlot;
    uint32_t pendingSlot = kNoSlot;
    Vector3 center{};
    Vector3 dims{};  // box size, or (radius, 0, 0)
    Vector3 scale{1, 1, 1};
    Vector3 half{};  // world half extents of the box, or the radius in all three
    // The behaviours of the collider's object and of its body's object, for its events.
    BehaviourCache listeners[2];
};

enum class ActorKind : uint8_t {
    Body,     // a Rigidbody; its solid colliders make up its shape
    Static,   // one solid collider without a body
    Trigger,  // one trigger collider, moving with its body when it has one
};

// One Bullet collision object. A body's actor watches the body's transform.
struct Actor final : TransformWatcher {
    void TransformChanged(uint8_t what) override;

    PhysicsScene* scene = nullptr;
    ActorKind kind = ActorKind::Static;
    Transform* transform = nullptr;  // the object whose pose it takes
    Rigidbody* body = nullptr;       // Body: the component; Trigger: the attached body
    std::vector<ColliderEntry*> members;
    std::unique_ptr<btCollisionObject> object;  // a btRigidBody for bodies
    std::unique_ptr<btCompoundShape> compound;  // bodies whose shape is not one plain shape
    uint32_t serial = 0;
    int layer = 0;
    int depth = 0;  // in the transform hierarchy, so parents write back before children
    bool inWorld = false;
    bool dirty = true;          // shape or filtering must be rebuilt in the next flush
    bool shapeChanged = false;  // a member's size or scale changed in place
    bool moved = false;         // a body whose own transform changed since the last sync
    bool reparented = false;    // ... and its depth in the tree may differ
    bool touched = false;       // on the list of actors a sync between steps looks at
    // A kinematic body placed from its transform, not turned since: a move alone changes only
    // where it is.
    bool frameKept = false;
    // Places in the scene's lists: of live actors, of bodies in write-back order, of things to
    // look at.
    uint32_t listSlot = kNoSlot;
    uint32_t writeSlot = kNoSlot;
    uint32_t movedSlot = kNoSlot;
    uint32_t dirtySlot = kNoSlot;

    // Body settings as last given to Bullet.
    bool kinematic = false;
    bool useGravity = true;
    float mass = 1.0f;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    CollisionDetectionMode detection = CollisionDetectionMode::Discrete;
    btVector3 gravityApplied{0, 0, 0};

    // Resting (see PhysicsScene::Rest): a body locked on every axis that has come to rest;
    // its pose cannot change until a field, a move or its transform reaches it. For every
    // actor, the step count when Bullet last got its pose.
    bool resting = false;
    uint16_t stillSteps = 0;
    uint32_t restSince = 0;
    uint32_t placedAt = 0;
    btTransform lastPose = btTransform::getIdentity();

    // MovePosition / MoveRotation waiting for the next step.
    bool hasMove = false;
    bool hasTurn = false;
    Vector3 movePosition{};
    Quaternion moveRotation{};
    bool movedThisStep = false;

    // A dynamic body's velocities before the step, for the relative velocity of new contacts.
    btVector3 preLinear{0, 0, 0};
    btVector3 preAngular{0, 0, 0};

    btRigidBody* rigid() const {
        return kind == ActorKind::Body ? static_cast<btRigidBody*>(object.get()) : nullptr;
    }
    bool IsDynamic() const { return kind == ActorKind::Body && !kinematic; }
    // The body this actor moves with, if any.
    Rigidbody* OwnerBody() const { return body; }
    // The collider a contact point names by its child index.
    ColliderEntry* MemberAt(int childIndex) const {
        if (compound) {
            return childIndex >= 0 && childIndex < static_cast<int>(members.size())
                       ? members[childIndex]
                       : nullptr;
        }
        return members.empty() ? nullptr : members[0];
    }
};

inline Actor* ActorOf(const btCollisionObject* object) {
    return static_cast<Actor*>(object->getUserPointer());
}

}  // namespace bh::phys
