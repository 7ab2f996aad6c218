#pragma once
// Where Bullet's memory comes from. Every btAlignedAlloc in the process goes through here
// (installed before main): a freed block waits on a shelf by its size and is handed to the
// next request of that size, so objects that join and leave the world in play (proxies, tree
// nodes, pair and manifold arrays) stop reaching the heap once one of their size has been
// freed before, or once Stock has put blocks on the shelves. Raw memory comes from
// ::operator new, so a counter of heap allocations sees Bullet's too.
#include <cstddef>

namespace bh::phys {

class BulletAllocator {
public:
    // Blocks up to this size are shelved; bigger ones go straight to the heap and back.
    static constexpr std::size_t kLargestShelved = 2048;
    static constexpr std::size_t kStep = 16;

    // Bullet's two hooks. Alignment up to 16 is served from the shelves; more than that is
    // rare in Bullet and goes to the heap.
    static void* Allocate(std::size_t size, int alignment);
    static void Free(void* block) noexcept;

    // Makes sure the shelf that serves blocks of `size` bytes holds at least `count` of them.
    static void Stock(std::size_t size, std::size_t count);
    // Blocks waiting on the shelf for `size` bytes (0 for sizes that are never shelved).
    static std::size_t Shelved(std::size_t size);
    // Whether blocks of these two sizes come from one shelf.
    static bool SameShelf(std::size_t a, std::size_t b);
    // Whether Bullet allocates through here (it does from static initialisation on).
    static bool Installed();
};

}  // namespace bh::phys
