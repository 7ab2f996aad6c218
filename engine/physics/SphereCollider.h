#pragma once
#include "engine/physics/Collider.h"
#include "engine/physics/detail/LiveCount.h"

namespace bh {

// A sphere of `radius` around `center`. Under a non-uniform scale the largest axis scale
// applies, so the sphere stays a sphere.
class SphereCollider final : public Collider {
    BH_TYPE(SphereCollider, Collider)
public:
    float radius = 0.5f;

    Shape shape() const override { return Shape::Sphere; }

private:
    // Counted so the physics world can make room for hidden ones before they are shown.
    [[no_unique_address]] phys::LiveCount<phys::Counted::SphereCollider> counted_;
};

}  // namespace bh
