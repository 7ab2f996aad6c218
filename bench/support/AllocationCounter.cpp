#include "support/AllocationCounter.h"

#include <execinfo.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

namespace benchsupport {
namespace {

bool g_counting = false;
std::size_t g_allocations = 0;

// BH_TRACE_ALLOCATIONS=1 prints the call stack of every counted allocation to stderr, to
// find what a hot path allocates (link with -rdynamic to see function names).
bool TraceWanted() {
    static const bool wanted = [] {
        const char* v = std::getenv("BH_TRACE_ALLOCATIONS");
        return v != nullptr && v[0] != '\0' && v[0] != '0';
    }();
    return wanted;
}

void Trace(std::size_t size) {
    g_counting = false;  // backtrace may allocate on first use
    void* frames[24];
    const int n = backtrace(frames, 24);
    char head[64];
    const int len = std::snprintf(head, sizeof head, "-- allocation of %zu bytes\n", size);
    if (len > 0) (void)!write(2, head, static_cast<std::size_t>(len));
    backtrace_symbols_fd(frames, n, 2);
    g_counting = true;
}

void* Allocate(std::size_t size, std::size_t alignment) {
    if (g_counting) {
        ++g_allocations;
        if (TraceWanted()) Trace(size);
    }
    if (size == 0) size = 1;
    return alignment > alignof(std::max_align_t)
               ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
               : std::malloc(size);
}

void* AllocateOrThrow(std::size_t size, std::size_t alignment) {
    void* p = Allocate(size, alignment);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}

}  // namespace

void AllocationCounter::Start() {
    g_allocations = 0;
    g_counting = true;
}
void AllocationCounter::Stop() {
    g_counting = false;
}
bool AllocationCounter::counting() {
    return g_counting;
}
std::size_t AllocationCounter::count() {
    return g_allocations;
}

bool AllocationCounter::SeesAllocations() {
    Start();
    {
        auto* probe = new std::vector<int>(1);
        delete probe;
    }
    Stop();
    return g_allocations >= 1;
}

}  // namespace benchsupport

using benchsupport::AllocateOrThrow;

void* operator new(std::size_t size) {
    return AllocateOrThrow(size, 0);
}
void* operator new[](std::size_t size) {
    return AllocateOrThrow(size, 0);
}
void* operator new(std::size_t size, std::align_val_t a) {
    return AllocateOrThrow(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a) {
    return AllocateOrThrow(size, static_cast<std::size_t>(a));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return benchsupport::Allocate(size, 0);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return benchsupport::Allocate(size, 0);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
