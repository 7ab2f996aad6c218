#pragma once
#include "engine/physics/Collider.h"

namespace bh {

// A sphere of `radius` around `center`. Under a non-uniform scale the largest axis scale
// applies, so the sphere stays a sphere.
class SphereCollider final : public Collider {
    BH_TYPE(SphereCollider, Collider)
public:
    Watched<float> radius = 0.5f;

    Shape shape() const override { return Shape::Sphere; }
};

}  // namespace bh
