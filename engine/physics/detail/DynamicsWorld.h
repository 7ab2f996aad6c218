#pragma once
#include <btBulletDynamicsCommon.h>

namespace bh::phys {

// Bullet's world with a few changes: its speculative manifolds are in reach, so contacts can
// leave them out; the list that holds them keeps its memory between steps; its object lists
// can be given room in advance; bodies marked as resting (user index 2 holds kResting, see
// PhysicsScene::Rest) are left out of its passes that move bodies, which would hand back
// their pose unchanged, and once bounded at rest they are not bounded again (below).
class DynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    DynamicsWorld(btDispatcher* dispatcher, btDbvtBroadphase* broadphase,
                  btConstraintSolver* solver, btCollisionConfiguration* config)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config), tree_(*broadphase) {}

    const btAlignedObjectArray<btPersistentManifold*>& predictiveManifolds() const {
        return m_predictiveManifolds;
    }

    // A body's user index 2 while it rests (Bullet's own default is -1): kResting, then
    // kBoundedAtRest once its bounds were worked out at rest.
    static constexpr int kResting = 1, kBoundedAtRest = 2;
    static bool Resting(const btCollisionObject& o) {
        const int rest = o.getUserIndex2();
        return rest == kResting || rest == kBoundedAtRest;
    }

    // Bullet's own, but a resting body already bounded at rest is not bounded again. Its pose
    // and shape are as they were, so the bounds would come out the same to the bit and
    // Bullet's broadphase would only move it to the front of the current stage's list
    // (btDbvtBroadphase::setAabb when the new bounds lie inside the old): that alone is done.
    void updateAabbs() override {
        if (!anyResting) {
            btCollisionWorld::updateAabbs();
            return;
        }
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            btCollisionObject* o = m_collisionObjects[i];
            if (!m_forceUpdateAllAabbs && !o->isActive()) continue;
            const int rest = o->getUserIndex2();
            if (rest == kBoundedAtRest && KeepBounds(o)) continue;
            updateSingleAabb(o);
            if (rest == kResting) o->setUserIndex2(kBoundedAtRest);
        }
    }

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
                if (!Resting(*body)) moving_.push_back(body);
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

    // What setAabb does to a proxy of the moving set whose bounds did not change; false (and
    // nothing done) for one of the still set, which setAabb would move.
    bool KeepBounds(btCollisionObject* o) {
        auto* proxy = static_cast<btDbvtProxy*>(o->getBroadphaseHandle());
        if (!proxy || proxy->stage == btDbvtBroadphase::STAGECOUNT) return false;
        ++tree_.m_updates_call;
        btDbvtProxy*& from = tree_.m_stageRoots[proxy->stage];
        if (proxy->links[0]) {
            proxy->links[0]->links[1] = proxy->links[1];
        } else {
            from = proxy->links[1];
        }
        if (proxy->links[1]) proxy->links[1]->links[0] = proxy->links[0];
        proxy->stage = tree_.m_stageCurrent;
        btDbvtProxy*& to = tree_.m_stageRoots[tree_.m_stageCurrent];
        proxy->links[0] = nullptr;
        proxy->links[1] = to;
        if (to) to->links[0] = proxy;
        to = proxy;
        return true;
    }

    btDbvtBroadphase& tree_;

    btAlignedObjectArray<btRigidBody*> moving_;  // this step's bodies that do not rest
};

}  // namespace bh::phys
