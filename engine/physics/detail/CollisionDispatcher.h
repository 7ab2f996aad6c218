#pragma once
#include <btBulletDynamicsCommon.h>

namespace bh::phys {

// Bullet's dispatcher with room made in advance for its list of contact manifolds, which
// otherwise grows (and allocates) when a crowd of new bodies starts touching.
class CollisionDispatcher final : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;

    void Reserve(int manifolds) {
        if (m_manifoldsPtr.capacity() < manifolds) m_manifoldsPtr.reserve(manifolds);
    }
};

}  // namespace bh::phys
