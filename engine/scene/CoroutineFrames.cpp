#include "engine/scene/CoroutineFrames.h"

#include <new>

#include "engine/scene/BlockShelves.h"

namespace bh {
namespace {

using Shelves = BlockShelves<CoroutineFrames::kStep, CoroutineFrames::kLargestShelved>;

// Never torn down: a sequence destroyed late at exit can still put its frame back.
constinit Shelves g_shelves;

}  // namespace

void* CoroutineFrames::Allocate(std::size_t size) {
    if (!Shelves::Fits(size)) return ::operator new(size);
    const std::size_t i = Shelves::ShelfOf(size);
    if (void* frame = g_shelves.Take(i)) return frame;
    return ::operator new(Shelves::BytesOf(i));
}

void CoroutineFrames::Free(void* frame, std::size_t size) noexcept {
    if (!frame) return;
    if (!Shelves::Fits(size)) {
        ::operator delete(frame);
        return;
    }
    g_shelves.Put(Shelves::ShelfOf(size), frame);
}

void CoroutineFrames::Prewarm(std::size_t count) {
    for (std::size_t i = 0; i < Shelves::kShelves; ++i) {
        while (g_shelves.count(i) < count) g_shelves.Put(i, ::operator new(Shelves::BytesOf(i)));
    }
}

std::size_t CoroutineFrames::shelved() {
    return g_shelves.total();
}

}  // namespace bh
