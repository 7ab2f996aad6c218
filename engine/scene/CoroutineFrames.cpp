#include "engine/scene/CoroutineFrames.h"

#include <array>
#include <new>

namespace bh {
namespace {

constexpr std::size_t kShelves = CoroutineFrames::kLargestShelved / CoroutineFrames::kStep;

// A shelved frame holds the link to the next one, so shelving never allocates.
struct FreeFrame {
    FreeFrame* next;
};

struct Shelves {
    std::array<FreeFrame*, kShelves> top{};
    std::array<std::size_t, kShelves> count{};

    ~Shelves() {
        for (FreeFrame*& f : top) {
            while (f) {
                FreeFrame* next = f->next;
                ::operator delete(f);
                f = next;
            }
        }
    }
};

Shelves& TheShelves() {
    static Shelves shelves;
    return shelves;
}

// Shelf i holds frames of (i + 1) * kStep bytes.
std::size_t ShelfOf(std::size_t size) {
    return (size + CoroutineFrames::kStep - 1) / CoroutineFrames::kStep - 1;
}

}  // namespace

void* CoroutineFrames::Allocate(std::size_t size) {
    if (size == 0 || size > kLargestShelved) return ::operator new(size);
    Shelves& s = TheShelves();
    const std::size_t i = ShelfOf(size);
    if (FreeFrame* f = s.top[i]) {
        s.top[i] = f->next;
        --s.count[i];
        return f;
    }
    return ::operator new((i + 1) * kStep);
}

void CoroutineFrames::Free(void* frame, std::size_t size) noexcept {
    if (!frame) return;
    if (size == 0 || size > kLargestShelved) {
        ::operator delete(frame);
        return;
    }
    Shelves& s = TheShelves();
    const std::size_t i = ShelfOf(size);
    auto* f = static_cast<FreeFrame*>(frame);
    f->next = s.top[i];
    s.top[i] = f;
    ++s.count[i];
}

void CoroutineFrames::Prewarm(std::size_t count) {
    Shelves& s = TheShelves();
    for (std::size_t i = 0; i < kShelves; ++i) {
        while (s.count[i] < count) Free(::operator new((i + 1) * kStep), (i + 1) * kStep);
    }
}

std::size_t CoroutineFrames::shelved() {
    std::size_t n = 0;
    for (std::size_t c : TheShelves().count) n += c;
    return n;
}

}  // namespace bh
