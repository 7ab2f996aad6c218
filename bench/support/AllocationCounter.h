#pragma once
// Counts heap allocations made through operator new while counting is on. Every benchmark
// program links this (it replaces the global allocation functions), so a benchmark can
// show that a hot path allocates nothing once warm.
#include <cstddef>

namespace benchsupport {

class AllocationCounter {
public:
    // Resets the count and starts counting.
    static void Start();
    static void Stop();
    static bool counting();
    static std::size_t count();
    // One probe allocation must be seen, or a count of zero would mean nothing.
    static bool SeesAllocations();
};

}  // namespace benchsupport
