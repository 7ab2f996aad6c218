#pragma once
// Freed memory blocks kept by size for reuse. A block of up to Largest bytes goes back on the
// shelf of its size (rounded up to Step) and the next request of that size takes it, so
// memory that comes and goes in play stops reaching the heap. A shelved block holds the link
// to the next one, so shelving never allocates. Not locked: callers that share one across
// threads lock around it. Constant-initialised and without a destructor, so a global one can
// still take blocks freed after main.
#include <array>
#include <cstddef>

namespace bh {

template <std::size_t Step, std::size_t Largest>
class BlockShelves {
public:
    static constexpr std::size_t kShelves = Largest / Step;

    static constexpr bool Fits(std::size_t size) { return size > 0 && size <= Largest; }
    // Shelf i holds blocks of (i + 1) * Step bytes.
    static constexpr std::size_t ShelfOf(std::size_t size) { return (size + Step - 1) / Step - 1; }
    static constexpr std::size_t BytesOf(std::size_t shelf) { return (shelf + 1) * Step; }

    // A block from the shelf, or nullptr when it is empty.
    void* Take(std::size_t shelf) {
        FreeBlock* f = top_[shelf];
        if (!f) return nullptr;
        top_[shelf] = f->next;
        --count_[shelf];
        return f;
    }
    void Put(std::size_t shelf, void* block) {
        auto* f = static_cast<FreeBlock*>(block);
        f->next = top_[shelf];
        top_[shelf] = f;
        ++count_[shelf];
    }
    std::size_t count(std::size_t shelf) const { return count_[shelf]; }
    std::size_t total() const {
        std::size_t n = 0;
        for (std::size_t c : count_) n += c;
        return n;
    }

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    std::array<FreeBlock*, kShelves> top_{};
    std::array<std::size_t, kShelves> count_{};
};

}  // namespace bh
