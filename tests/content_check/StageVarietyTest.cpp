// The variety report on made-up stages: per stage its patterns, per decade the patterns no
// earlier stage used, and a problem when two stages from 11 on share a pattern sequence or a
// decade brings nothing new.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StageVariety.h"
#include "support/TextLines.h"

namespace {

using app::ReportVariety;
using app::StagePatternUse;
using bh::test::LineStarting;

// One segment holding every pattern.
StagePatternUse Stage(int stage, std::vector<std::string> patterns) {
    const int count = static_cast<int>(patterns.size());
    return {stage, std::move(patterns), {count}};
}

// Stages 1..30, each with a sequence of its own: the first decade uses rows and one of a0 to
// a9 each, the second brings gate and slalom (stage 11), the third funnel (stage 21).
std::vector<StagePatternUse> ThreeGoodDecades() {
    std::vector<StagePatternUse> stages;
    for (int n = 1; n <= 30; ++n) {
        std::vector<std::string> patterns = {"rows", "a" + std::to_string((n - 1) % 10)};
        for (int k = 0; k < (n - 1) / 10; ++k) patterns.push_back("gate");
        if (n == 11) patterns.push_back("slalom");
        if (n == 21) patterns.push_back("funnel");
        stages.push_back(Stage(n, patterns));
    }
    return stages;
}

TEST(StageVariety, EachStageShowsItsPatternsAndEachDecadeWhatItBrought) {
    std::vector<StagePatternUse> stages = ThreeGoodDecades();
    stages[20].segments = {2, 3};
    const app::VarietyReport report = ReportVariety(stages, 1, 30);
    EXPECT_TRUE(report.problems.empty()) << report.problems[0];
    EXPECT_EQ(LineStarting(report.text, "21 "), "   21  rows a0 | gate gate funnel   new: funnel");
    EXPECT_EQ(LineStarting(report.text, "22 "), "   22  rows a1 gate gate");
    const std::string first = LineStarting(report.text, "1-10 ");
    EXPECT_NE(first.find("  rows (1), a0 (1), a1 (2), "), std::string::npos) << report.text;
    EXPECT_NE(first.find(", a9 (10)"), std::string::npos) << report.text;
    EXPECT_EQ(LineStarting(report.text, "11-20 "), "    11-20  gate (11), slalom (11)");
    EXPECT_EQ(LineStarting(report.text, "21-30 "), "    21-30  funnel (21)");
}

TEST(StageVariety, ASequenceTwiceFromStageElevenOnIsAProblem) {
    struct Case {
        const char* name;
        int a, b;                      // the second takes the first's sequence
        std::vector<int> segmentsOfB;  // how b's segments part the same names
        int first, last;               // the range reported
        bool problem;
    };
    for (const Case& c : {
             Case{"two late stages", 14, 27, {}, 1, 30, true},
             Case{"parted into other segments", 14, 27, {1, 2}, 1, 30, true},
             Case{"only the earlier one in the range", 14, 27, {}, 11, 20, true},
             Case{"neither in the range", 14, 27, {}, 21, 26, false},
             Case{"in the first decade", 3, 8, {}, 1, 30, false},
             Case{"a first-decade sequence again at 12", 3, 12, {}, 1, 30, false},
         }) {
        SCOPED_TRACE(c.name);
        std::vector<StagePatternUse> stages = ThreeGoodDecades();
        StagePatternUse& b = stages[static_cast<size_t>(c.b - 1)];
        b.patterns = stages[static_cast<size_t>(c.a - 1)].patterns;
        b.segments = c.segmentsOfB.empty() ? std::vector<int>{static_cast<int>(b.patterns.size())}
                                           : c.segmentsOfB;
        const app::VarietyReport report = ReportVariety(stages, c.first, c.last);
        if (!c.problem) {
            EXPECT_TRUE(report.problems.empty()) << report.problems[0];
            continue;
        }
        ASSERT_EQ(report.problems.size(), 1u) << report.text;
        EXPECT_NE(
            report.problems[0].find("stage " + std::to_string(c.b) +
                                    ": the same pattern sequence as stage " + std::to_string(c.a)),
            std::string::npos)
            << report.problems[0];
    }
}

TEST(StageVariety, ADecadeWithNothingNewIsAProblem) {
    std::vector<StagePatternUse> stages = ThreeGoodDecades();
    // Without funnel, stages 21-30 use only what came before them.
    stages[20].patterns = {"rows", "a0", "gate", "gate", "slalom"};
    const app::VarietyReport report = ReportVariety(stages, 1, 30);
    ASSERT_EQ(report.problems.size(), 1u) << report.text;
    EXPECT_NE(report.problems[0].find("stages 21-30: no pattern that no earlier stage used"),
              std::string::npos)
        << report.problems[0];
    EXPECT_EQ(LineStarting(report.text, "21-30 "), "    21-30  none");
    // New is new against every stage before, reported or not: a pattern of stage 5 is
    // nothing new at 25 when only 21-30 are reported.
    stages[24].patterns.push_back("a4");
    EXPECT_EQ(ReportVariety(stages, 21, 30).problems.size(), 1u);
    // A decade outside the range is neither judged nor listed, nor are its stages.
    const app::VarietyReport other = ReportVariety(stages, 1, 20);
    EXPECT_TRUE(other.problems.empty()) << other.problems[0];
    EXPECT_EQ(LineStarting(other.text, "21 "), "");
    EXPECT_EQ(LineStarting(other.text, "21-30 "), "");
}

}  // namespace
