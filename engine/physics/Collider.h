#pragma once
#include "engine/physics/WatchedField.h"
#include "engine/scene/Component.h"
#include "engine/scene/Vector3.h"

namespace bh {

class PhysicsWorld;
class Rigidbody;
namespace phys {
struct ColliderEntry;
class PhysicsScene;
}  // namespace phys

// A shape on an object. With a Rigidbody on the object or an ancestor it moves with that body
// (and its solid shape becomes part of the body's); without one it is static. A trigger only
// reports what enters it and stops nothing. Switching the component off (SetEnabled(false)) or
// deactivating its object takes it out of the physics world at once.
class Collider : public Component {
    BH_TYPE(Collider, Component)
public:
    Watched<bool> isTrigger = false;
    // Centre of the shape in the object's local space (scaled with the object).
    Watched<Vector3> center{};

    // The body this collider moves with, or nullptr when it is static.
    Rigidbody* attachedRigidbody() const;

    enum class Shape { Box, Sphere };
    virtual Shape shape() const = 0;

    void OnEnable() override;
    void OnDisable() override;
    ~Collider() override;

protected:
    Collider() = default;

private:
    friend class PhysicsWorld;
    friend class phys::PhysicsScene;
    PhysicsWorld* world_ = nullptr;
    phys::ColliderEntry* entry_ = nullptr;
};

}  // namespace bh
