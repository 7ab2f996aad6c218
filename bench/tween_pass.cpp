// One frame pass of the tween manager over 10,000 live records (half position, half scale,
// on 5,000 objects), in ns per record, with the heap allocations the pass makes counted by
// replacing the global operator new (the target is none).
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/tween/EaseType.h"
#include "game/tween/TweenManager.h"

namespace {

// Counted only while a pass runs, so set-up and the benchmark library do not show.
bool g_counting = false;
std::size_t g_allocations = 0;

void* Allocate(std::size_t size, std::size_t alignment) {
    if (g_counting) ++g_allocations;
    if (size == 0) size = 1;
    void* p = alignment > alignof(std::max_align_t)
                  ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                  : std::malloc(size);
    return p;
}

void* AllocateOrThrow(std::size_t size, std::size_t alignment) {
    void* p = Allocate(size, alignment);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}

}  // namespace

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
    return Allocate(size, 0);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size, 0);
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

namespace {

constexpr int kObjects = 5000;
constexpr int kRecords = 2 * kObjects;
// Long enough that no record finishes during the run, so the list stays at 10,000.
constexpr float kDuration = 1.0e9f;

// `worldSpace` puts the objects under a moved parent and writes world positions, the
// dearer path (a parent inverse per write). `curves` false uses Linear for both records, which
// leaves the cost of the pass itself; true uses EaseOutBack and EaseOutElastic (pow and sin
// per channel), as the interface does.
void RunPasses(benchmark::State& state, bool worldSpace, bool curves) {
    // The counter must see an allocation, or its zero means nothing.
    g_allocations = 0;
    g_counting = true;
    {
        std::vector<int> probe(1);
        benchmark::DoNotOptimize(probe.data());
    }
    g_counting = false;
    if (g_allocations != 1) {
        state.SkipWithError("the allocation counter does not see allocations");
        return;
    }

    bh::World world;
    TweenManager* tweens = TweenManager::GetSharedInstance();
    bh::GameObject* parent = bh::GameObject::Create("parent");
    parent->transform()->SetLocalPosition({0, 0, 10});
    TweenManager::_tweenObjectList.reserve(kRecords);
    for (int i = 0; i < kObjects; ++i) {
        bh::GameObject* go = bh::GameObject::Create("cube", parent->transform());
        const float x = static_cast<float>(i % 100);
        tweens->PositionEase(go, curves ? EaseType::EaseOutBack : EaseType::Linear, {x, 0, 0},
                             {x, 5, 20}, kDuration, !worldSpace, false, [] {});
        tweens->ScaleEase(go, curves ? EaseType::EaseOutElastic : EaseType::Linear, {0, 0, 0},
                          {1, 1, 1}, kDuration, [] {});
    }
    std::size_t allocations = 0;
    for (auto _ : state) {
        g_allocations = 0;
        g_counting = true;
        tweens->RunPass(1.0f / 60.0f);
        g_counting = false;
        allocations += g_allocations;
    }
    if (TweenManager::_tweenObjectList.size() != static_cast<std::size_t>(kRecords)) {
        state.SkipWithError("records finished during the run");
    }
    state.counters["records"] = static_cast<double>(kRecords);
    state.counters["ns_per_record"] = benchmark::Counter(
        kRecords, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_pass"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void BM_TweenPass10000Local(benchmark::State& state) {
    RunPasses(state, false, true);
}
BENCHMARK(BM_TweenPass10000Local)->Unit(benchmark::kMicrosecond);

void BM_TweenPass10000LocalLinear(benchmark::State& state) {
    RunPasses(state, false, false);
}
BENCHMARK(BM_TweenPass10000LocalLinear)->Unit(benchmark::kMicrosecond);

void BM_TweenPass10000World(benchmark::State& state) {
    RunPasses(state, true, true);
}
BENCHMARK(BM_TweenPass10000World)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
