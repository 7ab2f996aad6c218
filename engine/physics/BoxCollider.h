#pragma once
#include "engine/physics/Collider.h"

namespace bh {

// A box of `size` (local units, scaled by the object's world scale) around `center`.
class BoxCollider final : public Collider {
    BH_TYPE(BoxCollider, Collider)
public:
    Watched<Vector3> size = Vector3{1, 1, 1};

    Shape shape() const override { return Shape::Box; }
};

}  // namespace bh
