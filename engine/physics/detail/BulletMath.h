#pragma once
// Conversions between our math types and Bullet's. Both use the same quaternion algebra, so
// numbers pass through unchanged.
#include <btBulletDynamicsCommon.h>

#include "engine/scene/Quaternion.h"
#include "engine/scene/Vector3.h"

namespace bh::phys {

inline btVector3 ToBt(const Vector3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const Quaternion& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Quaternion FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
inline btTransform ToBt(const Vector3& p, const Quaternion& q) {
    return btTransform(ToBt(q), ToBt(p));
}

}  // namespace bh::phys
