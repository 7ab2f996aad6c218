// Cold start: from a fresh world (content root, save store, physics layers, build list) and
// the start-up scene to the end of the game scene's first frame, headless at 1/60 s frames.
// The one-second hold before the switch is the game's own rule, not work: its frames are left
// out. The font files and the glyph atlas belong to the process, so only the first
// repetition of a language pays for reading and rastering them; each is reported apart.
//
// The whole process too: the game started headless as a player's run starts it, up to the end
// of the game scene's first frame, timed from outside from its start to its exit (loading the
// program and its libraries, reading the content, the start-up scene, the switch). Its held
// frames still run (headless, they do not wait), so their time, measured in process, is
// reported beside it and taken off for `without_hold_ms`.
//   bench_startup --benchmark_filter=WholeProcess
//
// Then stage 10 played by the bot in each language, counting the heap allocations of the
// play frames and of the frames in which a compliment appears: texts that change in play
// are rastered before the run, whatever the language.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AutoplayBot.h"
#include "AutoplayRun.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Paths.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/content/SaveKeys.h"
#include "game/menu/LoadingScene.h"
#include "game/play/GameManager.h"
#include "game/track/GameState.h"
#include "support/AllocationCounter.h"
#include "support/GameBenchMain.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMaxFrames = 600;
constexpr int kStage = 10;
const char* const kLanguages[] = {"en", "ja", "zh-Hant", "ru", "de"};

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

std::string ActiveScene() {
    return bh::SceneManager::GetActiveScene().name();
}

// What the application does before its first frame, on a fresh world.
std::unique_ptr<bh::World> StartWorld(const char* language) {
    auto world = std::make_unique<bh::World>();
    bh::Random::InitState(1);
    bh::Application::SetSystemLanguage(language);
    bh::PlayerPrefs::Install(bh::KeyValueStore::OpenInMemory());
    bh::PhysicsSettings::LoadAndApply();
    bh::SceneManager::LoadBuildList(bh::fs::Join(bh::Paths::AssetsDirectory(), "Scenes"));
    bh::SceneManager::LoadScene(0);
    return world;
}

struct ColdStart {
    bool ok = false;
    Clock::duration startUp{};    // world, content, start-up scene and the background load
    Clock::duration gameScene{};  // the switch frame and the game scene's first frame
    Clock::duration held{};       // the held frames' own time
    int heldFrames = 0;
    int frames = 0;  // up to and with the game scene's first frame
};

ColdStart MeasureColdStart(const char* language) {
    ColdStart r;
    const auto t0 = Clock::now();
    std::unique_ptr<bh::World> world = StartWorld(language);
    bool inGame = false;
    for (int i = 0; i < kMaxFrames; ++i) {
        const LoadingScene* loading = nullptr;
        if (bh::GameObject* go = bh::GameObject::Find("LoadingScene"))
            loading = go->GetComponent<LoadingScene>();
        const bool holding = loading && loading->holding();
        const auto f0 = Clock::now();
        world->Frame(kFrame);
        const auto d = Clock::now() - f0;
        if (i == 0) r.startUp += f0 - t0;  // making the world and reading the content
        if (inGame) {
            r.gameScene += d;  // the game scene's first frame: its Start and Update
            r.ok = GameManager::Instance() && GameManager::Instance()->_state == GameState::Ready;
            r.frames = i + 1;
            break;
        }
        inGame = ActiveScene() == LoadingScene::kNextScene;
        if (inGame) {
            r.gameScene += d;  // the frame that switches and builds the stage
        } else if (holding) {
            ++r.heldFrames;  // the mandated second: not work
            r.held += d;
        } else {
            r.startUp += d;
        }
    }
    world.reset();
    return r;
}

void BM_ColdStart(benchmark::State& state) {
    const char* language = kLanguages[state.range(0)];
    state.SetLabel(language);
    double first = 0, sum = 0, startUp = 0, gameScene = 0;
    int n = 0, held = 0;
    for (auto _ : state) {
        const ColdStart r = MeasureColdStart(language);
        if (!r.ok) {
            state.SkipWithError("the start-up scene did not land in a ready stage");
            return;
        }
        const double ms = Ms(r.startUp + r.gameScene);
        state.SetIterationTime(ms / 1000.0);
        if (n == 0) first = ms;
        sum += ms;
        startUp += Ms(r.startUp);
        gameScene += Ms(r.gameScene);
        held = r.heldFrames;
        ++n;
    }
    state.counters["first_ms"] = first;
    state.counters["mean_ms"] = sum / n;
    state.counters["startup_scene_ms"] = startUp / n;
    state.counters["game_scene_ms"] = gameScene / n;
    state.counters["held_frames"] = held;
}
BENCHMARK(BM_ColdStart)
    ->DenseRange(0, static_cast<int>(std::size(kLanguages)) - 1)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The game program beside the benchmarks (build/blockhole for build/bench/bench_startup).
std::string GameProgram() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : (self.parent_path().parent_path() / "blockhole").string();
}

// One run of the game to the end of frame `frames`, headless; its wall time, or a negative
// value when it could not be run or did not exit cleanly.
double TimedProcessMs(const std::string& program, int frames, const std::string& dataDir) {
    const std::string count = std::to_string(frames);
    std::vector<std::string> args = {program,      "--headless", "--frames",   count,
                                     "--language", "en",         "--data-dir", dataDir};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    const auto t0 = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    const double ms = Ms(Clock::now() - t0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1;
}

void BM_WholeProcess(benchmark::State& state) {
    const std::string program = GameProgram();
    if (program.empty() || access(program.c_str(), X_OK) != 0) {
        state.SkipWithError("no game program beside the benchmarks");
        return;
    }
    const ColdStart inProcess = MeasureColdStart("en");
    if (!inProcess.ok) {
        state.SkipWithError("the start-up scene did not land in a ready stage");
        return;
    }
    char tmpl[] = "/tmp/bh-startup-XXXXXX";
    const char* dir = mkdtemp(tmpl);
    if (!dir) {
        state.SkipWithError("no scratch folder for the save");
        return;
    }
    std::vector<double> runs;
    TimedProcessMs(program, inProcess.frames, dir);  // the first run fills the page cache
    for (auto _ : state) {
        const double ms = TimedProcessMs(program, inProcess.frames, dir);
        if (ms < 0) {
            state.SkipWithError("the game did not run to its first game frame and exit cleanly");
            break;
        }
        runs.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    if (runs.empty()) return;
    std::sort(runs.begin(), runs.end());
    const double median = runs[runs.size() / 2];
    state.counters["frames"] = inProcess.frames;
    state.counters["min_ms"] = runs.front();
    state.counters["median_ms"] = median;
    state.counters["max_ms"] = runs.back();
    state.counters["held_frames"] = inProcess.heldFrames;
    state.counters["held_ms"] = Ms(inProcess.held);
    state.counters["without_hold_ms"] = median - Ms(inProcess.held);
}
BENCHMARK(BM_WholeProcess)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);

// Stage 10 in one language, the game scene loaded straight away as a bot run does.
void BM_PlayFramesInLanguage(benchmark::State& state) {
    const char* language = kLanguages[state.range(0)];
    state.SetLabel(language);
    size_t frames = 0, allocs = 0, compliments = 0, complimentAllocs = 0;
    for (auto _ : state) {
        auto world = std::make_unique<bh::World>();
        bh::Random::InitState(1);
        bh::Application::SetSystemLanguage(language);
        bh::PlayerPrefs::Install(bh::KeyValueStore::OpenInMemory());
        bh::PhysicsSettings::LoadAndApply();
        bh::SceneManager::LoadBuildList(bh::fs::Join(bh::Paths::AssetsDirectory(), "Scenes"));
        // The bot is the finger: its own allocations are not the frame's.
        app::AutoplayBot bot(1);
        size_t carried = 0;  // counted in a frame before the bot paused the counter
        bh::InputSystem::Get().SetScript([&](bh::Vector2& position, bool& held) {
            const bool counting = benchsupport::AllocationCounter::counting();
            if (counting) {
                carried += benchsupport::AllocationCounter::count();
                benchsupport::AllocationCounter::Stop();
            }
            bot.Step(position, held);
            if (counting) benchsupport::AllocationCounter::Start();  // from 0 again
        });
        world->Frame(kFrame);
        bh::PlayerPrefs::SetInt(SaveKeys::Stage, kStage);
        bh::SceneManager::LoadScene(LoadingScene::kNextScene);
        for (int i = 0; i < 600; ++i) {
            const GameManager* gm = GameManager::Instance();
            if (gm && gm->_state == GameState::Playing) break;
            world->Frame(kFrame);
        }
        // Every frame from the tap on: those in which a compliment appears, and the others
        // once the run is a second old (the stage benchmark's play frames).
        for (int i = 0; i < 60 * 90; ++i) {
            const GameManager* gm = GameManager::Instance();
            if (!gm || gm->_state != GameState::Playing || app::GoalFired(*gm)) break;
            const int shownBefore = gm->nComplementCount;
            carried = 0;
            benchsupport::AllocationCounter::Start();
            world->Frame(kFrame);
            benchsupport::AllocationCounter::Stop();
            gm = GameManager::Instance();
            if (!gm || app::GoalFired(*gm)) break;  // the goal's frame is not a play frame
            const size_t a = carried + benchsupport::AllocationCounter::count();
            if (gm->nComplementCount > shownBefore) {
                ++compliments;
                complimentAllocs += a;
            } else if (i >= 60) {
                ++frames;
                allocs += a;
            }
        }
        app::AutoplayBot::Uninstall();
        world.reset();
    }
    state.counters["play_frames"] = static_cast<double>(frames);
    state.counters["play_frame_allocs"] = static_cast<double>(allocs);
    state.counters["compliment_frames"] = static_cast<double>(compliments);
    state.counters["compliment_frame_allocs"] = static_cast<double>(complimentAllocs);
}
BENCHMARK(BM_PlayFramesInLanguage)
    ->DenseRange(0, static_cast<int>(std::size(kLanguages)) - 1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return benchsupport::RunGameBenchmarks(argc, argv);
}
