#pragma once
#include <btBulletDynamicsCommon.h>

namespace bh::phys {

// Bullet's world with two changes: its speculative manifolds are in reach, so contacts can
// leave them out, and the list that holds them keeps its memory between steps.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    const btAlignedObjectArray<btPersistentManifold*>& predictiveManifolds() const {
        return m_predictiveManifolds;
    }

protected:
    // Bullet's own version empties the list with clear(), which frees it, so every step with
    // a fast body would allocate it again.
    void createPredictiveContacts(btScalar timeStep) override {
        for (int i = 0; i < m_predictiveManifolds.size(); ++i) {
            m_dispatcher1->releaseManifold(m_predictiveManifolds[i]);
        }
        m_predictiveManifolds.resize(0);
        if (m_nonStaticRigidBodies.size() > 0) {
            createPredictiveContactsInternal(&m_nonStaticRigidBodies[0],
                                             m_nonStaticRigidBodies.size(), timeStep);
        }
    }
};

}  // namespace bh::phys
