// One frame of a busy stage: 400 cubes (each with its own colour copy of one material), 100
// spheres and 60 particles in three bursts, seen by the game's camera rig. Reports the draw
// calls and the CPU time the render system spends collecting, culling, sorting and
// submitting. The null backend runs anywhere; the GL variant needs a display (run under
// xvfb-run) and also reports the wall time of a finished frame.
//
// The Stage10 cases draw the real game scene three seconds into a run of stage 10 (its
// track, cubes, bombs, walls, the group, the interface), with the sun's shadows on and off:
// draw calls of the camera passes and of the shadow pass, and the render system's CPU time
// per frame, also with the heap allocations of the frame counted.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullBackend.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/runtime/SdlGlWindow.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "support/AllocationCounter.h"
#include "support/GameBenchMain.h"
#include "support/StageSession.h"

namespace {

using namespace bh;

struct Stage {
    World world;
    Material cubeMat, ballMat;

    Stage() {
        Screen::Set(540, 960);
        GameObject* rig = GameObject::Create("Camera");
        rig->tag = "MainCamera";
        rig->transform()->SetPosition({0, 12, -10});
        rig->transform()->SetEulerAngles({35, 0, 0});
        rig->AddComponent<Camera>()->fieldOfView = 60;
        GameObject::Create("Light")->transform()->SetEulerAngles({50, -30, 0});
        GameObject::Find("Light")->AddComponent<Light>();

        cubeMat.color = Color(0.2f, 0.8f, 0.4f, 1);
        ballMat.color = Color(1, 1, 1, 1);
        for (int i = 0; i < 400; ++i) {
            auto* r =
                Add("Cube", {static_cast<float>(i % 10) - 4.5f, 0.5f, static_cast<float>(i / 10)});
            r->sharedMaterial = &cubeMat;
            // As the stage colours each cube through its renderer: a copy per cube.
            r->material()->color = Color(0.2f, 0.5f + 0.001f * i, 0.4f, 1);
        }
        for (int i = 0; i < 100; ++i) {
            auto* r = Add("Sphere",
                          {static_cast<float>(i % 5) * 2 - 4, 1.5f, static_cast<float>(i / 5) * 2});
            r->sharedMaterial = &ballMat;
        }
        for (int i = 0; i < 3; ++i) {
            GameObject* fx = GameObject::Create("Burst");
            fx->transform()->SetPosition({static_cast<float>(i) * 3 - 3, 1, 10});
            auto* ps = fx->AddComponent<ParticleSystem>();
            ps->looping = false;
            ps->duration = 1e6f;
            ps->startLifetime = 1e6f;
            ps->startSpeed = 0.5f;
            ps->rateOverTime = 0;
            ps->bursts = {ParticleBurst{}};
            ps->bursts[0].count = 20;
            ps->Restart();
            fx->AddComponent<ParticleSystemRenderer>();
        }
    }
    MeshRenderer* Add(const char* mesh, const Vector3& p) {
        GameObject* go = GameObject::Create(mesh);
        go->transform()->SetPosition(p);
        auto* r = go->AddComponent<MeshRenderer>();
        r->mesh = mesh;
        return r;
    }
};

struct Totals {
    double render = 0, backend = 0;
    void Add(const RenderStats& s) {
        render += s.cpuMilliseconds;
        backend += s.backendMilliseconds;
    }
};

// render_ms: the render system's CPU time per frame; of it, prepare_ms is ours (collect,
// cull, sort, batch) and backend_ms is spent inside the backend's calls.
void Report(benchmark::State& state, const RenderSystem& rs, const Totals& t) {
    const double n = static_cast<double>(state.iterations());
    state.counters["draw_calls"] = rs.stats().drawCalls;
    state.counters["shadow_draw_calls"] = rs.stats().shadowDrawCalls;
    state.counters["all_draw_calls"] = rs.stats().drawCalls + rs.stats().shadowDrawCalls;
    state.counters["instances"] = rs.stats().instances;
    state.counters["render_ms"] = t.render / n;
    state.counters["prepare_ms"] = (t.render - t.backend) / n;
    state.counters["backend_ms"] = t.backend / n;
}

// range(0) of every case: the sun's shadows on (1) or off (0).
void SetShadows(benchmark::State& state) {
    RenderSettings::SetShadows(state.range(0) ? ShadowQuality::On : ShadowQuality::Off);
}

// The GL cases' window, shadows as the case asks; null (the case skipped) without a display.
std::unique_ptr<SdlGlWindow> OpenGlWindow(benchmark::State& state) {
    Log::SetMinimumLevel(LogLevel::Warning);
    SetShadows(state);
    SdlGlWindow::Options o;
    o.vsync = false;
    std::string error;
    auto window = SdlGlWindow::Open(o, error);
    if (!window) state.SkipWithError(("no GL window (run under xvfb-run): " + error).c_str());
    return window;
}

void BM_RenderFrameNull(benchmark::State& state) {
    Log::SetMinimumLevel(LogLevel::Warning);
    SetShadows(state);
    Stage stage;
    NullBackend backend;
    RenderSystem& rs = RenderSystem::Get();
    rs.SetBackend(&backend);
    stage.world.Frame(1.0f / 60.0f);
    Totals t;
    for (auto _ : state) {
        stage.world.Frame(1.0f / 60.0f);
        t.Add(rs.stats());
    }
    Report(state, rs, t);
}
BENCHMARK(BM_RenderFrameNull)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Render alone, without the frame's fixed steps and updates around it.
void BM_RenderOnlyNull(benchmark::State& state) {
    Log::SetMinimumLevel(LogLevel::Warning);
    SetShadows(state);
    Stage stage;
    NullBackend backend;
    RenderSystem& rs = RenderSystem::Get();
    rs.SetBackend(&backend);
    stage.world.Frame(1.0f / 60.0f);
    Totals t;
    for (auto _ : state) {
        rs.Render();
        t.Add(rs.stats());
    }
    Report(state, rs, t);
}
BENCHMARK(BM_RenderOnlyNull)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_RenderFrameGl(benchmark::State& state) {
    auto window = OpenGlWindow(state);
    if (!window) return;
    Stage stage;
    int w, h;
    window->DrawableSize(w, h);
    Screen::Set(w, h);
    RenderSystem& rs = RenderSystem::Get();
    rs.SetBackend(&window->backend());
    stage.world.Frame(1.0f / 60.0f);
    gl::Finish();
    Totals t;
    for (auto _ : state) {
        stage.world.Frame(1.0f / 60.0f);
        t.Add(rs.stats());
        // The wall time then includes the GL finishing the frame.
        gl::Finish();
    }
    Report(state, rs, t);
    state.SetLabel(std::string(state.range(0) ? "shadows on, " : "shadows off, ") +
                   window->glVersion());
    rs.SetBackend(nullptr);
}
BENCHMARK(BM_RenderFrameGl)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Stage 10 under way: three seconds of the bot's play after the start tap.
bool StartStage10(benchsupport::StageSession& s, benchmark::State& state) {
    if (!s.ok()) {
        state.SkipWithError("no build list under the assets");
        return false;
    }
    s.RequestStage(10);
    s.Frame();
    if (!s.StartRun()) {
        state.SkipWithError("the run of stage 10 never started");
        return false;
    }
    for (int i = 0; i < 180; ++i) s.Frame();
    return true;
}

// range(0): shadows on (1) or off (0).
void ReportStage(benchmark::State& state, const RenderSystem& rs, const Totals& t,
                 size_t allocations) {
    Report(state, rs, t);
    state.counters["shadow_casters"] = rs.stats().shadowCasters;
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.SetLabel(state.range(0) ? "shadows on" : "shadows off");
}

// Renders stage 10 once per iteration, counting the allocations of the render alone, then
// reports; `afterFrame` runs outside the count (the GL case waits for the frame there).
template <class AfterFrame>
void MeasureStageRenders(benchmark::State& state, RenderSystem& rs, AfterFrame afterFrame) {
    Totals t;
    size_t allocations = 0;
    for (auto _ : state) {
        benchsupport::AllocationCounter::Start();
        rs.Render();
        benchsupport::AllocationCounter::Stop();
        allocations += benchsupport::AllocationCounter::count();
        t.Add(rs.stats());
        afterFrame();
    }
    ReportStage(state, rs, t, allocations);
}

void BM_Stage10RenderNull(benchmark::State& state) {
    Log::SetMinimumLevel(LogLevel::Warning);
    Screen::Set(540, 960);
    SetShadows(state);
    benchsupport::StageSession session;
    if (!StartStage10(session, state)) return;
    NullBackend backend;
    RenderSystem& rs = RenderSystem::Get();
    rs.SetBackend(&backend);
    rs.Render();
    MeasureStageRenders(state, rs, [] {});
    rs.SetBackend(nullptr);
    RenderSettings::SetShadows(ShadowQuality::On);
}
BENCHMARK(BM_Stage10RenderNull)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_Stage10RenderGl(benchmark::State& state) {
    auto window = OpenGlWindow(state);
    if (!window) return;
    int w, h;
    window->DrawableSize(w, h);
    Screen::Set(w, h);
    benchsupport::StageSession session;
    if (!StartStage10(session, state)) return;
    RenderSystem& rs = RenderSystem::Get();
    rs.SetBackend(&window->backend());
    rs.Render();
    gl::Finish();
    // The wall time then includes the GL finishing the frame.
    MeasureStageRenders(state, rs, [] { gl::Finish(); });
    state.SetLabel(std::string(state.range(0) ? "shadows on, " : "shadows off, ") +
                   std::to_string(window->samples()) + "x, " + window->glVersion());
    rs.SetBackend(nullptr);
    RenderSettings::SetShadows(ShadowQuality::On);
}
BENCHMARK(BM_Stage10RenderGl)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return benchsupport::RunGameBenchmarks(argc, argv);
}
