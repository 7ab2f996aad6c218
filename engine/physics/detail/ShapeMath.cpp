#include "engine/physics/detail/ShapeMath.h"

#include <algorithm>
#include <cmath>

namespace bh::phys {
namespace {

bool RayHitsBox(const Vector3& origin, const Vector3& dir, float maxDistance, const ShapePose& box,
                float& distance, Vector3& normal) {
    const Quaternion inv = Quaternion::Inverse(box.rotation);
    const Vector3 o = inv * (origin - box.center);
    const Vector3 d = inv * dir;
    if (std::fabs(o.x) < box.half.x && std::fabs(o.y) < box.half.y && std::fabs(o.z) < box.half.z) {
        return false;  // starts inside
    }
    float tMin = -1e30f, tMax = 1e30f;
    int axis = -1;
    float sign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float h = box.half[i];
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < -h || o[i] > h) return false;
            continue;
        }
        float t0 = (-h - o[i]) / d[i];
        float t1 = (h - o[i]) / d[i];
        float s = -1.0f;  // entering through the face on the negative side
        if (t0 > t1) {
            std::swap(t0, t1);
            s = 1.0f;
        }
        if (t0 > tMin) {
            tMin = t0;
            axis = i;
            sign = s;
        }
        tMax = std::min(tMax, t1);
        if (tMin > tMax) return false;
    }
    if (axis < 0 || tMin < 0.0f || tMin > maxDistance) return false;
    Vector3 n{};
    n[axis] = sign;
    distance = tMin;
    normal = box.rotation * n;
    return true;
}

bool RayHitsSphere(const Vector3& origin, const Vector3& dir, float maxDistance,
                   const ShapePose& sphere, float& distance, Vector3& normal) {
    const float r = sphere.half.x;
    const Vector3 oc = origin - sphere.center;
    const float c = oc.sqrMagnitude() - r * r;
    if (c < 0.0f) return false;  // starts inside
    const float b = Vector3::Dot(oc, dir);
    if (b > 0.0f) return false;  // pointing away
    const float disc = b * b - c;
    if (disc < 0.0f) return false;
    const float t = std::max(0.0f, -b - std::sqrt(disc));
    if (t > maxDistance) return false;
    distance = t;
    normal = (oc + dir * t).normalized();
    return true;
}

void Axes(const Quaternion& q, Vector3 (&axes)[3]) {
    axes[0] = q * Vector3::right();
    axes[1] = q * Vector3::up();
    axes[2] = q * Vector3::forward();
}

// Separating-axis test of two oriented boxes (the 15 axes).
bool BoxesTouch(const ShapePose& a, const ShapePose& b) {
    Vector3 A[3], B[3];
    Axes(a.rotation, A);
    Axes(b.rotation, B);
    float R[3][3], absR[3][3];
    constexpr float kEps = 1e-6f;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            R[i][j] = Vector3::Dot(A[i], B[j]);
            absR[i][j] = std::fabs(R[i][j]) + kEps;
        }
    }
    const Vector3 d = b.center - a.center;
    const float t[3] = {Vector3::Dot(d, A[0]), Vector3::Dot(d, A[1]), Vector3::Dot(d, A[2])};
    const Vector3& ha = a.half;
    const Vector3& hb = b.half;
    for (int i = 0; i < 3; ++i) {
        const float rb = hb.x * absR[i][0] + hb.y * absR[i][1] + hb.z * absR[i][2];
        if (std::fabs(t[i]) > ha[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ha.x * absR[0][j] + ha.y * absR[1][j] + ha.z * absR[2][j];
        const float tj = t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j];
        if (std::fabs(tj) > ra + hb[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float ra = ha[i1] * absR[i2][j] + ha[i2] * absR[i1][j];
            const float rb = hb[j1] * absR[i][j2] + hb[j2] * absR[i][j1];
            const float tl = std::fabs(t[i2] * R[i1][j] - t[i1] * R[i2][j]);
            if (tl > ra + rb) return false;
        }
    }
    return true;
}

bool BoxTouchesSphere(const ShapePose& box, const ShapePose& sphere) {
    const Vector3 local = Quaternion::Inverse(box.rotation) * (sphere.center - box.center);
    const Vector3 closest{std::clamp(local.x, -box.half.x, box.half.x),
                          std::clamp(local.y, -box.half.y, box.half.y),
                          std::clamp(local.z, -box.half.z, box.half.z)};
    const float r = sphere.half.x;
    return (local - closest).sqrMagnitude() <= r * r;
}

}  // namespace

bool RayHitsShape(const Vector3& origin, const Vector3& dir, float maxDistance,
                  const ShapePose& shape, float& distance, Vector3& normal) {
    return shape.sphere ? RayHitsSphere(origin, dir, maxDistance, shape, distance, normal)
                        : RayHitsBox(origin, dir, maxDistance, shape, distance, normal);
}

bool BoxTouchesShape(const ShapePose& box, const ShapePose& shape) {
    return shape.sphere ? BoxTouchesSphere(box, shape) : BoxesTouch(box, shape);
}

}  // namespace bh::phys
