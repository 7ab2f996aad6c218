#include "engine/physics/detail/CollisionFilter.h"

#include "engine/physics/detail/Actor.h"

namespace bh::phys {

bool CollisionFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                              btBroadphaseProxy* proxy1) const {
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
