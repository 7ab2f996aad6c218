// Stage 10 played by the bot with its content scaled at run time: the group grown to 100,
// 200, 400, 800, 1600 or 3200 cubes (clones of its own cube, laid out in rows behind the
// front) and the track (every segment before the finish) repeated 1, 2, 4, 8 or 16 times,
// laid out by the game as it lays out any stage; `cubes:0` keeps the stage's own group. Nothing is
// copied on disk: the stage record the game is about to read is rewritten in the session's own
// cache. For each case: the play frames from one second after the tap up to the goal (mean, median,
// worst, allocations), and the goal event's frame (time, allocations, balls the pools could not
// give). The track is its first segment over and over, so the first stretch of play (up to
// kStretchEnd) is the same stretch with the same group on every track length: its mean says
// what a longer track costs by itself, where the whole run's mean also pays for the cubes the
// group gathers on the way. One case alone:
//   bench_stage_scale --benchmark_filter='StageScale/cubes:800/track:8/'
// Under callgrind, BH_CALLGRIND_FRAMES=FIRST-LAST profiles those frames only (counted from the
// tap, as goal_frame_index is) and ends the run after them; run it with
// `valgrind --tool=callgrind --instr-atstart=no --collect-atstart=no`.
#include <benchmark/benchmark.h>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_TOGGLE_COLLECT
#define CALLGRIND_DUMP_STATS
#endif

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "AutoplayRun.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"
#include "game/content/StageData.h"
#include "game/play/GameManager.h"
#include "game/track/GameState.h"
#include "game/track/Player.h"
#include "support/GameBenchMain.h"
#include "support/StageSession.h"

namespace {

using benchsupport::Clock;
using benchsupport::Ms;
using benchsupport::Ns;
using Session = benchsupport::StageSession;

constexpr int kStage = 10;
constexpr const char* kStagePath = "StageData/AB_Stage_NewLeveling/StageData_10";
constexpr int kWarmFrames = 60;  // the first second after the tap is not yet a steady run
// The first stretch ends well before a single segment's goal (frame 610 or so after the tap).
constexpr int kStretchEnd = 500;
constexpr int kColumns = 16;    // the group's width in cubes; the lane is 18 wide
constexpr float kPitch = 1.0f;  // cubes of size 1 side by side

// The group template with `cubes` copies of its first cube, in rows of kColumns going back
// from the front row. Empty on success, else why it could not be made.
std::string GrowGroup(StageData& data, int cubes) {
    bh::CloneMap map;
    bh::GameObject* group = bh::CloneTree(data.Playerobj.get(), nullptr, map);
    if (!group) return "the group template did not clone";
    bh::GameObject* cube = nullptr;
    for (bh::Transform* c : group->transform()->children())
        if (c->gameObject()->GetComponent<Player>()) {
            cube = c->gameObject();
            break;
        }
    if (!cube) return "the group template has no cube";
    while (group->transform()->childCount() < cubes) {
        bh::CloneMap m;
        bh::GameObject* copy = bh::CloneTree(cube, nullptr, m);
        copy->transform()->SetParent(group->transform(), false);
    }
    if (group->transform()->childCount() != cubes) return "the group template has more cubes";
    const float y = cube->transform()->localPosition().y;
    const std::vector<bh::Transform*> members = group->transform()->children();
    for (int i = 0; i < cubes; ++i) {
        const float x = (static_cast<float>(i % kColumns) - (kColumns - 1) * 0.5f) * kPitch;
        const float z = -static_cast<float>(i / kColumns) * kPitch;
        members[i]->SetLocalPosition({x, y, z});
        members[i]->gameObject()->name = "Cube_" + std::to_string(i);
    }
    data.Playerobj = group;
    return "";
}

// The segments before the finish, `repeats` times over, then the finish.
std::string RepeatTrack(StageData& data, int repeats) {
    if (data.levelList.size() < 2) return "the stage has no track before its finish";
    std::vector<bh::Ref<bh::GameObject>> track(data.levelList.begin(), data.levelList.end() - 1);
    std::vector<bh::Ref<bh::GameObject>> list;
    for (int r = 0; r < repeats; ++r) list.insert(list.end(), track.begin(), track.end());
    list.push_back(data.levelList.back());
    data.levelList = std::move(list);
    return "";
}

// Rewrites the cached stage record before the game scene reads it.
std::string ScaleStage(int cubes, int repeats, int& segments) {
    auto* data = bh::Resources::Load<StageData>(kStagePath);
    if (!data || !data->Playerobj) return "stage 10's record or group did not load";
    std::string why = cubes > 0 ? GrowGroup(*data, cubes) : "";
    if (why.empty()) why = RepeatTrack(*data, repeats);
    segments = static_cast<int>(data->levelList.size());
    return why;
}

void BM_StageScale(benchmark::State& state) {
    const int cubes = static_cast<int>(state.range(0));
    const int repeats = static_cast<int>(state.range(1));
    // About 20 s of play per track, and time to spare for a slow group.
    const int maxFrames = 60 * (30 + 30 * repeats);
    std::vector<double> ns;
    size_t allocs = 0, worstAllocs = 0, allocFrames = 0;
    double goalMs = 0;
    size_t goalAllocs = 0, cubesAtStart = 0, cubesAtGoal = 0, capacity = 0, room = 0;
    int missing = 0, segments = 0, frames = 0, goalFrame = -1;
    double stretchNs = 0;
    int stretchFrames = 0;
    int profileFirst = -1, profileLast = -1;
    if (const char* p = std::getenv("BH_CALLGRIND_FRAMES")) {
        profileFirst = std::atoi(p);
        const char* dash = std::strchr(p, '-');
        profileLast = dash ? std::atoi(dash + 1) : profileFirst;
    }
    for (auto _ : state) {
        Session s;
        if (!s.ok()) {
            state.SkipWithError("no build list");
            return;
        }
        if (const std::string why = ScaleStage(cubes, repeats, segments); !why.empty()) {
            state.SkipWithError(why.c_str());
            return;
        }
        s.RequestStage(kStage);
        if (!s.StartRun()) {
            state.SkipWithError("the run did not start");
            return;
        }
        cubesAtStart = GameManager::Instance()->m_AddBlockList.size();
        Clock::duration total{};
        bool fired = false;
        for (frames = 0; frames < maxFrames && !fired; ++frames) {
            const GameManager* gm = GameManager::Instance();
            if (!gm || gm->_state != GameState::Playing) break;
            const size_t before = gm->m_AddBlockList.size();
            if (frames == profileFirst) {
                CALLGRIND_START_INSTRUMENTATION;
                CALLGRIND_TOGGLE_COLLECT;
            }
            const Session::Measured m = s.MeasuredFrame();
            if (frames == profileLast) {
                CALLGRIND_TOGGLE_COLLECT;
                CALLGRIND_DUMP_STATS;
                std::_Exit(0);
            }
            gm = GameManager::Instance();
            if (gm && app::GoalFired(*gm)) {
                fired = true;
                goalFrame = frames;
                goalMs = Ms(m.time);
                goalAllocs = m.allocations;
                cubesAtGoal = before;
                missing = gm->missingFinishBalls();
                capacity = gm->m_AddBlockList.capacity();
                room = gm->registerRoom();
            } else if (frames >= kWarmFrames) {
                total += m.time;
                ns.push_back(Ns(m.time));
                allocs += m.allocations;
                worstAllocs = std::max(worstAllocs, m.allocations);
                if (m.allocations > 0) ++allocFrames;
                if (frames < kStretchEnd) {
                    stretchNs += Ns(m.time);
                    ++stretchFrames;
                }
            }
        }
        if (!fired) {
            const GameManager* gm = GameManager::Instance();
            const std::string why =
                gm && gm->_state != GameState::Playing
                    ? "the run ended before the goal with " +
                          std::to_string(gm->m_AddBlockList.size()) + " cubes"
                    : "the group did not reach the goal in " + std::to_string(frames) + " frames";
            state.SkipWithError(why.c_str());
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(total).count());
    }
    const benchsupport::FrameStats st = benchsupport::Summarise(ns);
    const double n = ns.empty() ? 1.0 : static_cast<double>(ns.size());
    state.counters["segments"] = segments;
    state.counters["cubes_at_start"] = static_cast<double>(cubesAtStart);
    state.counters["cubes_at_goal"] = static_cast<double>(cubesAtGoal);
    state.counters["play_frames"] = static_cast<double>(ns.size());
    state.counters["mean_ms"] = st.meanNs / 1e6;
    state.counters["stretch_mean_ms"] = stretchFrames > 0 ? stretchNs / stretchFrames / 1e6 : 0;
    state.counters["median_ms"] = st.medianNs / 1e6;
    state.counters["max_ms"] = st.maxNs / 1e6;
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / n;
    state.counters["frames_that_alloc"] = static_cast<double>(allocFrames);
    state.counters["worst_frame_allocs"] = static_cast<double>(worstAllocs);
    state.counters["goal_frame_ms"] = goalMs;
    state.counters["goal_frame_index"] = goalFrame;
    state.counters["goal_frame_allocs"] = static_cast<double>(goalAllocs);
    state.counters["balls_missing"] = missing;
    state.counters["register_capacity"] = static_cast<double>(capacity);
    state.counters["register_room"] = static_cast<double>(room);
    // What the figures cannot show on their own goes into the label.
    std::string label;
    if (missing > 0) label += "ball pools ran dry: " + std::to_string(missing) + " balls left out";
    // Cubes join on the way, so a group that starts within the room can still outgrow it.
    if (capacity > room) {
        if (!label.empty()) label += "; ";
        label += "register grew past its room of " + std::to_string(room);
    }
    state.SetLabel(label);
}
BENCHMARK(BM_StageScale)
    ->ArgNames({"cubes", "track"})
    ->ArgsProduct({{0, 100, 200, 400, 800, 1600, 3200}, {1, 2, 4, 8, 16}})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return benchsupport::RunGameBenchmarks(argc, argv);
}
