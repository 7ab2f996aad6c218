#pragma once
#include "engine/scene/Quaternion.h"
#include "engine/scene/Vector3.h"

namespace bh {

// Column-major 4x4 matrix (m[column * 4 + row]), the layout OpenGL takes as it is.
struct Matrix4x4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }

    static Matrix4x4 identity() { return {}; }
    static Matrix4x4 TRS(const Vector3& t, const Quaternion& r, const Vector3& s);
    Matrix4x4 operator*(const Matrix4x4& o) const;
    Matrix4x4 inverse() const;
    Vector3 MultiplyPoint(const Vector3& p) const;  // with the perspective divide
    Vector3 MultiplyPoint3x4(const Vector3& p) const;
    Vector3 MultiplyVector(const Vector3& v) const;
    Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
};

}  // namespace bh
