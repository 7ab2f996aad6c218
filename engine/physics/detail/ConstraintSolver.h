#pragma once
#include <btBulletDynamicsCommon.h>

namespace bh::phys {

// Bullet's sequential impulse solver with room made in advance: its per-step pools of solver
// bodies and contact rows otherwise grow (and allocate) the first time a pile of new bodies
// lands.
class ConstraintSolver final : public btSequentialImpulseConstraintSolver {
public:
    void Reserve(int bodies, int contacts) {
        if (m_tmpSolverBodyPool.capacity() < bodies) m_tmpSolverBodyPool.reserve(bodies);
        Grow(m_tmpSolverContactConstraintPool, contacts);
        Grow(m_tmpSolverContactFrictionConstraintPool, contacts);
        Grow(m_orderTmpConstraintPool, contacts);
        Grow(m_orderFrictionConstraintPool, contacts);
    }
    int contactCapacity() const { return m_tmpSolverContactConstraintPool.capacity(); }
    int bodyCapacity() const { return m_tmpSolverBodyPool.capacity(); }

private:
    template <class Array>
    static void Grow(Array& a, int n) {
        if (a.capacity() < n) a.reserve(n);
    }
};

}  // namespace bh::phys
