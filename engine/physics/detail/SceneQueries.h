#pragma once
// Ray casts and box overlaps: Bullet's broadphase finds the candidates whose bounds the ray or
// the box crosses, ShapeMath decides exactly. Scratch space is kept between calls, so a warm
// query allocates nothing.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

#include "engine/physics/RaycastHit.h"
#include "engine/scene/Quaternion.h"
#include "engine/scene/Vector3.h"

namespace bh::phys {

class PhysicsScene;
struct ColliderEntry;

class SceneQueries {
public:
    explicit SceneQueries(PhysicsScene& scene) : scene_(scene) {}

    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                 uint32_t layerMask, bool hitTriggers, RaycastHit* hit);
    // Entries of the colliders touching the box, in joining order. Valid until the next query.
    const std::vector<ColliderEntry*>& OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                                  const Quaternion& orientation, uint32_t layerMask,
                                                  bool hitTriggers);

private:
    PhysicsScene& scene_;
    std::vector<ColliderEntry*> found_;
};

}  // namespace bh::phys
