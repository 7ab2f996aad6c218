// The real game scene on the longest stage, headless at 1/60 s frames: the frame that
// switches to the scene and builds the stage, a frame of play once warm, and the frame in
// which the group reaches the goal and turns into balls. The autoplay bot plays the finger,
// as in a headless bot run of the game. The play and goal frames are also measured with a
// ball skin and a background selected (--ball-skin=N --bg-skin=N, or BH_BENCH_BALL_SKIN and
// BH_BENCH_BG_SKIN; 2 and 2 otherwise).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "AutoplayBot.h"
#include "AutoplayRun.h"
#include "engine/audio/Audio.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/play/GameManager.h"
#include "game/track/Block.h"
#include "game/track/GameState.h"
#include "game/track/Goal.h"
#include "support/AllocationCounter.h"
#include "support/GameBenchMain.h"
#include "support/SkinnedAssets.h"
#include "support/StageSession.h"

namespace {

using benchsupport::Clock;
using benchsupport::FrameStats;
using benchsupport::Look;
using benchsupport::Ms;
using benchsupport::Ns;
using benchsupport::Summarise;
using Session = benchsupport::StageSession;

constexpr int kStage = 10;           // the longest track
constexpr int kMaxFrames = 60 * 90;  // a run that has not reached the goal by then is stuck

// What the stage shows of the selected looks: cubes wearing the ball skin (starting and
// loose) and scenery objects under the track root.
struct Dressing {
    int cubes = 0;
    int scenery = 0;
};

Dressing CountDressing(const GameManager& gm) {
    Dressing d;
    for (const bh::GameObject* cube : gm.m_AddBlockList)
        if (cube->transform()->childCount() > 0) ++d.cubes;
    for (const auto& segment : gm.levelList)
        for (const Block* b : segment->GetComponentsInChildren<Block>())
            if (!b->skinmeshrenderers.empty()) ++d.cubes;
    if (gm.MapRootObject) d.scenery = gm.MapRootObject->transform()->childCount() - gm.LevelCount;
    return d;
}

// Empty when the stage shows `look`, else what it lacks.
std::string LookMissing(const GameManager& gm, Look look, const Dressing& d) {
    if (look.ball != 1 && (gm.BallSkinIndex != look.ball || d.cubes == 0))
        return "the stage did not dress its cubes with ball skin " + std::to_string(look.ball) +
               " (see the log)";
    if (look.bg != 1 && d.scenery <= 0)
        return "the stage added no scenery for background " + std::to_string(look.bg) +
               " (see the log)";
    return "";
}

// The frame that switches to the game scene and builds stage 10 (track, group, pools),
// and the frame after it (the new objects' Start). The first repetition also reads the
// files from disk.
void BM_StageSetUp(benchmark::State& state) {
    double switchSum = 0, nextSum = 0, first = 0, worst = 0;
    size_t allocs = 0;
    int n = 0;
    for (auto _ : state) {
        Session s;
        if (!s.ok()) {
            state.SkipWithError("no build list");
            return;
        }
        s.RequestStage(kStage);
        const Session::Measured sw = s.MeasuredFrame();
        const Session::Measured next = s.MeasuredFrame();
        const GameManager* gm = GameManager::Instance();
        if (!gm || gm->realStageNum != kStage || gm->_state != GameState::Ready) {
            state.SkipWithError("the game scene did not build stage 10");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(sw.time).count());
        if (n == 0) first = Ms(sw.time);
        worst = std::max(worst, Ms(sw.time));
        switchSum += Ms(sw.time);
        nextSum += Ms(next.time);
        allocs = sw.allocations;
        ++n;
    }
    state.counters["switch_frame_ms"] = switchSum / n;
    state.counters["first_switch_ms"] = first;
    state.counters["worst_switch_ms"] = worst;
    state.counters["next_frame_ms"] = nextSum / n;
    state.counters["switch_allocs"] = static_cast<double>(allocs);
}
BENCHMARK(BM_StageSetUp)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// The play frames one benchmark measured: their times and the heap allocations inside them.
struct FrameTally {
    std::vector<double> ns;
    size_t allocs = 0, allocFrames = 0, worstAllocs = 0;

    void Add(const Session::Measured& m) {
        ns.push_back(Ns(m.time));
        allocs += m.allocations;
        worstAllocs = std::max(worstAllocs, m.allocations);
        if (m.allocations > 0) ++allocFrames;
    }
    // frames, mean, worst and the allocation counters; the summary, for more of its own.
    FrameStats Report(benchmark::State& state) const {
        const size_t frames = ns.size();
        const FrameStats st = Summarise(ns);
        state.counters["frames"] = static_cast<double>(frames);
        state.counters["mean_ns"] = st.meanNs;
        state.counters["max_ns"] = st.maxNs;
        state.counters["allocs_per_frame"] =
            frames ? static_cast<double>(allocs) / static_cast<double>(frames) : 0.0;
        state.counters["frames_that_alloc"] = static_cast<double>(allocFrames);
        state.counters["worst_frame_allocs"] = static_cast<double>(worstAllocs);
        return st;
    }
};

// Frames of the run on stage 10 from one second after the tap until shortly before the
// goal, each timed on its own, with the heap allocations made inside them.
void PlayFrames(benchmark::State& state, Look look) {
    constexpr int kWarmFrames = 60;
    constexpr int kMeasured = 900;
    FrameTally tally;
    Dressing dressed;
    std::int64_t sounds = 0;
    for (auto _ : state) {
        Session s;
        s.RequestStage(kStage, look);
        if (!s.StartRun()) {
            state.SkipWithError("the run did not start");
            return;
        }
        dressed = CountDressing(*GameManager::Instance());
        if (const std::string missing = LookMissing(*GameManager::Instance(), look, dressed);
            !missing.empty()) {
            state.SkipWithError(missing.c_str());
            return;
        }
        for (int i = 0; i < kWarmFrames; ++i) s.Frame();
        Clock::duration total{};
        const std::int64_t soundsBefore = bh::Audio::totalPlays();
        for (int i = 0; i < kMeasured; ++i) {
            const GameManager* gm = GameManager::Instance();
            if (!gm || gm->_state != GameState::Playing || app::GoalFired(*gm)) break;
            const Session::Measured m = s.MeasuredFrame();
            gm = GameManager::Instance();
            if (gm && app::GoalFired(*gm)) break;  // that frame is the goal's, not a play frame
            total += m.time;
            tally.Add(m);
        }
        state.SetIterationTime(std::chrono::duration<double>(total).count());
        sounds = bh::Audio::totalPlays() - soundsBefore;
    }
    state.counters["median_ns"] = tally.Report(state).medianNs;
    // Sound is on: the frames measured played these effects (and mixed every frame).
    state.counters["sounds_played"] = static_cast<double>(sounds);
    if (look.ball != 1) state.counters["dressed_cubes"] = dressed.cubes;
    if (look.bg != 1) state.counters["scenery_objects"] = dressed.scenery;
}

void BM_PlayFrame(benchmark::State& state) {
    PlayFrames(state, {});
}
BENCHMARK(BM_PlayFrame)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// A stage with bombs and a boost (stage 9), from one second after the tap until the stage is
// decided: knock-offs with their bursts, boosted smashes with the speed lines, cubes joining
// with their pops, the goal and the balls counted in the hole with their "+1" pop-ups. The
// effects all come from rings made at set-up, so these frames must not allocate either.
void BM_ObstacleStageFrames(benchmark::State& state) {
    constexpr int kObstacleStage = 9;
    constexpr int kWarmFrames = 60;
    FrameTally tally;
    int knockOffs = 0, boostFrames = 0, joins = 0, counted = 0;
    for (auto _ : state) {
        Session s;
        s.RequestStage(kObstacleStage);
        if (!s.StartRun()) {
            state.SkipWithError("the run did not start");
            return;
        }
        for (int i = 0; i < kWarmFrames; ++i) s.Frame();
        Clock::duration total{};
        bool goal = false;
        for (int i = 0; i < kMaxFrames; ++i) {
            const GameManager* gm = GameManager::Instance();
            if (!gm || gm->_state == GameState::GameEnd) break;
            if (gm->_state == GameState::End && !goal) break;  // lost every cube
            const int before = gm->BlockCount();
            const Session::Measured m = s.MeasuredFrame();
            gm = GameManager::Instance();
            if (!gm) break;
            goal = goal || app::GoalFired(*gm);
            if (!goal) {
                knockOffs += std::max(0, before - gm->BlockCount());
                joins += std::max(0, gm->BlockCount() - before);
            }
            if (gm->IsBoost()) ++boostFrames;
            total += m.time;
            tally.Add(m);
        }
        if (const GameManager* gm = GameManager::Instance()) counted += gm->GoalInBlockCount();
        state.SetIterationTime(std::chrono::duration<double>(total).count());
    }
    tally.Report(state);
    // What the runs went through, so a zero above is known to cover it.
    state.counters["knock_offs"] = knockOffs;
    state.counters["joins"] = joins;
    state.counters["boost_frames"] = boostFrames;
    state.counters["balls_counted"] = counted;
}
BENCHMARK(BM_ObstacleStageFrames)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// The frame in which the group meets the goal gate and turns into balls, and the second
// after it (the balls roll to the hole).
void GoalFrames(benchmark::State& state, Look look) {
    constexpr int kAfterFrames = 60;
    double sum = 0, worst = 0, afterWorst = 0;
    size_t allocs = 0, afterAllocs = 0;
    int n = 0;
    int atFrame = 0;
    for (auto _ : state) {
        Session s;
        s.RequestStage(kStage, look);
        if (!s.StartRun()) {
            state.SkipWithError("the run did not start");
            return;
        }
        if (const std::string missing = LookMissing(*GameManager::Instance(), look,
                                                    CountDressing(*GameManager::Instance()));
            !missing.empty()) {
            state.SkipWithError(missing.c_str());
            return;
        }
        bool fired = false;
        for (int i = 0; i < kMaxFrames && !fired; ++i) {
            const GameManager* gm = GameManager::Instance();
            if (!gm || gm->_state != GameState::Playing) break;
            const Session::Measured m = s.MeasuredFrame();
            gm = GameManager::Instance();
            if (gm && app::GoalFired(*gm)) {
                fired = true;
                atFrame = i;
                state.SetIterationTime(std::chrono::duration<double>(m.time).count());
                sum += Ms(m.time);
                worst = std::max(worst, Ms(m.time));
                allocs = std::max(allocs, m.allocations);
            }
        }
        if (!fired) {
            state.SkipWithError("the group never reached the goal");
            return;
        }
        for (int i = 0; i < kAfterFrames; ++i) {
            const Session::Measured m = s.MeasuredFrame();
            afterWorst = std::max(afterWorst, Ms(m.time));
            afterAllocs += m.allocations;
        }
        ++n;
    }
    state.counters["goal_frame_ms"] = sum / n;
    state.counters["worst_goal_frame_ms"] = worst;
    state.counters["goal_frame_allocs"] = static_cast<double>(allocs);
    state.counters["play_frames_before_goal"] = atFrame;
    state.counters["after_goal_worst_ms"] = afterWorst;
    state.counters["after_goal_allocs_per_frame"] =
        static_cast<double>(afterAllocs) / (n * kAfterFrames);
}

void BM_GoalFrame(benchmark::State& state) {
    GoalFrames(state, {});
}
BENCHMARK(BM_GoalFrame)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same with the chosen looks, on the content the game has: the scene's own catalogue, or
// until there is one a stand-in (see SkinnedAssets.h), which the label says.
template <void (*Measure)(benchmark::State&, Look)>
void Skinned(benchmark::State& state) {
    const benchsupport::SkinChoice& c = benchsupport::ChosenSkins();
    benchsupport::SkinnedAssets assets;
    if (!assets.ok()) {
        state.SkipWithError(assets.why().c_str());
        return;
    }
    state.SetLabel("ball " + std::to_string(c.ball) + ", background " + std::to_string(c.bg) +
                   (assets.standIn() ? ", stand-in catalogue" : ""));
    Measure(state, {c.ball, c.bg});
}

void BM_PlayFrameSkinned(benchmark::State& state) {
    Skinned<PlayFrames>(state);
}
BENCHMARK(BM_PlayFrameSkinned)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_GoalFrameSkinned(benchmark::State& state) {
    Skinned<GoalFrames>(state);
}
BENCHMARK(BM_GoalFrameSkinned)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchsupport::TakeSkinChoice(argc, argv);
    return benchsupport::RunGameBenchmarks(argc, argv);
}
