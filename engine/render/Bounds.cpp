#include "engine/render/Bounds.h"

#include <algorithm>
#include <cmath>

namespace bh {

Bounds Bounds::FromMinMax(const Vector3& min, const Vector3& max) {
    Bounds b;
    b.SetMinMax(min, max);
    return b;
}

void Bounds::SetMinMax(const Vector3& mn, const Vector3& mx) {
    center = (mn + mx) * 0.5f;
    extents = (mx - mn) * 0.5f;
}

void Bounds::Encapsulate(const Vector3& p) {
    const Vector3 lo = min(), hi = max();
    SetMinMax({std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)},
              {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)});
}

void Bounds::Encapsulate(const Bounds& o) {
    Encapsulate(o.min());
    Encapsulate(o.max());
}

bool Bounds::Contains(const Vector3& p) const {
    const Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& o) const {
    return std::fabs(center.x - o.center.x) <= extents.x + o.extents.x &&
           std::fabs(center.y - o.center.y) <= extents.y + o.extents.y &&
           std::fabs(center.z - o.center.z) <= extents.z + o.extents.z;
}

Bounds Bounds::Transformed(const Matrix4x4& m) const {
    // The new half-size along each world axis is the sum of the absolute projections of the
    // box's scaled axes: exact for any rotation, no corner loop needed.
    Bounds r;
    r.center = m.MultiplyPoint3x4(center);
    for (int row = 0; row < 3; ++row) {
        r.extents[row] = std::fabs(m.at(row, 0)) * extents.x + std::fabs(m.at(row, 1)) * extents.y +
                         std::fabs(m.at(row, 2)) * extents.z;
    }
    return r;
}

}  // namespace bh
