#include "engine/physics/detail/SphereBoxAlgorithm.h"

#include <cmath>

namespace bh::phys {

SphereBoxAlgorithm::SphereBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                                       const btCollisionObjectWrapper* body0,
                                       const btCollisionObjectWrapper* body1, bool swapped)
    : btActivatingCollisionAlgorithm(ci, body0, body1), swapped_(swapped) {
    const btCollisionObject* a = body0->getCollisionObject();
    const btCollisionObject* b = body1->getCollisionObject();
    if (m_dispatcher->needsCollision(a, b)) {
        manifold_ = m_dispatcher->getNewManifold(a, b);
        ownManifold_ = true;
    }
}

SphereBoxAlgorithm::~SphereBoxAlgorithm() {
    if (ownManifold_ && manifold_) m_dispatcher->releaseManifold(manifold_);
}

void SphereBoxAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                          const btCollisionObjectWrapper* body1,
                                          const btDispatcherInfo&, btManifoldResult* result) {
    if (!manifold_) return;
    const btCollisionObjectWrapper* sphereWrap = swapped_ ? body1 : body0;
    const btCollisionObjectWrapper* boxWrap = swapped_ ? body0 : body1;
    const auto* sphere = static_cast<const btSphereShape*>(sphereWrap->getCollisionShape());
    const auto* box = static_cast<const btBoxShape*>(boxWrap->getCollisionShape());
    result->setPersistentManifold(manifold_);

    const btTransform& boxPose = boxWrap->getWorldTransform();
    const btVector3 centreWorld = sphereWrap->getWorldTransform().getOrigin();
    const btVector3 centre = boxPose.invXform(centreWorld);  // in the box's frame
    const btVector3 half = box->getHalfExtentsWithMargin();
    const btScalar radius = sphere->getRadius();

    btVector3 closest(btClamped(centre.x(), -half.x(), half.x()),
                      btClamped(centre.y(), -half.y(), half.y()),
                      btClamped(centre.z(), -half.z(), half.z()));
    const btVector3 offset = centre - closest;
    const btScalar distance2 = offset.length2();
    const btScalar reach = radius + manifold_->getContactBreakingThreshold();
    if (distance2 > reach * reach) {
        if (ownManifold_) result->refreshContactPoints();
        return;
    }
    btVector3 normal;  // in the box's frame, out of the box towards the sphere
    btScalar depth;    // surface distance, negative while overlapping
    if (distance2 > SIMD_EPSILON * SIMD_EPSILON) {
        const btScalar d = btSqrt(distance2);
        normal = offset / d;
        depth = d - radius;
    } else {
        // The centre is inside: leave through the nearest face.
        int axis = 0;
        btScalar least = half.x() - std::fabs(centre.x());
        for (int i = 1; i < 3; ++i) {
            const btScalar gap = half[i] - std::fabs(centre[i]);
            if (gap < least) {
                least = gap;
                axis = i;
            }
        }
        normal.setZero();
        normal[axis] = centre[axis] < 0 ? -1.0f : 1.0f;
        closest[axis] = normal[axis] * half[axis];
        depth = -least - radius;
    }
    const btVector3 normalWorld = boxPose.getBasis() * normal;
    // Bullet takes the normal and point on the second object of the pair.
    if (swapped_) {
        result->addContactPoint(-normalWorld, centreWorld - normalWorld * radius, depth);
    } else {
        result->addContactPoint(normalWorld, boxPose * closest, depth);
    }
    if (ownManifold_) result->refreshContactPoints();
}

btCollisionAlgorithm* SphereBoxAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
    void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(SphereBoxAlgorithm));
    return new (memory) SphereBoxAlgorithm(ci, body0, body1, m_swapped);
}

}  // namespace bh::phys
