// Cloning a track-sized template (300 objects with components and references) and one frame
// of 1,000 live behaviours.
#include <benchmark/benchmark.h>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/World.h"

namespace {

class BenchCube : public bh::Behaviour {
    BH_TYPE(BenchCube, bh::Behaviour)
public:
    int count = 1;
    float speed = 2;
    bh::Ref<bh::GameObject> target;
    void Update() override { transform()->SetLocalPosition(transform()->localPosition() + step); }
    bh::Vector3 step{0, 0, 0.001f};
};

BH_REFLECT(BenchCube) {
    b.Field("count", &BenchCube::count);
    b.Field("speed", &BenchCube::speed);
    b.Field("target", &BenchCube::target);
}

bh::GameObject* MakeTemplate(int objects) {
    bh::GameObject* root = bh::GameObject::CreateTemplate("segment");
    bh::GameObject* group = nullptr;
    for (int i = 1; i < objects; ++i) {
        if (i % 10 == 1) {
            group = bh::GameObject::CreateTemplate("group");
            group->transform()->SetParent(root->transform(), false);
            continue;
        }
        bh::GameObject* cube = bh::GameObject::CreateTemplate("cube");
        cube->transform()->SetParent(group->transform(), false);
        cube->transform()->SetLocalPosition({float(i % 7), 0.5f, float(i)});
        auto* c = cube->AddComponent<BenchCube>();
        c->target = group;
    }
    return root;
}

void BM_CloneTemplate300(benchmark::State& state) {
    bh::World world;
    bh::GameObject* tpl = MakeTemplate(300);
    for (auto _ : state) {
        bh::GameObject* clone = bh::Instantiate(tpl);
        benchmark::DoNotOptimize(clone);
        state.PauseTiming();
        bh::Object::Destroy(clone);
        world.Frame(0.0f);
        state.ResumeTiming();
    }
    state.counters["ns_per_object"] = benchmark::Counter(
        300.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CloneTemplate300)->Unit(benchmark::kMicrosecond);

void BM_Frame1000Behaviours(benchmark::State& state) {
    bh::World world;
    bh::GameObject* root = bh::GameObject::Create("root");
    for (int i = 0; i < 1000; ++i) {
        bh::GameObject::Create("cube", root->transform())->AddComponent<BenchCube>();
    }
    world.Frame(0.0f);  // Start for everyone
    for (auto _ : state) world.Frame(1.0f / 60.0f);
    state.counters["ns_per_object"] = benchmark::Counter(
        1000.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Frame1000Behaviours)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
