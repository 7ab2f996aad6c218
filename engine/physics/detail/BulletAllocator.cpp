#include "engine/physics/detail/BulletAllocator.h"

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstdint>
#include <new>

#include "engine/scene/BlockShelves.h"

namespace bh::phys {
namespace {

using Shelves = BlockShelves<BulletAllocator::kStep, BulletAllocator::kLargestShelved>;
constexpr std::uint32_t kLarge = 0xffffffffu;

// Sits just before every block handed out: Bullet's free gets no size, so the block says
// which shelf it goes back to (or, for a large one, where its raw memory starts).
struct alignas(16) Header {
    std::uint32_t shelf;
    std::uint32_t unused;
    void* raw;
};
static_assert(sizeof(Header) == 16);

// Plain constant-initialised globals with no destructor: Bullet objects that outlive main
// (statics of other libraries) can still free into them. Blocks left on the shelves at exit
// stay reachable from here.
constinit Shelves g_shelves;
constinit std::atomic_flag g_lock = ATOMIC_FLAG_INIT;
constinit bool g_installed = false;

// Bullet is used from the main thread; the lock only keeps a stray worker from corrupting
// the shelves, and costs one uncontended exchange.
class Lock {
public:
    Lock() {
        while (g_lock.test_and_set(std::memory_order_acquire)) {
        }
    }
    ~Lock() { g_lock.clear(std::memory_order_release); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;
};

// A shelf's blocks carry the header in front of their usable bytes.
void* NewShelfBlock(std::size_t shelf) {
    auto* h = static_cast<Header*>(::operator new(sizeof(Header) + Shelves::BytesOf(shelf)));
    h->shelf = static_cast<std::uint32_t>(shelf);
    h->raw = h;
    return h + 1;
}

void* AllocateBlock(std::size_t size, int alignment) {
    if (size == 0) size = 1;
    const std::size_t align = alignment > 16 ? static_cast<std::size_t>(alignment) : 16;
    if (Shelves::Fits(size) && align == 16) {
        const std::size_t i = Shelves::ShelfOf(size);
        {
            Lock lock;
            if (void* block = g_shelves.Take(i)) return block;
        }
        return NewShelfBlock(i);
    }
    // Large or over-aligned: the header goes just before the aligned address.
    char* raw = static_cast<char*>(::operator new(size + align + sizeof(Header)));
    const auto start = reinterpret_cast<std::uintptr_t>(raw + sizeof(Header));
    char* user = raw + sizeof(Header) + ((align - start % align) % align);
    Header* h = reinterpret_cast<Header*>(user) - 1;
    h->shelf = kLarge;
    h->raw = raw;
    return user;
}

void FreeBlockToShelf(void* block) noexcept {
    if (!block) return;
    Header* h = static_cast<Header*>(block) - 1;
    if (h->shelf == kLarge) {
        ::operator delete(h->raw);
        return;
    }
    Lock lock;
    g_shelves.Put(h->shelf, block);
}

void* BulletAlloc(size_t size, int alignment) {
    return AllocateBlock(size, alignment);
}

void BulletFree(void* block) {
    FreeBlockToShelf(block);
}

// Before any Bullet object exists: blocks must always be freed by the hooks that made them.
const bool g_install = [] {
    btAlignedAllocSetCustomAligned(&BulletAlloc, &BulletFree);
    g_installed = true;
    return true;
}();

}  // namespace

void* BulletAllocator::Allocate(std::size_t size, int alignment) {
    return AllocateBlock(size, alignment);
}

void BulletAllocator::Free(void* block) noexcept {
    FreeBlockToShelf(block);
}

void BulletAllocator::Stock(std::size_t size, std::size_t count) {
    if (!Shelves::Fits(size)) return;
    const std::size_t i = Shelves::ShelfOf(size);
    for (;;) {
        {
            Lock lock;
            if (g_shelves.count(i) >= count) return;
        }
        FreeBlockToShelf(NewShelfBlock(i));
    }
}

std::size_t BulletAllocator::Shelved(std::size_t size) {
    if (!Shelves::Fits(size)) return 0;
    Lock lock;
    return g_shelves.count(Shelves::ShelfOf(size));
}

bool BulletAllocator::SameShelf(std::size_t a, std::size_t b) {
    return Shelves::Fits(a) && Shelves::Fits(b) && Shelves::ShelfOf(a) == Shelves::ShelfOf(b);
}

bool BulletAllocator::Installed() {
    return g_installed && g_install;
}

}  // namespace bh::phys
