#pragma once
#include <btBulletDynamicsCommon.h>

namespace bh::phys {

// Bullet's world with a few changes: its speculative manifolds are in reach, so contacts can
// leave them out; the list that holds them keeps its memory between steps; its object lists
// can be given room in advance.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    const btAlignedObjectArray<btPersistentManifold*>& predictiveManifolds() const {
        return m_predictiveManifolds;
    }

    // Room for this many collision objects and bodies, so adding them does not grow the lists.
    void Reserve(int objects, int bodies) {
        if (m_collisionObjects.capacity() < objects) m_collisionObjects.reserve(objects);
        if (m_nonStaticRigidBodies.capacity() < bodies) m_nonStaticRigidBodies.reserve(bodies);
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
