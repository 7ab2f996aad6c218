#pragma once
// Exact tests of rays and oriented boxes against box and sphere colliders, for the queries.
// Bullet's broadphase finds the candidates; these decide.
#include "engine/scene/Quaternion.h"
#include "engine/scene/Vector3.h"

namespace bh::phys {

// A collider's shape in world space. For a sphere every entry of `half` is the radius.
struct ShapePose {
    Vector3 center;
    Quaternion rotation;
    Vector3 half;
    bool sphere = false;
};

// The entry distance of a ray (unit `dir`) into the shape, within [0, maxDistance], with the
// outward normal there. A shape that contains the origin is not hit.
bool RayHitsShape(const Vector3& origin, const Vector3& dir, float maxDistance,
                  const ShapePose& shape, float& distance, Vector3& normal);

// Whether an oriented box touches or overlaps the shape.
bool BoxTouchesShape(const ShapePose& box, const ShapePose& shape);

}  // namespace bh::phys
