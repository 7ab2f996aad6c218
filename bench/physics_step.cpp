// One fixed physics step (transforms in, Bullet step, poses back, callbacks) of a scene like a
// busy stage: 200 kinematic cubes under one moving parent (the group), 100 dynamic cubes at
// rest, 150 balls rolling down a lane that crosses trigger volumes. Reports ns per step and
// the heap allocations per step once warm: operator new is counted (bench/support), and Bullet's
// own allocator is pointed at a counting malloc (the target is none of either). A second case
// measures the goal burst: 100 finish balls at launch speed with continuous detection.
#include <benchmark/benchmark.h>

#include "support/AllocationCounter.h"

#include <LinearMath/btAlignedAllocator.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace {

// Bullet's own allocations are counted here; operator new is counted by the shared counter.
std::size_t g_bulletAllocations = 0;

// Bullet's aligned allocator carves its blocks out of this on Linux.
void* BulletMalloc(size_t size) {
    if (benchsupport::AllocationCounter::counting()) ++g_bulletAllocations;
    return std::malloc(size);
}
void BulletFree(void* p) {
    std::free(p);
}

}  // namespace

namespace bh {

// Counts what a ball is told, so the callbacks do some work of their own.
class BenchBall : public Behaviour {
    BH_TYPE(BenchBall, Behaviour)
public:
    static inline std::size_t events = 0;
    void OnTriggerEnter(Collider&) override { ++events; }
    void OnCollisionEnter(const Collision& c) override { events += c.contacts.size() > 0; }
};

BH_REFLECT(BenchBall) {}

}  // namespace bh

namespace {

constexpr float kDt = 0.02f;
constexpr float kSpeed = 5.0f;
constexpr int kWarmSteps = 300;

bh::GameObject* MakeBox(const char* name, const bh::Vector3& p, const bh::Vector3& size,
                        bh::Transform* parent = nullptr) {
    bh::GameObject* go = bh::GameObject::Create(name, parent);
    go->transform()->SetPosition(p);
    go->AddComponent<bh::BoxCollider>()->size = size;
    return go;
}

struct Scene {
    bh::World world;
    bh::PhysicsWorld* physics = nullptr;
    bh::GameObject* group = nullptr;
    int step = 0;

    Scene() {
        physics = world.GetOrAddSystem<bh::PhysicsWorld>();
        MakeBox("ground", {0, -0.5f, 2000}, {400, 1, 5000});
        // Sensors across the ball lane every 10 units.
        for (int i = 0; i < 300; ++i) {
            bh::GameObject* s = MakeBox("sensor", {37, 0.5f, 10.0f * i}, {20, 1, 0.5f});
            s->GetComponent<bh::BoxCollider>()->isTrigger = true;
        }
        group = bh::GameObject::Create("group");
        group->transform()->SetPosition({-55, 0.5f, 0});
        for (int x = 0; x < 10; ++x) {
            for (int z = 0; z < 20; ++z) {
                bh::GameObject* cube = MakeBox("member", {-61.0f + x * 1.2f, 0.5f, z * 1.2f},
                                               {1, 1, 1}, group->transform());
                auto* rb = cube->AddComponent<bh::Rigidbody>();
                rb->isKinematic = true;
                rb->useGravity = false;
            }
        }
        for (int x = 0; x < 10; ++x) {
            for (int z = 0; z < 10; ++z) {
                bh::GameObject* cube = MakeBox("crate", {x * 1.5f, 0.5f, z * 1.5f}, {1, 1, 1});
                cube->AddComponent<bh::Rigidbody>();
            }
        }
        for (int x = 0; x < 10; ++x) {
            for (int z = 0; z < 15; ++z) {
                bh::GameObject* ball = bh::GameObject::Create("ball");
                ball->transform()->SetPosition({30.0f + x * 1.5f, 0.5f, z * 1.5f});
                ball->AddComponent<bh::SphereCollider>()->radius = 0.5f;
                ball->AddComponent<bh::BenchBall>();
                auto* rb = ball->AddComponent<bh::Rigidbody>();
                rb->collisionDetectionMode = bh::CollisionDetectionMode::ContinuousSpeculative;
                rb->angularDrag = 0;
                rb->SetVelocity({0, 0, kSpeed});
                rb->SetAngularVelocity({kSpeed / 0.5f, 0, 0});
            }
        }
    }

    // The group drives forward and sways, as steering would move it; then the step.
    void Step() {
        ++step;
        const float t = step * kDt;
        group->transform()->SetPosition({-55 + 2.0f * std::sin(t), 0.5f, kSpeed * t});
        physics->FixedStep(kDt);
    }
};

// The goal burst: finish balls fired at 200 units per second along a floor, swept
// (continuous detection) so that none passes through the hole's walls. Balls that reach the
// end of the floor are put back at its start, as the next ones would be.
struct BallBurst {
    static constexpr int kBalls = 100;
    static constexpr float kLaunch = 200.0f;
    bh::World world;
    bh::PhysicsWorld* physics = nullptr;
    std::vector<bh::Rigidbody*> balls;

    BallBurst() {
        physics = world.GetOrAddSystem<bh::PhysicsWorld>();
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
        physics->FixedStep(kDt);
    }
};

bool CountersWork(benchmark::State& state) {
    // The counters must see an allocation, or their zero means nothing.
    btAlignedAllocSetCustom(&BulletMalloc, &BulletFree);
    using benchsupport::AllocationCounter;
    g_bulletAllocations = 0;
    AllocationCounter::Start();
    {
        void* p = btAlignedAlloc(64, 16);
        benchmark::DoNotOptimize(p);
        btAlignedFree(p);
    }
    AllocationCounter::Stop();
    if (!AllocationCounter::SeesAllocations() || g_bulletAllocations != 1) {
        state.SkipWithError("the allocation counters do not see allocations");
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
    g_bulletAllocations = 0;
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
    state.counters["bullet_allocs_per_step"] = static_cast<double>(g_bulletAllocations) / n;
    state.counters["events_per_step"] = static_cast<double>(bh::BenchBall::events) / n;
    state.counters["touching_pairs"] = scene.physics->counts().contactPairs;
}

}  // namespace

void BM_PhysicsStep(benchmark::State& state) {
    RunSteps<Scene>(state);
}
void BM_FinishBallBurst(benchmark::State& state) {
    RunSteps<BallBurst>(state);
}

BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_FinishBallBurst)->Unit(benchmark::kMicrosecond)->Repetitions(5);

BENCHMARK_MAIN();
