#pragma once
#include "engine/physics/Collider.h"
#include "engine/physics/detail/LiveCount.h"

namespace bh {

// A box of `size` (local units, scaled by the object's world scale) around `center`.
class BoxCollider final : public Collider {
    BH_TYPE(BoxCollider, Collider)
public:
    Vector3 size{1, 1, 1};

    Shape shape() const override { return Shape::Box; }

private:
    // Counted so the physics world can make room for hidden ones before they are shown.
    [[no_unique_address]] phys::LiveCount<phys::Counted::BoxCollider> counted_;
};

}  // namespace bh
