// `blockhole check-content --play`: how child runs are read (a stand-in program plays the
// game's part, so every way a child can go wrong is at hand), and the results as a table.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ContentPlayCheck.h"
#include "PlayReport.h"
#include "support/TempDir.h"
#include "support/TextLines.h"

namespace {

using bh::test::LineStarting;

namespace fs = std::filesystem;
using app::AutoplayOutcome;
using app::PlayRun;

// Answers for the stage it is asked to play ($4, after --stage), as the game would or as a
// broken game might, and notes each data folder it was given (${10}, after --data-dir). The
// details go to ${12}, after --details.
constexpr const char* kStandIn = R"(#!/bin/sh
echo "${10}" >> "$(dirname "$0")/data-dirs"
line='{"stage":'"$4"',"record":1,"result":"clear","saved":true,"balls":20,"target":9,"threshold":9,"stars":3,"gems":1,"cubes_at_goal":19,"sim_seconds":31.500,"frames":1890}'
case "$4" in
  1) echo "$line"; echo '{"cubes_lost":4,"bomb_hits":3}' > "${12}" ;;
  9) echo "$line" ;;
  10) echo "$line"; echo '{"cubes_lost":-1,"bomb_hits":0}' > "${12}" ;;
  2) echo "[error] about to fall over" >&2; kill -SEGV $$ ;;
  3) echo "[error] no stage record" >&2; exit 1 ;;
  4) echo 'not json at all' ;;
  5) ;;
  6) echo '{"stage":99,"record":99,"result":"clear","saved":true,"balls":1,"target":1,"threshold":1,"stars":1,"gems":0,"cubes_at_goal":1,"sim_seconds":1.0,"frames":60}' ;;
  7) echo '{"stage":7,"record":7,"result":"clear"}' ;;
  8) printf '%s\n' "[info] loading" "game.cpp:3:7: runtime error: 1e+308 is outside the range of representable values of type 'int'" "    #0 0x4005d6 in main game.cpp:3" "    #1 0x400490 in _start" >&2; exit 87 ;;
esac
)";

std::string WriteStandIn(const bh::test::TempDir& tmp) {
    const std::string path = tmp.File("game.sh");
    std::ofstream(path) << kStandIn;
    chmod(path.c_str(), 0755);
    return path;
}

const PlayRun& RunOf(const std::vector<PlayRun>& runs, int stage) {
    for (const PlayRun& run : runs) {
        if (run.stage == stage) return run;
    }
    static const PlayRun none;
    ADD_FAILURE() << "no run of stage " << stage;
    return none;
}

TEST(ContentPlayCheck, EveryWayAChildCanFailIsNamed) {
    bh::test::TempDir tmp;
    app::PlayCheckOptions options;
    options.executable = WriteStandIn(tmp);
    options.assets = tmp.Path();
    options.stages = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    options.jobs = 3;
    std::ostringstream progress;
    const std::vector<PlayRun> runs = app::RunPlayCheck(options, progress);
    ASSERT_EQ(runs.size(), 10u);

    const PlayRun& good = RunOf(runs, 1);
    ASSERT_TRUE(good.result.has_value()) << good.failure;
    EXPECT_TRUE(good.failure.empty());
    EXPECT_EQ(good.result->result, AutoplayOutcome::Clear);
    EXPECT_EQ(good.result->balls, 20);
    EXPECT_EQ(good.result->stars, 3);
    EXPECT_DOUBLE_EQ(good.result->simSeconds, 31.5);
    ASSERT_TRUE(good.details.has_value());
    EXPECT_EQ(good.details->cubesLost, 4);
    EXPECT_EQ(good.details->bombHits, 3);

    const std::pair<int, std::vector<std::string>> failures[] = {
        {2, {"crashed", "about to fall over"}},
        {3, {"exited with code 1", "no stage record"}},
        {4, {"garbled", "not json at all"}},
        {5, {"no result line"}},
        {6, {"answered for stage 99"}},
        {7, {"garbled", "balls"}},
        // A sanitizer's report is named by its fault, not by the last frame of its stack.
        {8, {"exited with code 87", "runtime error: 1e+308 is outside the range"}},
    };
    for (const auto& [stage, pieces] : failures) {
        const PlayRun& run = RunOf(runs, stage);
        EXPECT_FALSE(run.result.has_value()) << stage;
        for (const std::string& piece : pieces) {
            EXPECT_NE(run.failure.find(piece), std::string::npos) << stage << ": " << run.failure;
        }
    }
    // The result line read, the details file missing or garbled: the result still counts,
    // and the run is a problem.
    for (const auto& [stage, piece] :
         {std::pair{9, "wrote no details line"}, std::pair{10, "garbled details line"}}) {
        const PlayRun& run = RunOf(runs, stage);
        EXPECT_TRUE(run.result.has_value()) << stage;
        EXPECT_FALSE(run.details.has_value()) << stage;
        EXPECT_NE(run.failure.find(piece), std::string::npos) << stage << ": " << run.failure;
    }
    EXPECT_NE(progress.str().find("10/10 runs (100%)"), std::string::npos) << progress.str();
}

TEST(ContentPlayCheck, EachRunGetsItsOwnDataFolderRemovedAfterwards) {
    bh::test::TempDir tmp;
    app::PlayCheckOptions options;
    options.executable = WriteStandIn(tmp);
    options.assets = tmp.Path();
    options.stages = {1};
    options.seeds = 4;
    options.jobs = 2;
    std::ostringstream progress;
    const std::vector<PlayRun> runs = app::RunPlayCheck(options, progress);
    ASSERT_EQ(runs.size(), 4u);
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].seed, i + 1);  // in seed order
        EXPECT_TRUE(runs[i].result.has_value()) << runs[i].failure;
    }
    std::ifstream in(tmp.File("data-dirs"));
    std::vector<std::string> dirs;
    for (std::string line; std::getline(in, line);) dirs.push_back(line);
    ASSERT_EQ(dirs.size(), 4u);
    std::sort(dirs.begin(), dirs.end());
    EXPECT_EQ(std::unique(dirs.begin(), dirs.end()), dirs.end());
    for (const std::string& dir : dirs) {
        EXPECT_FALSE(dir.empty());
        EXPECT_FALSE(fs::exists(dir)) << dir;
        EXPECT_FALSE(fs::exists(fs::path(dir).parent_path())) << dir;
    }
}

// ---- The results as a table.

PlayRun Result(int stage, uint32_t seed, AutoplayOutcome outcome, int balls, int threshold,
               int stars, double seconds) {
    PlayRun run;
    run.stage = stage;
    run.seed = seed;
    app::AutoplayResult r;
    r.stage = stage;
    r.result = outcome;
    r.balls = balls;
    r.threshold = threshold;
    r.stars = outcome == AutoplayOutcome::Clear ? stars : 0;
    r.simSeconds = seconds;
    run.result = r;
    return run;
}

PlayRun Detailed(PlayRun run, int cubesLost, int bombHits) {
    run.details = app::AutoplayDetails{cubesLost, bombHits};
    return run;
}

PlayRun Failed(int stage, uint32_t seed, const std::string& why) {
    PlayRun run;
    run.stage = stage;
    run.seed = seed;
    run.failure = why;
    return run;
}

TEST(PlayReport, OneRowPerStageWithClearsMarginStarsAndLongestRun) {
    const std::vector<PlayRun> runs = {
        // Out of order on purpose: the table sorts.
        Result(2, 1, AutoplayOutcome::Clear, 12, 10, 1, 20.0),
        Result(1, 2, AutoplayOutcome::Clear, 14, 10, 2, 35.5),
        Result(1, 1, AutoplayOutcome::Clear, 20, 10, 3, 30.0),
        Result(1, 3, AutoplayOutcome::Fail, 6, 10, 0, 28.0),
    };
    const app::PlayReport report = app::SummarizePlay(runs);
    const std::string one = LineStarting(report.text, "1 ");
    EXPECT_NE(one.find("2/3"), std::string::npos) << report.text;
    EXPECT_NE(one.find("+3.3"), std::string::npos) << report.text;  // (10 + 4 - 4) / 3
    EXPECT_NE(one.find("1:0 2:1 3:1"), std::string::npos) << report.text;
    EXPECT_NE(one.find("35.5 s"), std::string::npos) << report.text;
    const std::string two = LineStarting(report.text, "2 ");
    EXPECT_NE(two.find("1/1"), std::string::npos) << report.text;
    EXPECT_NE(two.find("1:1 2:0 3:0"), std::string::npos) << report.text;
    EXPECT_LT(report.text.find(one), report.text.find(two));
    EXPECT_NE(report.text.find("slowest: stage 1 seed 2, 35.5 s"), std::string::npos)
        << report.text;
    EXPECT_TRUE(report.problems.empty());
}

// What makes a stage's difficulty visible: per seed the cubes hazards took and the bombs
// that hit, and the closest call, the smallest margin over the threshold with its seed (a
// fail's margin is below zero).
TEST(PlayReport, CubesLostBombHitsAndTheClosestCallPerStage) {
    const std::vector<PlayRun> runs = {
        Detailed(Result(5, 3, AutoplayOutcome::Clear, 13, 10, 1, 20.0), 1, 1),
        Detailed(Result(5, 1, AutoplayOutcome::Clear, 18, 10, 2, 20.0), 0, 0),
        Detailed(Result(5, 2, AutoplayOutcome::Clear, 11, 10, 1, 20.0), 6, 4),
        Detailed(Result(6, 1, AutoplayOutcome::Clear, 14, 10, 2, 20.0), 2, 1),
        Detailed(Result(6, 2, AutoplayOutcome::Fail, 7, 10, 0, 20.0), 9, 5),
        Failed(6, 3, "crashed (Segmentation fault)"),
    };
    const app::PlayReport report = app::SummarizePlay(runs);
    const std::string header = LineStarting(report.text, "stage ");
    for (const char* column : {"lost", "hits", "closest"})
        EXPECT_NE(header.find(column), std::string::npos) << report.text;
    const std::string five = LineStarting(report.text, "5 ");
    EXPECT_NE(five.find(" 0/6/1 "), std::string::npos) << report.text;
    EXPECT_NE(five.find(" 0/4/1 "), std::string::npos) << report.text;
    EXPECT_NE(five.find(" +1 s2 "), std::string::npos) << report.text;
    const std::string six = LineStarting(report.text, "6 ");
    EXPECT_NE(six.find(" 2/9/? "), std::string::npos) << report.text;
    EXPECT_NE(six.find(" 1/5/? "), std::string::npos) << report.text;
    EXPECT_NE(six.find(" -3 s2 "), std::string::npos) << report.text;
    // The decade: per run that told them, (0 + 6 + 1 + 2 + 9) / 5 cubes, 11 / 5 hits.
    const std::string decade = LineStarting(report.text, "1-10 ");
    EXPECT_NE(decade.find(" 3.6 "), std::string::npos) << report.text;
    EXPECT_NE(decade.find(" 2.2"), std::string::npos) << report.text;
    // The columns line up: every stage row is as long as the header up to its last cell.
    EXPECT_EQ(five.find("+1 s2"), header.find("closest"));
    EXPECT_EQ(six.find("-3 s2"), header.find("closest"));
}

TEST(PlayReport, AStageNeverClearedIsAProblem) {
    const std::vector<PlayRun> runs = {
        Result(7, 1, AutoplayOutcome::Fail, 3, 10, 0, 20.0),
        Result(7, 2, AutoplayOutcome::Timeout, 0, 10, 0, 180.0),
        Result(8, 1, AutoplayOutcome::Clear, 11, 10, 1, 25.0),
        Result(8, 2, AutoplayOutcome::Fail, 9, 10, 0, 25.0),
    };
    const app::PlayReport report = app::SummarizePlay(runs);
    ASSERT_EQ(report.problems.size(), 1u);
    EXPECT_NE(report.problems[0].find("stage 7: never cleared in 2 runs (fail, timeout)"),
              std::string::npos)
        << report.problems[0];
    EXPECT_NE(LineStarting(report.text, "7 ").find("0/2"), std::string::npos) << report.text;
}

TEST(PlayReport, AFailedChildIsAProblemNamingStageAndSeed) {
    const std::vector<PlayRun> runs = {
        Result(3, 1, AutoplayOutcome::Clear, 12, 10, 2, 20.0),
        Failed(3, 2, "crashed (Segmentation fault)"),
        Failed(4, 1, "printed no result line"),
    };
    const app::PlayReport report = app::SummarizePlay(runs);
    const auto has = [&](const std::string& s) {
        return std::find(report.problems.begin(), report.problems.end(), s) !=
               report.problems.end();
    };
    EXPECT_TRUE(has("stage 3 seed 2: crashed (Segmentation fault)"));
    EXPECT_TRUE(has("stage 4 seed 1: printed no result line"));
    EXPECT_TRUE(has("stage 4: never cleared in 1 run (no result)"));
    EXPECT_EQ(report.problems.size(), 3u);
    // A run without a result counts against the clear rate but not in the margin.
    const std::string three = LineStarting(report.text, "3 ");
    EXPECT_NE(three.find("1/2"), std::string::npos) << report.text;
    EXPECT_NE(three.find("+2.0"), std::string::npos) << report.text;
    EXPECT_NE(LineStarting(report.text, "4 ").find("0/1"), std::string::npos) << report.text;
}

TEST(PlayReport, DecadesSumTheirStages) {
    const std::vector<PlayRun> runs = {
        Result(1, 1, AutoplayOutcome::Clear, 12, 10, 3, 20.0),
        Result(10, 1, AutoplayOutcome::Clear, 12, 10, 2, 20.0),
        Result(10, 2, AutoplayOutcome::Fail, 2, 10, 0, 20.0),
        Result(11, 1, AutoplayOutcome::Clear, 12, 10, 1, 20.0),
        Result(25, 1, AutoplayOutcome::Clear, 12, 10, 3, 30.0),
        Result(25, 2, AutoplayOutcome::Clear, 12, 10, 3, 34.0),
        Failed(25, 3, "crashed (Segmentation fault)"),
    };
    const app::PlayReport report = app::SummarizePlay(runs);
    const std::string first = LineStarting(report.text, "1-10 ");
    EXPECT_NE(first.find("2/3"), std::string::npos) << report.text;
    EXPECT_NE(first.find("1:0 2:1 3:1"), std::string::npos) << report.text;
    const std::string second = LineStarting(report.text, "11-20 ");
    EXPECT_NE(second.find("1/1"), std::string::npos) << report.text;
    EXPECT_NE(second.find("1:1 2:0 3:0"), std::string::npos) << report.text;
    const std::string third = LineStarting(report.text, "21-30 ");
    EXPECT_NE(third.find("2/3"), std::string::npos) << report.text;
    EXPECT_NE(third.find("1:0 2:0 3:2"), std::string::npos) << report.text;
    // The mean game time per run, over the runs that told it.
    EXPECT_NE(LineStarting(report.text, "stages ").find("time/run"), std::string::npos);
    EXPECT_NE(first.find(" 20.0 s"), std::string::npos) << report.text;
    EXPECT_NE(third.find(" 32.0 s"), std::string::npos) << report.text;
    EXPECT_EQ(LineStarting(report.text, "31-40 "), "");  // no stage of it was played
}

}  // namespace
