#pragma once
// Where sequence (coroutine) frames live. A finished sequence's frame is kept on a shelf by
// its size and handed to the next sequence of that size, so sequences started in play (a
// camera shake, a compliment, a finish ball's roll) do not reach the heap once one of their
// size has run before, or once Prewarm has stocked the shelves. Main thread only, as every
// sequence is.
#include <cstddef>

namespace bh {

class CoroutineFrames {
public:
    // Frames up to this size are shelved; bigger ones go straight to the heap.
    static constexpr std::size_t kLargestShelved = 2048;
    static constexpr std::size_t kStep = 64;

    static void* Allocate(std::size_t size);
    static void Free(void* frame, std::size_t size) noexcept;
    // Makes sure every shelf holds at least `count` frames.
    static void Prewarm(std::size_t count);
    // Frames waiting on the shelves (for tests and benchmarks).
    static std::size_t shelved();
};

}  // namespace bh
