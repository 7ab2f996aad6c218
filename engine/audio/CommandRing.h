#pragma once
// One writer, one reader, fixed room: the game's thread pushes mixer commands, the audio
// callback pops them at the start of each buffer. Neither side locks or allocates; a push
// into a full ring is refused (the caller counts it) rather than waiting on the audio thread.
#include <array>
#include <atomic>
#include <cstddef>

namespace bh {

template <class T, std::size_t N>
class CommandRing {
    static_assert((N & (N - 1)) == 0, "room must be a power of two");

public:
    bool Push(const T& item) {
        const std::size_t head = head_.load(std::memory_order_relaxed);
        if (head - tail_.load(std::memory_order_acquire) == N) return false;
        items_[head & (N - 1)] = item;
        head_.store(head + 1, std::memory_order_release);
        return true;
    }
    bool Pop(T& item) {
        const std::size_t tail = tail_.load(std::memory_order_relaxed);
        if (tail == head_.load(std::memory_order_acquire)) return false;
        item = items_[tail & (N - 1)];
        tail_.store(tail + 1, std::memory_order_release);
        return true;
    }

private:
    std::array<T, N> items_{};
    std::atomic<std::size_t> head_{0};
    std::atomic<std::size_t> tail_{0};
};

}  // namespace bh
