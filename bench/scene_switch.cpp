// Scene switches a player makes all the time: the game scene's home button to the main menu,
// and a stage started from the map back to the game scene, headless at 1/60 s frames through
// the game's own switcher. Reported: the worst frame of each switch (the frame that tears
// down one scene and builds the other, and the new scene's first frame), and the heap in use
// after round trips 1, 10 and 100, so a scene that leaves something behind shows as growth.
// The switcher's one-second hold before a switch is the game's rule, not work.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/physics/PhysicsSettings.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Paths.h"
#include "engine/scene/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/services/ServicePump.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/content/SaveKeys.h"
#include "game/menu/MainMenuManager.h"
#include "game/play/GameManager.h"
#include "game/scenes/KestrinUtill.h"
#include "game/track/GameState.h"
#include "game/ui/UIManager.h"
#include "support/GameBenchMain.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kRoundTrips = 100;
int Trips() {
    const char* e = std::getenv("BH_TRIPS");
    return e ? std::atoi(e) : kRoundTrips;
}
constexpr int kMaxFrames = 600;
constexpr int kStage = 10;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

bool InScene(const char* name) {
    return bh::SceneManager::GetActiveScene().name() == name;
}

struct Switch {
    double worstMs = -1;        // from the switching frame on (the new scene's first included)
    double worstLoadingMs = 0;  // the frames before it, while the next scene loads
};

// Frames until `arrived` holds, then one more (the new scene's first frame). worstMs stays
// negative when it never arrived.
template <class Arrived>
Switch Measure(bh::World& world, const char* scene, Arrived arrived) {
    Switch out;
    double worst = 0;
    bool switched = false;
    for (int i = 0; i < kMaxFrames; ++i) {
        const auto t0 = Clock::now();
        world.Frame(kFrame);
        const double ms = Ms(Clock::now() - t0);
        if (!switched && InScene(scene)) switched = true;
        if (!switched) {
            out.worstLoadingMs = std::max(out.worstLoadingMs, ms);
            continue;
        }
        worst = std::max(worst, ms);
        if (arrived()) {
            const auto t1 = Clock::now();
            world.Frame(kFrame);
            out.worstMs = std::max(worst, Ms(Clock::now() - t1));
            return out;
        }
    }
    return out;
}

bool GameReady() {
    const GameManager* gm = GameManager::Instance();
    return gm && gm->_state == GameState::Ready;
}

bool MenuUp() {
    return InScene("MainScene") && MainMenuManager::Instance();
}

double HeapKiB() {
    return static_cast<double>(mallinfo2().uordblks) / 1024.0;
}

void BM_HomeAndBack(benchmark::State& state) {
    for (auto _ : state) {
        auto world = std::make_unique<bh::World>();
        // As the game does: the publisher's answers (the consent question of every stage)
        // are delivered, not left to pile up.
        world->AddSystem<bh::ServicePump>();
        bh::Random::InitState(1);
        bh::PlayerPrefs::Install(bh::KeyValueStore::OpenInMemory());
        bh::PhysicsSettings::LoadAndApply();
        bh::SceneManager::LoadBuildList(bh::fs::Join(bh::Paths::AssetsDirectory(), "Scenes"));
        bh::PlayerPrefs::SetInt(SaveKeys::Stage, kStage);
        bh::SceneManager::LoadScene("GameScene");
        for (int i = 0; i < kMaxFrames && !GameReady(); ++i) world->Frame(kFrame);
        if (!GameReady()) {
            state.SkipWithError("the game scene never got ready");
            return;
        }
        double toMenu = 0, toGame = 0, toMenuSum = 0, toGameSum = 0, loading = 0;
        double heap1 = 0, heap10 = 0, heap50 = 0, heap100 = 0;
        for (int trip = 1; trip <= Trips(); ++trip) {
            UIManager::Instance()->onHomeBTNClick();  // the ready screen's home button
            const Switch menu = Measure(*world, "MainScene", MenuUp);
            const double a = menu.worstMs;
            // The map's tap on the current stage: its record, the cover, the switch.
            bh::PlayerPrefs::SetInt(SaveKeys::PlayStageNum, kStage);
            if (a >= 0) {
                MainMenuManager::Instance()->GameStart();
                KestrinUtill::Instance()->GoScene("GameScene");
            }
            const Switch game = a < 0 ? Switch{} : Measure(*world, "GameScene", GameReady);
            const double b = game.worstMs;
            loading = std::max({loading, menu.worstLoadingMs, game.worstLoadingMs});
            if (a < 0 || b < 0) {
                state.SkipWithError("a switch never arrived");
                return;
            }
            toMenu = std::max(toMenu, a);
            toGame = std::max(toGame, b);
            toMenuSum += a;
            toGameSum += b;
            if (trip == 1) heap1 = HeapKiB();
            if (trip == 10) heap10 = HeapKiB();
            if (trip == 50) heap50 = HeapKiB();
            if (trip == kRoundTrips) heap100 = HeapKiB();
        }
        state.SetIterationTime((toMenuSum + toGameSum) / kRoundTrips / 1000.0);
        state.counters["to_menu_worst_ms"] = toMenu;
        state.counters["to_game_worst_ms"] = toGame;
        state.counters["loading_frame_worst_ms"] = loading;
        state.counters["to_menu_mean_ms"] = toMenuSum / kRoundTrips;
        state.counters["to_game_mean_ms"] = toGameSum / kRoundTrips;
        state.counters["heap_kib_trip1"] = heap1;
        state.counters["heap_kib_trip10"] = heap10;
        state.counters["heap_kib_trip50"] = heap50;
        state.counters["heap_kib_trip100"] = heap100;
        world.reset();
    }
}
BENCHMARK(BM_HomeAndBack)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return benchsupport::RunGameBenchmarks(argc, argv);
}
