#pragma once
#include <ostream>

#include "engine/scene/Matrix4x4.h"
#include "engine/scene/Vector3.h"

namespace bh {

// An axis-aligned box: a centre and the half-size along each axis.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    constexpr Bounds(const Vector3& c, const Vector3& size) : center(c), extents(size * 0.5f) {}

    static Bounds FromMinMax(const Vector3& min, const Vector3& max);

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void SetMinMax(const Vector3& min, const Vector3& max);

    void Encapsulate(const Vector3& point);
    void Encapsulate(const Bounds& other);
    void Expand(float amount) { extents += Vector3{amount, amount, amount} * 0.5f; }
    bool Contains(const Vector3& point) const;
    bool Intersects(const Bounds& other) const;

    // The smallest axis-aligned box around this box after `m` (rotation, scale, translation).
    Bounds Transformed(const Matrix4x4& m) const;

    bool operator==(const Bounds&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Bounds& b) {
    return out << "Bounds(center " << b.center << ", extents " << b.extents << ')';
}

}  // namespace bh
