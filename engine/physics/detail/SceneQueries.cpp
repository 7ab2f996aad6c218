#include "engine/physics/detail/SceneQueries.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/detail/Actor.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/PhysicsScene.h"
#include "engine/physics/detail/ShapeMath.h"
#include "engine/scene/GameObject.h"

namespace bh::phys {
namespace {

// Rays longer than this are cut: the broadphase works with finite segments.
constexpr float kLongestRay = 1e6f;
// A ray whose bounds are at most this wide across two axes is looked up by its bounds.
constexpr float kThinRay = 2.0f;
// The bounds of such a ray are widened by this much, so no rounding of the ray's end can
// leave out an object the ray touches.
constexpr float kRayBoundsPad = 1e-3f;

// The shift binds tighter than the &, so this reads bit number `layer` of the mask: layer 3 passes
// with mask 8 but not with mask 4. The layer must lie in 0 to 31 for the shift to be defined.
bool OnLayers(const ColliderEntry& e, uint32_t mask) {
    return (mask >> e.collider->gameObject()->layer() & 1u) != 0;
}

// The actor of a proxy the broadphase hands over, if it has one; the walk always goes on.
template <class Visit>
bool VisitProxy(const btBroadphaseProxy* proxy, Visit& visit) {
    if (const Actor* actor = ActorOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)))
        visit(*actor);
    return true;
}

// Bullet's broadphase hands over each collision object whose bounds the query crosses.
template <class Visit>
class RayVisitor final : public btBroadphaseRayCallback {
public:
    RayVisitor(const Vector3& dir, float length, Visit& visit) : visit_(visit) {
        const btVector3 d = ToBt(dir);
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = d[i] != 0 ? 1.0f / d[i] : 1e30f;
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        m_lambda_max = length;
    }
    bool process(const btBroadphaseProxy* proxy) override { return VisitProxy(proxy, visit_); }

private:
    Visit& visit_;
};

template <class Visit>
class BoxVisitor final : public btBroadphaseAabbCallback {
public:
    explicit BoxVisitor(Visit& visit) : visit_(visit) {}
    bool process(const btBroadphaseProxy* proxy) override { return VisitProxy(proxy, visit_); }

private:
    Visit& visit_;
};

}  // namespace

bool SceneQueries::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                           uint32_t layerMask, bool hitTriggers, RaycastHit* hit) {
    const Vector3 dir = direction.normalized();
    if (dir == Vector3{} || !(maxDistance >= 0.0f)) return false;
    scene_.PrepareQuery();
    float best = std::min(maxDistance, kLongestRay);
    const ColliderEntry* winner = nullptr;
    Vector3 winnerNormal;
    auto visit = [&](const Actor& actor) {
        for (const ColliderEntry* e : actor.members) {
            if (!OnLayers(*e, layerMask) || (e->trigger && !hitTriggers)) continue;
            float t;
            Vector3 n;
            if (!RayHitsShape(origin, dir, best, scene_.PoseOf(*e), t, n)) continue;
            // Ties go to the collider that joined first, so results never depend on the
            // shape of the tree.
            if (!winner || t < best || (t == best && e->joinId < winner->joinId)) {
                best = t;
                winner = e;
                winnerNormal = n;
            }
        }
    };
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + dir * best);
    btVector3 lo = from, hi = from;
    lo.setMin(to);
    hi.setMax(to);
    const btVector3 reach = hi - lo;
    const int thin = (reach.x() <= kThinRay) + (reach.y() <= kThinRay) + (reach.z() <= kThinRay);
    if (thin >= 2) {
        // A short or nearly axis-aligned ray (a ball's or a bomb's floor ray): the broadphase's
        // box walk over the ray's bounds is cheaper than its ray walk and hands over every
        // object the ray walk would, and some more. The winner is the same: the exact test
        // decides, and neither the order of the walk nor the extra objects change it.
        BoxVisitor<decltype(visit)> boxes(visit);
        const btVector3 pad(kRayBoundsPad, kRayBoundsPad, kRayBoundsPad);
        scene_.broadphase().aabbTest(lo - pad, hi + pad, boxes);
    } else {
        RayVisitor<decltype(visit)> rays(dir, best, visit);
        scene_.broadphase().rayTest(from, to, rays);
    }
    if (!winner) return false;
    if (hit) {
        hit->collider = winner->collider;
        hit->rigidbody = winner->owner;
        hit->distance = best;
        hit->point = origin + dir * best;
        hit->normal = winnerNormal;
    }
    return true;
}

const std::vector<ColliderEntry*>& SceneQueries::OverlapBox(const Vector3& center,
                                                            const Vector3& halfExtents,
                                                            const Quaternion& orientation,
                                                            uint32_t layerMask, bool hitTriggers) {
    found_.clear();
    scene_.PrepareQuery();
    const ShapePose box{
        center,
        orientation.normalized(),
        {std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z)},
        false};
    const Vector3 ax = box.rotation * Vector3::right();
    const Vector3 ay = box.rotation * Vector3::up();
    const Vector3 az = box.rotation * Vector3::forward();
    const Vector3 reach{
        std::fabs(ax.x) * box.half.x + std::fabs(ay.x) * box.half.y + std::fabs(az.x) * box.half.z,
        std::fabs(ax.y) * box.half.x + std::fabs(ay.y) * box.half.y + std::fabs(az.y) * box.half.z,
        std::fabs(ax.z) * box.half.x + std::fabs(ay.z) * box.half.y + std::fabs(az.z) * box.half.z};
    auto visit = [&](const Actor& actor) {
        for (ColliderEntry* e : actor.members) {
            if (!OnLayers(*e, layerMask) || (e->trigger && !hitTriggers)) continue;
            if (BoxTouchesShape(box, scene_.PoseOf(*e))) found_.push_back(e);
        }
    };
    BoxVisitor<decltype(visit)> boxes(visit);
    scene_.broadphase().aabbTest(ToBt(center - reach), ToBt(center + reach), boxes);
    std::sort(found_.begin(), found_.end(),
              [](const ColliderEntry* x, const ColliderEntry* y) { return x->joinId < y->joinId; });
    return found_;
}

}  // namespace bh::phys
