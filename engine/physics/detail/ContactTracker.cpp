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
    runs_.reserve(1024);
    lastRuns_.reserve(1024);
    sortedRuns_.reserve(1024);
    current_.reserve(1024);
    previous_.reserve(1024);
    kept_.reserve(1024);
    merged_.reserve(1024);
    events_.reserve(512);
    points_.reserve(512);
    predictive_.reserve(256);
}

void ContactTracker::Clear() {
    raw_.clear();
    order_.clear();
    runs_.clear();
    lastRuns_.clear();
    current_.clear();
    previous_.clear();
    events_.clear();
    points_.clear();
}

void ContactTracker::Collect(btDispatcher& dispatcher,
                             const btAlignedObjectArray<btPersistentManifold*>& predictive,
                             Unchanged unchanged) {
    // Speculative manifolds made for fast bodies say where a body may hit, not that it does.
    predictive_.clear();
    for (int i = 0; i < predictive.size(); ++i) predictive_.push_back(predictive[i]);
    std::sort(predictive_.begin(), predictive_.end());

    raw_.clear();
    runs_.clear();
    // Which of last step's touching pairs an unchanged manifold carries over, by their place in
    // that (sorted) list, so that they come out in order.
    kept_.assign(previous_.size(), 0);
    size_t carried = 0;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int n = m->getNumContacts();
        if (n == 0) continue;
        if (!predictive_.empty() && std::binary_search(predictive_.begin(), predictive_.end(), m))
            continue;
        const Actor* a0 = ActorOf(m->getBody0());
        const Actor* a1 = ActorOf(m->getBody1());
        if (!a0 || !a1) continue;
        // A pair Bullet left as it was, between two colliders of their own (one key for every
        // point): it touches now exactly if it touched last step, and begins nothing. Its
        // points need not be read.
        if (unchanged && !a0->compound && !a1->compound && unchanged(*a0, *a1)) {
            const ColliderEntry* e0 = a0->MemberAt(0);
            const ColliderEntry* e1 = a1->MemberAt(0);
            if (!e0 || !e1 || e0 == e1) continue;
            if (e0->joinId > e1->joinId) std::swap(e0, e1);
            const uint64_t key = static_cast<uint64_t>(e0->joinId) << 32 | e1->joinId;
            const auto at = std::lower_bound(previous_.begin(), previous_.end(), key);
            if (at != previous_.end() && *at == key) {
                kept_[static_cast<size_t>(at - previous_.begin())] = 1;
                ++carried;
            }
            continue;
        }
        const bool trigger = a0->kind == ActorKind::Trigger || a1->kind == ActorKind::Trigger;
        for (int j = 0; j < n; ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            ColliderEntry* e0 = a0->MemberAt(p.m_index0);
            ColliderEntry* e1 = a1->MemberAt(p.m_index1);
            if (!e0 || !e1 || e0 == e1) continue;
            const bool swapped = e0->joinId > e1->joinId;
            if (swapped) std::swap(e0, e1);
            const uint64_t key = static_cast<uint64_t>(e0->joinId) << 32 | e1->joinId;
            const auto index = static_cast<uint32_t>(raw_.size());
            raw_.push_back({key, &p, e0, e1, p.getDistance(), swapped, trigger});
            if (!runs_.empty() && runs_.back().key == key) {
                ++runs_.back().count;
            } else {
                runs_.push_back({key, index, 1});
            }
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
    if (carried > 0) {
        // Distinct pairs on both sides (a pair of colliders has one manifold), each in order.
        merged_.clear();
        size_t c = 0;
        for (size_t p = 0; p < previous_.size(); ++p) {
            if (!kept_[p]) continue;
            while (c < current_.size() && current_[c] < previous_[p])
                merged_.push_back(current_[c++]);
            merged_.push_back(previous_[p]);
        }
        merged_.insert(merged_.end(), current_.begin() + static_cast<std::ptrdiff_t>(c),
                       current_.end());
        current_.swap(merged_);
    }
    previous_.swap(current_);
}

Vector3 ContactTracker::PointOf(const RawPoint& r) {
    return FromBt((r.source->getPositionWorldOnA() + r.source->getPositionWorldOnB()) * 0.5f);
}

Vector3 ContactTracker::NormalOf(const RawPoint& r) {
    // Bullet's normal points from body 1 towards body 0.
    const Vector3 normal = FromBt(r.source->m_normalWorldOnB);
    return r.swapped ? -normal : normal;
}

void ContactTracker::Sort() {
    // Points by pair, each pair's in Bullet's order. A resting scene hands over the same
    // manifolds with the same points step after step: then the order of the last step holds.
    if (runs_ == lastRuns_) return;
    sortedRuns_.assign(runs_.begin(), runs_.end());
    std::sort(sortedRuns_.begin(), sortedRuns_.end(), [](const Run& x, const Run& y) {
        return x.key != y.key ? x.key < y.key : x.first < y.first;
    });
    order_.clear();
    for (const Run& r : sortedRuns_) {
        for (uint32_t i = 0; i < r.count; ++i) order_.push_back(r.first + i);
    }
    lastRuns_.swap(runs_);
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
        points_.push_back({PointOf(r), NormalOf(r), r.distance, r.e0->collider, r.e1->collider});
    }
    for (const uint32_t* i = begin; i < end; ++i) {
        const RawPoint& r = raw_[*i];
        points_.push_back({PointOf(r), -NormalOf(r), r.distance, r.e1->collider, r.e0->collider});
    }
    if (!head.trigger) {
        ev.relativeVelocity =
            PointVelocity(*head.e1, PointOf(head)) - PointVelocity(*head.e0, PointOf(head));
    }
    events_.push_back(ev);
}

}  // namespace bh::phys
