#include "engine/physics/detail/CollisionFilter.h"

#include "engine/physics/detail/Actor.h"

namespace bh::phys {

namespace {

constexpr int kStatic = 1 << 1, kKinematic = 1 << 2, kDynamic = 1 << 3;
constexpr int kLooseTrigger = 1 << 4, kRidingTrigger = 1 << 5;

}  // namespace

CollisionFilter::Bits CollisionFilter::BitsOf(const Actor& a) {
    // What Pairs lets each kind meet.
    switch (a.kind) {
        case ActorKind::Static:
            return {kStatic, kDynamic | kRidingTrigger};
        case ActorKind::Trigger:
            return a.body ? Bits{kRidingTrigger, kStatic | kKinematic | kDynamic}
                          : Bits{kLooseTrigger, kKinematic | kDynamic};
        case ActorKind::Body:
            break;
    }
    if (a.kinematic) return {kKinematic, kDynamic | kLooseTrigger | kRidingTrigger};
    return {kDynamic, kStatic | kKinematic | kDynamic | kLooseTrigger | kRidingTrigger};
}

bool CollisionFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                              btBroadphaseProxy* proxy1) const {
    if (!(proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) ||
        !(proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask)) {
        return false;
    }
    const auto* o0 = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    const Actor* a = ActorOf(o0);
    const Actor* b = ActorOf(o1);
    return a && b && Pairs(*a, *b);
}

bool CollisionFilter::Pairs(const Actor& a, const Actor& b) const {
    if (a.OwnerBody() && a.OwnerBody() == b.OwnerBody()) return false;
    if (Ignored(a.layer, b.layer)) return false;
    const bool triggerA = a.kind == ActorKind::Trigger;
    const bool triggerB = b.kind == ActorKind::Trigger;
    if (triggerA && triggerB) return false;
    if (triggerA || triggerB) return a.OwnerBody() != nullptr || b.OwnerBody() != nullptr;
    return a.IsDynamic() || b.IsDynamic();
}

void CollisionFilter::SetIgnored(int layerA, int layerB, bool ignore) {
    if (ignore) {
        ignored_[layerA] |= 1u << layerB;
        ignored_[layerB] |= 1u << layerA;
    } else {
        ignored_[layerA] &= ~(1u << layerB);
        ignored_[layerB] &= ~(1u << layerA);
    }
}

}  // namespace bh::phys
