/*
 * Answers raycasts and box overlaps in two stages: a walk down Bullet's broadphase trees discards
 * whatever the query's bounds cannot reach, then an exact shape test runs on the members of the
 * actors that remain. Both queries call PrepareQuery before the walk, so the trees and poses they
 * read are up to date. The node stack and the overlap result list belong to the object and are
 * reused from call to call, so a query must not be started from inside another one's visit.
 */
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

// The shift binds tighter than the &, so this reads bit number `layer` of the mask: layer 3 passes
// with mask 8 but not with mask 4. The layer must lie in 0 to 31 for the shift to be defined.
bool OnLayers(const ColliderEntry& e, uint32_t mask) {
    return (mask >> e.collider->gameObject()->layer() & 1u) != 0;
}

// Narrows the stretch [0, maxT] of the ray to the part inside each pair of planes in turn. With
// origin 0, inverse direction 1 and planes at 2 and 4, the stretch becomes [2, 4]; if maxT is 1 it
// is empty and the box is missed.
bool RayMeetsBounds(const Vector3& o, const Vector3& invDir, float maxT, const btDbvtVolume& v) {
    const btVector3& lo = v.Mins();
    const btVector3& hi = v.Maxs();
    float t0 = 0.0f, t1 = maxT;
    for (int i = 0; i < 3; ++i) {
        float a = (lo[i] - o[i]) * invDir[i];
        float b = (hi[i] - o[i]) * invDir[i];
        // A negative direction meets the high plane first.
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        // Strict, so bounds that begin exactly at maxT still count. Raycast needs that to see
        // colliders tied with its best hit.
        if (t0 > t1) return false;
    }
    return true;
}

}  // namespace

template <class Test, class Visit>
void SceneQueries::VisitLeaves(Test&& test, Visit&& visit) {
    // The broadphase keeps more than one tree, and an object sits in one of them, so all are
    // walked.
    btDbvtBroadphase& bp = scene_.broadphase();
    for (const btDbvt& set : bp.m_sets) {
        if (!set.m_root) continue;
        stack_.clear();
        stack_.push_back(set.m_root);
        while (!stack_.empty()) {
            const btDbvtNode* node = stack_.back();
            stack_.pop_back();
            // Tested when popped, not when pushed, so a limit that has shrunk in the meantime also
            // prunes nodes already waiting.
            if (!test(node->volume)) continue;
            if (node->isleaf()) {
                const auto* proxy = static_cast<const btBroadphaseProxy*>(node->data);
                const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
                if (const Actor* actor = ActorOf(object)) visit(*actor);
            } else {
                stack_.push_back(node->childs[0]);
                stack_.push_back(node->childs[1]);
            }
        }
    }
}

bool SceneQueries::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                           uint32_t layerMask, bool hitTriggers, RaycastHit* hit) {
    const Vector3 dir = direction.normalized();
    // The negated comparison also turns away a NaN distance; zero is allowed.
    if (dir == Vector3{} || !(maxDistance >= 0.0f)) return false;
    scene_.PrepareQuery();
    float best = std::min(maxDistance, kLongestRay);
    const Vector3 invDir{dir.x != 0 ? 1.0f / dir.x : 1e30f, dir.y != 0 ? 1.0f / dir.y : 1e30f,
                         dir.z != 0 ? 1.0f / dir.z : 1e30f};
    const ColliderEntry* winner = nullptr;
    Vector3 winnerNormal;
    // `best` is captured by reference: after a hit at 5, subtrees starting beyond 5 are skipped.
    VisitLeaves([&](const btDbvtVolume& v) { return RayMeetsBounds(origin, invDir, best, v); },
                [&](const Actor& actor) {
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
                });
    if (!winner) return false;
    // Callers may pass null to learn only whether something was hit; on a miss `hit` is left
    // untouched.
    if (hit) {
        hit->collider = winner->collider;
        hit->rigidbody = winner->owner;
        hit->distance = best;
        hit->point = origin + dir * best;
        hit->normal = winnerNormal;
    }
    return true;
}

// The returned list is the member itself, so the next OverlapBox call overwrites it.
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
    // Half size of the upright box enclosing the rotated one. A unit half-extent cube turned 45
    // degrees about z reaches 0.707 + 0.707 = 1.414 along x and y, and 1 along z.
    const Vector3 reach{
        std::fabs(ax.x) * box.half.x + std::fabs(ay.x) * box.half.y + std::fabs(az.x) * box.half.z,
        std::fabs(ax.y) * box.half.x + std::fabs(ay.y) * box.half.y + std::fabs(az.y) * box.half.z,
        std::fabs(ax.z) * box.half.x + std::fabs(ay.z) * box.half.y + std::fabs(az.z) * box.half.z};
    const btDbvtVolume bounds = btDbvtVolume::FromMM(ToBt(center - reach), ToBt(center + reach));
    VisitLeaves([&](const btDbvtVolume& v) { return Intersect(v, bounds); },
                [&](const Actor& actor) {
                    for (ColliderEntry* e : actor.members) {
                        if (!OnLayers(*e, layerMask) || (e->trigger && !hitTriggers)) continue;
                        // The enclosing bounds are larger than a tilted box, and an actor's bounds
                        // cover all its members, so each member needs the exact test.
                        if (BoxTouchesShape(box, scene_.PoseOf(*e))) found_.push_back(e);
                    }
                });
    // Leaves arrive in tree order, which depends on the tree's shape; sorting by joining order
    // makes the result repeatable.
    std::sort(found_.begin(), found_.end(),
              [](const ColliderEntry* x, const ColliderEntry* y) { return x->joinId < y->joinId; });
    return found_;
}

}  // namespace bh::phys
