#pragma once
#include <btBulletDynamicsCommon.h>

namespace bh::phys {

// Bullet's dispatcher with room made in advance for its list of contact manifolds, which
// otherwise grows (and allocates) when a crowd of new bodies starts touching. It also leaves
// out the contact test of a pair whose two sides have not changed since the test last ran
// (see PhysicsScene's resting bodies): the test would find exactly what its manifold holds.
class CollisionDispatcher final : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    // Whether a pair that Bullet would test needs it; true unless both sides are unchanged.
    using Unchanged = bool (*)(void* judge, const btCollisionObject* a, const btCollisionObject* b);

    void Reserve(int manifolds) {
        if (m_manifoldsPtr.capacity() < manifolds) m_manifoldsPtr.reserve(manifolds);
    }

    void SetJudge(Unchanged unchanged, void* judge) {
        unchanged_ = unchanged;
        judge_ = judge;
    }
    // Set while some body rests, so that the common case pays one test.
    bool judging = false;

    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        if (!btCollisionDispatcher::needsCollision(a, b)) return false;
        return !(judging && unchanged_(judge_, a, b));
    }

private:
    Unchanged unchanged_ = nullptr;
    void* judge_ = nullptr;
};

}  // namespace bh::phys
