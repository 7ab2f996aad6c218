#include "engine/physics/detail/PairCache.h"

#include <array>

namespace bh::phys {
namespace {

// Placeholder proxies pair up among themselves: 128 give 8128 distinct pairs. Their ids are
// negative, so they never meet a real proxy's pair.
constexpr int kPlaceholders = 128;
constexpr int kMostPairs = kPlaceholders * (kPlaceholders - 1) / 2;

}  // namespace

void PairCache::Reserve(int pairs) {
    if (pairs > kMostPairs) pairs = kMostPairs;
    const int have = getNumOverlappingPairs();
    if (capacity() >= pairs || pairs <= have) return;
    std::array<btBroadphaseProxy, kPlaceholders> proxies;
    for (int i = 0; i < kPlaceholders; ++i) {
        proxies[i].m_clientObject = nullptr;
        proxies[i].m_collisionFilterGroup = -1;
        proxies[i].m_collisionFilterMask = -1;
        proxies[i].m_uniqueId = -1 - i;
    }
    // The world's filter would read the placeholders' (absent) objects.
    btOverlapFilterCallback* filter = getOverlapFilterCallback();
    setOverlapFilterCallback(nullptr);
    const int add = pairs - have;
    int added = 0;
    for (int i = 0; i < kPlaceholders && added < add; ++i) {
        for (int j = i + 1; j < kPlaceholders && added < add; ++j, ++added) {
            addOverlappingPair(&proxies[i], &proxies[j]);
        }
    }
    // Taken out last first, so each removal is the array's last pair.
    for (int i = kPlaceholders - 1; i >= 0 && added > 0; --i) {
        for (int j = kPlaceholders - 1; j > i; --j) {
            if (!findPair(&proxies[i], &proxies[j])) continue;
            removeOverlappingPair(&proxies[i], &proxies[j], nullptr);
            --added;
        }
    }
    setOverlapFilterCallback(filter);
}

}  // namespace bh::phys
