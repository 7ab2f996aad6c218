#include "game/track/WallProbe.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {

// Bounds are widened by this much before they are compared, so that rounding (and the
// physics world's least box size) can only make a box be asked alone, never be skipped.
constexpr float kMargin = 0.1f;

// Half-size of the world bound of a box `half` turned by `q`: the absolute rotation matrix
// times the half-size.
bh::Vector3 Reach(const bh::Vector3& half, const bh::Quaternion& q) {
    const float n = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    const float s = n > 0 ? 2.0f / n : 0.0f;  // normalises on the way
    const float xx = q.x * q.x * s, yy = q.y * q.y * s, zz = q.z * q.z * s;
    const float xy = q.x * q.y * s, xz = q.x * q.z * s, yz = q.y * q.z * s;
    const float wx = q.w * q.x * s, wy = q.w * q.y * s, wz = q.w * q.z * s;
    const bh::Vector3 h{std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)};
    return {std::fabs(1 - yy - zz) * h.x + std::fabs(xy - wz) * h.y + std::fabs(xz + wy) * h.z,
            std::fabs(xy + wz) * h.x + std::fabs(1 - xx - zz) * h.y + std::fabs(yz - wx) * h.z,
            std::fabs(xz - wy) * h.x + std::fabs(yz + wx) * h.y + std::fabs(1 - xx - yy) * h.z};
}

bool Overlap(const bh::Vector3& alo, const bh::Vector3& ahi, const bh::Vector3& blo,
             const bh::Vector3& bhi) {
    return alo.x <= bhi.x && blo.x <= ahi.x && alo.y <= bhi.y && blo.y <= ahi.y && alo.z <= bhi.z &&
           blo.z <= ahi.z;
}

}  // namespace

void WallProbe::Add(const bh::Vector3& centre, const bh::Vector3& half,
                    const bh::Quaternion& rotation) {
    const bh::Vector3 reach = Reach(half, rotation) + bh::Vector3{kMargin, kMargin, kMargin};
    boxes_.push_back({centre, half, rotation, centre - reach, centre + reach});
}

bool WallProbe::AnyTouches(uint32_t layers) {
    queries_ = 0;
    if (boxes_.empty()) return false;
    bh::Vector3 lo = boxes_[0].lo, hi = boxes_[0].hi;
    for (const Box& b : boxes_) {
        lo = {std::min(lo.x, b.lo.x), std::min(lo.y, b.lo.y), std::min(lo.z, b.lo.z)};
        hi = {std::max(hi.x, b.hi.x), std::max(hi.y, b.hi.y), std::max(hi.z, b.hi.z)};
    }
    const std::span<bh::Collider*> out(found_);
    // Every box lies inside this one, so a wall that touches none of it touches no box.
    ++queries_;
    const int found = bh::Physics::OverlapBoxNonAlloc((lo + hi) * 0.5f, (hi - lo) * 0.5f, out,
                                                      bh::Quaternion::identity(), layers);
    if (found == 0) return false;
    // A full buffer may have dropped walls: then no bound can rule a box out.
    const bool bounded = found < static_cast<int>(found_.size()) && BoundWalls(found);
    for (const Box& b : boxes_) {
        if (bounded && !Reaches(b)) continue;
        ++queries_;
        if (bh::Physics::OverlapBoxNonAlloc(b.centre, b.half, out, b.rotation, layers) > 0)
            return true;
    }
    return false;
}

bool WallProbe::BoundWalls(int found) {
    wallCount_ = 0;
    for (int i = 0; i < found; ++i) {
        const bh::Collider* c = found_[i];
        // Only a static box is placed by its transform alone; anything else is asked for.
        if (!c || c->shape() != bh::Collider::Shape::Box || c->attachedRigidbody()) return false;
        const auto* box = static_cast<const bh::BoxCollider*>(c);
        const bh::Transform* t = box->transform();
        const bh::Vector3 scale = t->lossyScale();
        const bh::Quaternion q = t->rotation();
        const bh::Vector3 centre = t->position() + q * bh::Vector3::Scale(box->center, scale);
        const bh::Vector3 reach = Reach(bh::Vector3::Scale(box->size, scale) * 0.5f, q) +
                                  bh::Vector3{kMargin, kMargin, kMargin};
        walls_[wallCount_++] = {centre - reach, centre + reach};
    }
    return true;
}

bool WallProbe::Reaches(const Box& box) const {
    for (int i = 0; i < wallCount_; ++i)
        if (Overlap(box.lo, box.hi, walls_[i].lo, walls_[i].hi)) return true;
    return false;
}
