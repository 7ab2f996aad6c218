#pragma once
#include <btBulletDynamicsCommon.h>

namespace bh::phys {

// Bullet's world with a few changes: its speculative manifolds are in reach, so contacts can
// leave them out; the list that holds them keeps its memory between steps; its object lists
// can be given room in advance; bodies marked as resting (user index 2 set to kResting, see
// PhysicsScene::Rest) are left out of its passes that move bodies, which would hand back
// their pose unchanged.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    const btAlignedObjectArray<btPersistentManifold*>& predictiveManifolds() const {
        return m_predictiveManifolds;
    }

    static constexpr int kResting = 1;

    // Room for this many collision objects and bodies, so adding them does not grow the lists.
    void Reserve(int objects, int bodies) {
        if (m_collisionObjects.capacity() < objects) m_collisionObjects.reserve(objects);
        if (m_nonStaticRigidBodies.capacity() < bodies) m_nonStaticRigidBodies.reserve(bodies);
        if (moving_.capacity() < bodies) moving_.reserve(bodies);
    }

protected:
    // Bullet's own, with the resting bodies left out; the step's later passes use the same
    // list of the others, in the same order. With none resting, Bullet's own list.
    void predictUnconstraintMotion(btScalar timeStep) override {
        moving_.resize(0);
        if (anyResting) {
            for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
                btRigidBody* body = m_nonStaticRigidBodies[i];
                if (body->getUserIndex2() != kResting) moving_.push_back(body);
            }
        }
        const btAlignedObjectArray<btRigidBody*>& bodies = Moving();
        for (int i = 0; i < bodies.size(); ++i) {
            btRigidBody* body = bodies[i];
            if (body->isStaticOrKinematicObject()) continue;
            body->applyDamping(timeStep);
            body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
        }
    }

    void integrateTransforms(btScalar timeStep) override {
        // Bullet's own also pushes speculative contacts apart when asked to; we never ask.
        btAssert(!m_applySpeculativeContactRestitution);
        btAlignedObjectArray<btRigidBody*>& bodies = Moving();
        if (bodies.size() > 0) integrateTransformsInternal(&bodies[0], bodies.size(), timeStep);
    }

    // Bullet's own version empties the list with clear(), which frees it, so every step with
    // a fast body would allocate it again.
    void createPredictiveContacts(btScalar timeStep) override {
        for (int i = 0; i < m_predictiveManifolds.size(); ++i) {
            m_dispatcher1->releaseManifold(m_predictiveManifolds[i]);
        }
        m_predictiveManifolds.resize(0);
        btAlignedObjectArray<btRigidBody*>& bodies = Moving();
        if (bodies.size() > 0)
            createPredictiveContactsInternal(&bodies[0], bodies.size(), timeStep);
    }

public:
    // Set while some body rests (it then carries kResting).
    bool anyResting = false;

private:
    btAlignedObjectArray<btRigidBody*>& Moving() {
        return anyResting ? moving_ : m_nonStaticRigidBodies;
    }

    btAlignedObjectArray<btRigidBody*> moving_;  // this step's bodies that do not rest
};

}  // namespace bh::phys
