#pragma once
#include "engine/scene/Vector3.h"

namespace bh {

// A half-line from `origin` along `direction` (unit length when made through the constructor).
struct Ray {
    Vector3 origin;
    Vector3 direction{0, 0, 1};

    Ray() = default;
    Ray(const Vector3& o, const Vector3& d) : origin(o), direction(d.normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace bh
