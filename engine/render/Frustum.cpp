#include "engine/render/Frustum.h"

#include <cmath>

namespace bh {

Frustum Frustum::FromViewProjection(const Matrix4x4& m) {
    // Rows of the matrix combined as in the usual clip-space extraction: w +- x, w +- y, w +- z
    // (GL clip space, z from -w to w).
    Frustum f;
    for (int i = 0; i < 6; ++i) {
        const int axis = i / 2;
        const float sign = (i % 2 == 0) ? 1.0f : -1.0f;
        float len = 0;
        for (int c = 0; c < 4; ++c) {
            f.planes[i][c] = m.at(3, c) + sign * m.at(axis, c);
        }
        len = std::sqrt(f.planes[i][0] * f.planes[i][0] + f.planes[i][1] * f.planes[i][1] +
                        f.planes[i][2] * f.planes[i][2]);
        if (len > 0) {
            for (float& v : f.planes[i]) v /= len;
        }
    }
    return f;
}

bool Frustum::Intersects(const Bounds& b) const {
    for (const auto& p : planes) {
        const float dist = p[0] * b.center.x + p[1] * b.center.y + p[2] * b.center.z + p[3];
        const float radius = std::fabs(p[0]) * b.extents.x + std::fabs(p[1]) * b.extents.y +
                             std::fabs(p[2]) * b.extents.z;
        if (dist + radius < 0) return false;
    }
    return true;
}

}  // namespace bh
