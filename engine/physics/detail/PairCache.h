#pragma once
#include <btBulletDynamicsCommon.h>

namespace bh::phys {

// Bullet's hashed pair cache with room made in advance. Its hash tables are only rebuilt when
// adding a pair grows the pair array, so a reserve() of the array alone would leave tables too
// small for it; Reserve grows the array the way Bullet does, by adding placeholder pairs and
// taking them out again.
class PairCache final : public btHashedOverlappingPairCache {
public:
    // Room for at least `pairs` overlapping pairs without allocating.
    void Reserve(int pairs);
    int capacity() { return getOverlappingPairArray().capacity(); }
};

}  // namespace bh::phys
