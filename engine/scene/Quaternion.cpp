/*
 * Makes rotations from angles, axes and view directions, blends and compares them, and reads them
 * back as Euler angles. Angles are degrees at the interface and radians inside. Euler and
 * eulerAngles share one order, z first, then x, then y, and must change together. Inputs that
 * leave a rotation undefined, such as a zero quaternion or a zero forward vector, give identity.
 */
#include "engine/scene/Quaternion.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Mathf.h"

namespace bh {
namespace {

// A quaternion stores the sine and cosine of half the angle: 90 degrees about x gives about
// (0.707, 0, 0, 0.707).
Quaternion AxisQuat(float rad, int axis) {
    const float s = std::sin(rad * 0.5f), c = std::cos(rad * 0.5f);
    switch (axis) {
        case 0: return {s, 0, 0, c};
        case 1: return {0, s, 0, c};
        default: return {0, 0, s, c};
    }
}

float WrapDegrees(float deg) {
    float d = std::fmod(deg, 360.0f);
    // fmod keeps the sign of its input, so -90 arrives here as -90 and becomes 270.
    if (d < 0) d += 360.0f;
    // Rounding can land a hair under 360; that is 0 for anyone reading the angle.
    if (d >= 359.9999f) d = 0.0f;
    return d;
}

}  // namespace

// The rightmost factor acts first, hence z, x, y.
Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    return AxisQuat(yDeg * Mathf::Deg2Rad, 1) * AxisQuat(xDeg * Mathf::Deg2Rad, 0) *
           AxisQuat(zDeg * Mathf::Deg2Rad, 2);
}

Quaternion Quaternion::AngleAxis(float deg, const Vector3& axis) {
    const Vector3 n = axis.normalized();
    const float half = deg * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::normalized() const {
    const float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-12f) return identity();
    return {x / m, y / m, z / m, w / m};
}

Vector3 Quaternion::operator*(const Vector3& v) const {
    // v' = v + 2w (u x v) + 2 u x (u x v), u = (x, y, z)
    const Vector3 u{x, y, z};
    // t holds 2 (u x v), which both remaining terms need, so two cross products do the whole
    // rotation. The shortcut holds for unit quaternions only.
    const Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
}

// In this order m12 is minus the sine of x, while m02 over m22 gives y and m10 over m11 gives z.
// The x angle comes from asin, so it is limited to 0 to 90 or 270 to 360; an x of 100 returns as
// an equivalent set of three angles.
Vector3 Quaternion::eulerAngles() const {
    const Quaternion q = normalized();
    // Rotation matrix entries needed for R = Ry * Rx * Rz.
    const float m02 = 2 * (q.x * q.z + q.w * q.y);
    const float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
    const float m10 = 2 * (q.x * q.y + q.w * q.z);
    const float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
    const float m12 = 2 * (q.y * q.z - q.w * q.x);
    const float m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
    const float m20 = 2 * (q.x * q.z - q.w * q.y);
    // Rounding can push the sine slightly past 1, where asin would return NaN.
    const float sx = std::clamp(-m12, -1.0f, 1.0f);
    float ex = std::asin(sx), ey, ez;
    // Beyond about 89.7 degrees of pitch both arguments of each atan2 shrink towards zero and
    // their ratio is mostly rounding noise.
    if (std::fabs(sx) < 0.99999f) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: yaw and roll are one degree of freedom; keep it in yaw.
        ey = std::atan2(-m20, m00);
        ez = 0;
    }
    return {WrapDegrees(ex * Mathf::Rad2Deg), WrapDegrees(ey * Mathf::Rad2Deg),
            WrapDegrees(ez * Mathf::Rad2Deg)};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() < 1e-12f) return identity();
    Vector3 r = Vector3::Cross(up, f);
    if (r.sqrMagnitude() < 1e-12f) {
        // Forward parallel to up: any right axis will do; pick one that is stable.
        r = Vector3::Cross(std::fabs(f.y) < 0.9f ? Vector3::up() : Vector3::right(), f);
    }
    r = r.normalized();
    // f and r are perpendicular unit vectors, so u needs no normalizing. It replaces the given up,
    // which may lean towards forward.
    const Vector3 u = Vector3::Cross(f, r);
    // Columns of the rotation matrix are r, u, f.
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    // Each branch solves first for a component that is large, with s four times its value, so the
    // divisions stay away from zero. Identity has trace 3, s = 4 and w = 1; a half turn about y
    // has trace -1 and takes the m11 branch with y = 1.
    const float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0) {
        const float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& bIn, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    Quaternion b = bIn;
    float d = Dot(a, b);
    // q and -q are the same rotation; flipping one side makes the blend take the shorter way
    // round.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Under about 1.8 degrees between the quaternions, sin(theta) is too small to divide by well,
    // and a normalized straight blend is nearly identical.
    if (d > 0.9995f) {
        return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                          a.w + (b.w - a.w) * t}
            .normalized();
    }
    const float theta = std::acos(d);
    const float sa = std::sin((1 - t) * theta) / std::sin(theta);
    const float sb = std::sin(t * theta) / std::sin(theta);
    return {a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    const float d = std::min(std::fabs(Dot(a.normalized(), b.normalized())), 1.0f);
    return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

}  // namespace bh
