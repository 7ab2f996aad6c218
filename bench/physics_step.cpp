// One fixed physics step (transforms in, Bullet step, poses back, callbacks) of a scene like a
// busy stage: 200 kinematic cubes under one moving parent (the group), 100 dynamic cubes at
// rest, 150 balls rolling down a lane that crosses trigger volumes. Reports ns per step and
// the heap allocations per step once warm: operator new is counted (bench/support), and the
// engine's Bullet allocator draws its memory from operator new, so Bullet's allocations are in
// the same count (the target is none). A second case measures the goal burst: 100 finish balls
// at launch speed with continuous detection. A third shows a pool of 90 hidden balls made at
// set-up (with the room for them declared there), lets them roll and hides them again,
// counting the allocations of each part.
#include <benchmark/benchmark.h>

#include "support/AllocationCounter.h"
#include "support/BusyStage.h"

#include <LinearMath/btAlignedAllocator.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace {

using benchsupport::busy::kDt;
constexpr int kWarmSteps = 300;

bh::GameObject* MakeBox(const char* name, const bh::Vector3& p, const bh::Vector3& size,
                        bh::Transform* parent = nullptr) {
    bh::GameObject* go = bh::GameObject::Create(name, parent);
    go->transform()->SetPosition(p);
    go->AddComponent<bh::BoxCollider>()->size = size;
    return go;
}

// The goal burst: finish balls fired at 200 units per second along a floor, swept
// (continuous detection) so that none passes through the hole's walls. Balls that reach the
// end of the floor are put back at its start, as the next ones would be.
struct BallBurst {
    static constexpr int kBalls = 100;
    static constexpr float kLaunch = 200.0f;
    bh::World world;
    bh::PhysicsWorld* physics_ = nullptr;
    std::vector<bh::Rigidbody*> balls;

    BallBurst() {
        physics_ = world.GetOrAddSystem<bh::PhysicsWorld>();
        MakeBox("floor", {0, -0.5f, 500}, {24, 1, 1000});
        MakeBox("wallLeft", {-12.5f, 1, 500}, {1, 3, 1000});
        MakeBox("wallRight", {12.5f, 1, 500}, {1, 3, 1000});
        for (int i = 0; i < kBalls; ++i) {
            bh::GameObject* ball = bh::GameObject::Create("ball");
            ball->transform()->SetPosition({-10.0f + (i % 10) * 2.2f, 0.5f, (i / 10) * 2.0f});
            ball->AddComponent<bh::SphereCollider>()->radius = 0.5f;
            ball->AddComponent<bh::BenchBall>();
            auto* rb = ball->AddComponent<bh::Rigidbody>();
            rb->collisionDetectionMode = bh::CollisionDetectionMode::Continuous;
            balls.push_back(rb);
        }
    }

    // What each finish ball does every frame while on the ground: keep its launch velocity.
    void Step() {
        for (bh::Rigidbody* rb : balls) {
            bh::Transform* t = rb->transform();
            if (t->position().z > 980) t->SetPosition({t->position().x, 0.5f, 0});
            rb->SetVelocity({0, 0, kLaunch});
        }
        physics_->FixedStep(kDt);
    }
    bh::PhysicsWorld& physics() { return *physics_; }
};

bool CountersWork(benchmark::State& state) {
    // The counter must see an allocation of Bullet's, or its zero means nothing. A block too
    // large for the allocator's shelves always reaches operator new.
    using benchsupport::AllocationCounter;
    AllocationCounter::Start();
    {
        void* p = btAlignedAlloc(64 * 1024, 16);
        benchmark::DoNotOptimize(p);
        btAlignedFree(p);
    }
    AllocationCounter::Stop();
    const std::size_t bullet = AllocationCounter::count();
    if (!AllocationCounter::SeesAllocations() || bullet != 1) {
        state.SkipWithError("the allocation counter does not see Bullet's allocations");
        return false;
    }
    return true;
}

template <class S>
void RunSteps(benchmark::State& state) {
    if (!CountersWork(state)) return;
    S scene;
    for (int i = 0; i < kWarmSteps; ++i) scene.Step();
    std::vector<double> samples;
    samples.reserve(1 << 20);
    bh::BenchBall::events = 0;
    std::size_t steps = 0;
    benchsupport::AllocationCounter::Start();
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        scene.Step();
        const auto t1 = std::chrono::steady_clock::now();
        if (samples.size() < samples.capacity()) {
            samples.push_back(std::chrono::duration<double, std::nano>(t1 - t0).count());
        }
        ++steps;
    }
    benchsupport::AllocationCounter::Stop();
    std::sort(samples.begin(), samples.end());
    const double n = static_cast<double>(std::max<std::size_t>(steps, 1));
    state.counters["step_median_ns"] = samples.empty() ? 0.0 : samples[samples.size() / 2];
    state.counters["allocs_per_step"] =
        static_cast<double>(benchsupport::AllocationCounter::count()) / n;
    state.counters["events_per_step"] = static_cast<double>(bh::BenchBall::events) / n;
    state.counters["touching_pairs"] = scene.physics().counts().contactPairs;
}

// The goal's finish balls: a pool of inactive balls (collider, body, behaviour) made at stage
// set-up on a floor with a few static walls and a moving kinematic group, shown in one go,
// left to roll and pile for a second, then hidden again.
struct BallPool {
    static constexpr int kBalls = 90;
    static constexpr int kRollSteps = 50;
    bh::World world;
    bh::PhysicsWorld* physics = nullptr;
    bh::GameObject* group = nullptr;
    std::vector<bh::GameObject*> balls;
    int step = 0;

    BallPool() {
        physics = world.GetOrAddSystem<bh::PhysicsWorld>();
        // Declared at set-up, as a stage declares its group and its balls: 3 walls and 20
        // cubes, the pool's balls, a body for each cube and ball.
        physics->Reserve(3 + 20, kBalls, 20 + kBalls);
        MakeBox("floor", {0, -0.5f, 0}, {40, 1, 40});
        MakeBox("wallBack", {0, 1, 10}, {20, 3, 1});
        MakeBox("wallLeft", {-10, 1, 0}, {1, 3, 20});
        group = bh::GameObject::Create("group");
        for (int i = 0; i < 20; ++i) {
            bh::GameObject* cube =
                MakeBox("member", {-8.0f + i * 1.2f, 0.5f, -8}, {1, 1, 1}, group->transform());
            auto* rb = cube->AddComponent<bh::Rigidbody>();
            rb->isKinematic = true;
        }
        for (int i = 0; i < kBalls; ++i) {
            bh::GameObject* ball = bh::GameObject::Create("finishBall");
            ball->SetActive(false);
            ball->AddComponent<bh::SphereCollider>()->radius = 0.5f;
            ball->AddComponent<bh::BenchBall>();
            ball->AddComponent<bh::Rigidbody>()->collisionDetectionMode =
                bh::CollisionDetectionMode::Continuous;
            balls.push_back(ball);
        }
    }

    void Step() {
        ++step;
        group->transform()->SetPosition({std::sin(step * kDt), 0, 0});
        physics->FixedStep(kDt);
    }
    // Balls packed over the floor, fired towards the back wall, as the goal event places them.
    void Show() {
        for (int i = 0; i < kBalls; ++i) {
            bh::GameObject* ball = balls[i];
            ball->transform()->SetPosition(
                {-6.0f + (i % 10) * 1.1f, 0.5f + (i / 30) * 1.1f, ((i / 10) % 3) * 1.1f});
            ball->SetActive(true);
            ball->GetComponent<bh::Rigidbody>()->SetVelocity({0, 0, 8});
        }
    }
    void Hide() {
        for (bh::GameObject* ball : balls) ball->SetActive(false);
    }
};

// Counts the allocations of one part of a show-roll-hide cycle.
template <class F>
std::size_t Counted(F&& f) {
    benchsupport::AllocationCounter::Start();
    f();
    benchsupport::AllocationCounter::Stop();
    return benchsupport::AllocationCounter::count();
}

}  // namespace

void BM_PhysicsStep(benchmark::State& state) {
    RunSteps<benchsupport::BusyStage>(state);
}
void BM_FinishBallBurst(benchmark::State& state) {
    RunSteps<BallBurst>(state);
}

// The first cycle after set-up is the one the game plays; later cycles show that hiding and
// showing again stays free.
void BM_PoolShowHide(benchmark::State& state) {
    if (!CountersWork(state)) return;
    BallPool pool;
    for (int i = 0; i < 60; ++i) pool.Step();  // the stage's own frames before the goal
    std::size_t firstShow = 0, firstRoll = 0, firstHide = 0, later = 0;
    std::size_t cycles = 0;
    for (auto _ : state) {
        const std::size_t show = Counted([&] {
            pool.Show();
            pool.Step();
        });
        const std::size_t roll = Counted([&] {
            for (int i = 1; i < BallPool::kRollSteps; ++i) pool.Step();
        });
        const std::size_t hide = Counted([&] {
            pool.Hide();
            pool.Step();
        });
        if (cycles == 0) {
            firstShow = show;
            firstRoll = roll;
            firstHide = hide;
        } else {
            later += show + roll + hide;
        }
        ++cycles;
    }
    state.counters["first_show_allocs"] = static_cast<double>(firstShow);
    state.counters["first_roll_allocs"] = static_cast<double>(firstRoll);
    state.counters["first_hide_allocs"] = static_cast<double>(firstHide);
    state.counters["later_cycle_allocs"] =
        cycles > 1 ? static_cast<double>(later) / static_cast<double>(cycles - 1) : 0.0;
}

BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_FinishBallBurst)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_PoolShowHide)->Unit(benchmark::kMillisecond)->Iterations(20);

BENCHMARK_MAIN();
