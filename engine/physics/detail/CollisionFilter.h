#pragma once
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>

namespace bh::phys {

struct Actor;

// Decides which pairs of collision objects Bullet looks at: the layer matrix, triggers (a body
// on at least one side, never trigger against trigger), and solids (at least one dynamic body:
// kinematic or static against static or kinematic reports nothing). Colliders of one body
// never meet each other.
class CollisionFilter final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                 btBroadphaseProxy* proxy1) const override;
    bool Pairs(const Actor& a, const Actor& b) const;

    void SetIgnored(int layerA, int layerB, bool ignore);
    bool Ignored(int layerA, int layerB) const { return (ignored_[layerA] >> layerB & 1u) != 0; }

private:
    std::array<uint32_t, 32> ignored_{};
};

}  // namespace bh::phys
