#pragma once
#include "engine/render/Bounds.h"
#include "engine/scene/Matrix4x4.h"

namespace bh {

// The six planes of a view-projection, for culling boxes.
struct Frustum {
    // Plane i: dot(n, p) + d >= 0 inside. Stored as (nx, ny, nz, d).
    float planes[6][4];

    static Frustum FromViewProjection(const Matrix4x4& viewProjection);
    // False only when the box lies wholly outside one plane (a box near a corner may pass).
    bool Intersects(const Bounds& b) const;
};

}  // namespace bh
