#include "engine/physics/detail/ContactTracker.h"

#include <algorithm>

#include "engine/physics/detail/Actor.h"
#include "engine/physics/detail/BulletMath.h"

namespace bh::phys {
namespace {

// Velocity of the entry's body at a world point, before the step moved it.
Vector3 PointVelocity(const ColliderEntry& e, const Vector3& point) {
    const Actor* a = e.actor;
    if (!a || a->kind != ActorKind::Body) return {};
    const btRigidBody* body = a->rigid();
    const btVector3 r = ToBt(point) - body->getWorldTransform().getOrigin();
    if (a->kinematic) {
        // Bullet's own, from the move of this step; the solver leaves it alone.
        return FromBt(body->getInterpolationLinearVelocity() +
                      body->getInterpolationAngularVelocity().cross(r));
    }
    return FromBt(a->preLinear + a->preAngular.cross(r));
}

}  // namespace

ContactTracker::ContactTracker() {
    // Room for a busy stage's contacts up front: a burst of new touches (the goal's balls
    // landing) must not grow the lists in its step.
    raw_.reserve(2048);
    order_.reserve(2048);
    orderKeys_.reserve(2048);
    sortScratch_.reserve(2048);
    current_.reserve(1024);
    previous_.reserve(1024);
    events_.reserve(512);
    points_.reserve(512);
    predictive_.reserve(256);
}

void ContactTracker::Clear() {
    raw_.clear();
    order_.clear();
    orderKeys_.clear();
    current_.clear();
    previous_.clear();
    events_.clear();
    points_.clear();
}

void ContactTracker::Collect(btDispatcher& dispatcher,
                             const btAlignedObjectArray<btPersistentManifold*>& predictive) {
    // Speculative manifolds made for fast bodies say where a body may hit, not that it does.
    predictive_.clear();
    for (int i = 0; i < predictive.size(); ++i) predictive_.push_back(predictive[i]);
    std::sort(predictive_.begin(), predictive_.end());

    raw_.clear();
    uint32_t seq = 0;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int n = m->getNumContacts();
        if (n == 0) continue;
        if (std::binary_search(predictive_.begin(), predictive_.end(), m)) continue;
        const Actor* a0 = ActorOf(m->getBody0());
        const Actor* a1 = ActorOf(m->getBody1());
        if (!a0 || !a1) continue;
        const bool trigger = a0->kind == ActorKind::Trigger || a1->kind == ActorKind::Trigger;
        for (int j = 0; j < n; ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            ColliderEntry* e0 = a0->MemberAt(p.m_index0);
            ColliderEntry* e1 = a1->MemberAt(p.m_index1);
            if (!e0 || !e1 || e0 == e1) continue;
            // Bullet's normal points from body 1 towards body 0.
            Vector3 normal = FromBt(p.m_normalWorldOnB);
            if (e0->joinId > e1->joinId) {
                std::swap(e0, e1);
                normal = -normal;
            }
            const Vector3 point =
                FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
            const uint64_t key = static_cast<uint64_t>(e0->joinId) << 32 | e1->joinId;
            raw_.push_back({key, seq++, e0, e1, point, normal, p.getDistance(), trigger});
        }
    }
    Sort();

    events_.clear();
    points_.clear();
    current_.clear();
    const uint32_t* order = order_.data();
    const size_t n = order_.size();
    for (size_t begin = 0; begin < n;) {
        size_t end = begin + 1;
        while (end < n && raw_[order[end]].key == raw_[order[begin]].key) ++end;
        Emit(order + begin, order + end);
        begin = end;
    }
    previous_.swap(current_);
}

void ContactTracker::Sort() {
    // Points by pair, each pair's in Bullet's order. A resting scene hands over the same
    // manifolds with the same points step after step: then the order of the last step holds.
    bool same = orderKeys_.size() == raw_.size();
    for (size_t i = 0; same && i < raw_.size(); ++i) same = orderKeys_[i] == raw_[i].key;
    if (same) return;
    orderKeys_.clear();
    sortScratch_.clear();
    for (const RawPoint& r : raw_) {
        orderKeys_.push_back(r.key);
        sortScratch_.emplace_back(r.key, r.seq);
    }
    std::sort(sortScratch_.begin(), sortScratch_.end());
    order_.clear();
    for (const auto& [key, seq] : sortScratch_) order_.push_back(seq);
}

void ContactTracker::Emit(const uint32_t* begin, const uint32_t* end) {
    const RawPoint& head = raw_[*begin];
    float closest = head.distance;
    for (const uint32_t* i = begin + 1; i < end; ++i)
        closest = std::min(closest, raw_[*i].distance);
    const bool was = std::binary_search(previous_.begin(), previous_.end(), head.key);
    const float enter = head.trigger ? 0.0f : kTouchDistance;
    if (!was && closest > enter) return;
    current_.push_back(head.key);
    if (was) return;

    PairEvent ev;
    ev.trigger = head.trigger;
    ev.a = head.e0->collider;
    ev.b = head.e1->collider;
    ev.joinA = head.e0->joinId;
    ev.joinB = head.e1->joinId;
    ev.bodyA = head.e0->owner;
    ev.bodyB = head.e1->owner;
    ev.first = static_cast<uint32_t>(points_.size());
    ev.count = static_cast<uint32_t>(end - begin);
    for (const uint32_t* i = begin; i < end; ++i) {
        const RawPoint& r = raw_[*i];
        points_.push_back({r.point, r.normal, r.distance, r.e0->collider, r.e1->collider});
    }
    for (const uint32_t* i = begin; i < end; ++i) {
        const RawPoint& r = raw_[*i];
        points_.push_back({r.point, -r.normal, r.distance, r.e1->collider, r.e0->collider});
    }
    if (!head.trigger) {
        ev.relativeVelocity =
            PointVelocity(*head.e1, head.point) - PointVelocity(*head.e0, head.point);
    }
    events_.push_back(ev);
}

}  // namespace bh::phys
