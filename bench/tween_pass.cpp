// One frame pass of the tween manager over 10,000 live records (half position, half scale,
// on 5,000 objects), in ns per record, with the heap allocations the pass makes counted by
// the shared counter in bench/support (the target is none).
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
#include "support/AllocationCounter.h"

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
    using benchsupport::AllocationCounter;
    if (!AllocationCounter::SeesAllocations()) {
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
        AllocationCounter::Start();
        tweens->RunPass(1.0f / 60.0f);
        AllocationCounter::Stop();
        allocations += AllocationCounter::count();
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
