// `blockhole check-content`, static part: the committed assets pass it, and its options,
// stage range and variety report do what they say. The fault table is ContentFaultTest.cpp.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "ContentCheckCommand.h"
#include "content_check/ContentCheckFixture.h"
#include "support/GltfWriter.h"
#include "support/TempDir.h"

namespace {

using namespace content_check;

TEST(ContentCheck, CommittedAssetsPass) {
    const CheckRun run = RunCheck({"--assets", kSource + "/assets"});
    EXPECT_EQ(run.code, 0) << run.out;
    EXPECT_NE(run.out.find("content ok"), std::string::npos) << run.out;
}

// The stage range decides which records must exist; a record outside it is not asked for.
TEST(ContentCheck, OnlyTheSelectedStagesAreRequired) {
    bh::test::TempDir tmp;
    const fs::path assets = fs::path(tmp.Path()) / "assets";
    fs::copy(kSource + "/assets", assets, fs::copy_options::recursive);
    fs::remove(assets / (StagePath(12) + ".json"));
    fs::remove(assets / (PatternsPath(12) + ".json"));
    EXPECT_EQ(RunCheck({"--assets", assets.string(), "--stages", "1-11"}).code, 0);
    const CheckRun wide = RunCheck({"--assets", assets.string(), "--stages", "11-13"});
    EXPECT_EQ(wide.code, 1);
    EXPECT_TRUE(wide.HasLine({StagePath(12) + ":", "no such stage record"})) << wide.out;
    EXPECT_TRUE(wide.HasLine({PatternsPath(12) + ":", "no such stage pattern list"})) << wide.out;
    EXPECT_FALSE(wide.HasLine({StagePath(11) + ":"})) << wide.out;
}

// The variety report names each checked stage's patterns, segment by segment, and what each
// decade brought; a stage from 11 on that repeats another's sequence fails the check.
TEST(ContentCheck, TheVarietyReportListsEachStageAndRefusesARepeat) {
    bh::test::TempDir tmp;
    const fs::path assets = fs::path(tmp.Path()) / "assets";
    fs::copy(kSource + "/assets", assets, fs::copy_options::recursive);
    const json fifty = Load(assets / (PatternsPath(56) + ".json"));
    std::string track;
    size_t next = 0;
    for (const json& count : fifty["segments"]) {
        if (next > 0) track += " |";
        for (int k = 0; k < count.get<int>(); ++k) {
            track += (track.empty() ? "" : " ") + fifty["patterns"][next++].get<std::string>();
        }
    }
    const CheckRun good = RunCheck({"--assets", assets.string(), "--stages", "51-60"});
    EXPECT_EQ(good.code, 0) << good.out;
    EXPECT_TRUE(good.HasLine({"   56  " + track})) << good.out;
    EXPECT_TRUE(good.HasLine({"51-60  "})) << good.out;
    EXPECT_FALSE(good.HasLine({"   61  "})) << good.out;

    Edit(assets, PatternsPath(57), [&](json& j) {
        j["patterns"] = fifty["patterns"];
        j["segments"] = fifty["segments"];
    });
    const CheckRun repeat = RunCheck({"--assets", assets.string(), "--stages", "51-60"});
    EXPECT_EQ(repeat.code, 1) << repeat.out;
    EXPECT_TRUE(
        repeat.HasLine({"Data/StagePatterns: ", "stage 57: the same pattern sequence as stage 56"}))
        << repeat.out;
}

TEST(ContentCheck, BadArgumentsExitWithTwo) {
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--stages", "0-10"},
                                               {"--stages", "5-121"},
                                               {"--stages", "9-3"},
                                               {"--stages", "x"},
                                               {"--seeds", "0"},
                                               {"--jobs", "-2"},
                                               {"--assets"},
                                               {"--no-such-option"}}) {
        const CheckRun run = RunCheck(args);
        EXPECT_EQ(run.code, 2) << args[0];
        EXPECT_NE(run.err.find("Usage: blockhole check-content"), std::string::npos) << run.err;
    }
}

TEST(ContentCheck, OptionsAreRead) {
    app::ContentCheckOptions o;
    std::string error;
    ASSERT_TRUE(app::ParseContentCheckArgs(
        {"--assets", "/a", "--play", "--seeds", "4", "--stages", "7-9", "--jobs", "3"}, o, error))
        << error;
    EXPECT_EQ(o.assets, "/a");
    EXPECT_TRUE(o.play);
    EXPECT_EQ(o.seeds, 4);
    EXPECT_EQ(o.stages.first, 7);
    EXPECT_EQ(o.stages.last, 9);
    EXPECT_EQ(o.jobs, 3);
    app::ContentCheckOptions single;
    ASSERT_TRUE(app::ParseContentCheckArgs({"--stages", "12"}, single, error)) << error;
    EXPECT_EQ(single.stages.first, 12);
    EXPECT_EQ(single.stages.last, 12);
    app::ContentCheckOptions defaults;
    ASSERT_TRUE(app::ParseContentCheckArgs({}, defaults, error));
    EXPECT_EQ(defaults.stages.first, 1);
    EXPECT_EQ(defaults.stages.last, 120);
    EXPECT_EQ(defaults.seeds, 1);
    EXPECT_FALSE(defaults.play);
}

TEST(ContentCheck, AMissingAssetsFolderIsAProblem) {
    const CheckRun run = RunCheck({"--assets", "/nonexistent/blockhole-assets"});
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("no content folder"), std::string::npos) << run.err;
}

}  // namespace
