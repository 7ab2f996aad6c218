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
    // A proxy's group and mask by the kind of its actor (static solid, kinematic or dynamic
    // body, trigger alone or riding a body): two proxies whose bits do not meet never pair,
    // so most candidates are turned down from the proxies alone. The bits say only what the
    // kinds allow; layers and shared bodies are left to Pairs. An actor whose kind changes is
    // added to the world again, and so gets new bits.
    struct Bits {
        int group = 0, mask = 0;
    };
    static Bits BitsOf(const Actor& a);

    bool needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                 btBroadphaseProxy* proxy1) const override;
    bool Pairs(const Actor& a, const Actor& b) const;

    void SetIgnored(int layerA, int layerB, bool ignore);
    bool Ignored(int layerA, int layerB) const { return (ignored_[layerA] >> layerB & 1u) != 0; }

private:
    std::array<uint32_t, 32> ignored_{};
};

}  // namespace bh::phys
