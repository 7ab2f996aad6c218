// Scrolling the map: only the vertical part of a drag moves it, the near end stops feeding
// patterns while the line is beyond the current stage, and on release the map glides back to
// stage 1 or to the current stage, or stays where it was let go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MapFixture.h"
#include "game/menu/MainMenuMapController.h"
#include "game/menu/StageNumberBTN.h"

namespace menu_test {
namespace {

constexpr float kPerPixel = 0.06f;

struct DragCase {
    const char* name;
    bh::Vector2 by;
    float expectedDz;
};

TEST_F(MapTest, OnlyTheVerticalPartOfADragMovesTheMap) {
    const std::vector<DragCase> cases = {
        {"sideways", {200, 0}, 0},
        {"down", {0, -100}, -100 * kPerPixel},
        {"up", {0, 50}, 50 * kPerPixel},
        {"slanted", {150, -100}, -100 * kPerPixel},
    };
    BuildMap(5);
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<float> before = PatternZs();
        std::vector<float> x;
        for (bh::GameObject* p : patterns) x.push_back(p->transform()->position().x);
        const bh::Vector2 start{270, 480};
        Press(start);
        for (int i = 1; i <= 10; ++i) MoveTo(start + c.by * (static_cast<float>(i) / 10.0f));
        for (size_t i = 0; i < patterns.size(); ++i) {
            EXPECT_NEAR(PatternZs()[i], before[i] + c.expectedDz, 1e-3f) << "pattern " << i;
            EXPECT_EQ(patterns[i]->transform()->position().x, x[i]);
        }
        // Back to where it began, so the cases do not add up.
        MoveTo(start);
        Release();
        Run(0.3f);
    }
}

// Every pattern moved by `shift` since `before`.
void ExpectShiftedBy(const std::vector<float>& before, const std::vector<float>& now, float shift) {
    for (size_t i = 0; i < now.size(); ++i)
        EXPECT_NEAR(now[i] - before[i], shift, 1e-3f) << "pattern " << i;
}

TEST_F(MapTest, PulledPastStageOneItGlidesBackUntilStageOneRestsOnTheLine) {
    BuildMap(5);
    DragBy(2400);  // 144 units: stage 1 (at -58) ends up beyond the line
    StageNumberBTN* first = ButtonOf(1);
    ASSERT_NE(first, nullptr);
    const float heldAt = Z(first);
    ASSERT_GT(heldAt, kLineZ + 1);
    const std::vector<float> held = PatternZs();
    Release();
    Step();
    EXPECT_GT(Z(first), kLineZ + 1) << "it glides, it does not jump";
    Run(0.1f);
    EXPECT_NEAR(Z(first), kLineZ, 1e-3f);
    ExpectShiftedBy(held, PatternZs(), kLineZ - heldAt);
}

TEST_F(MapTest, PulledBeyondTheCurrentStageItGlidesBackToTheCurrentStage) {
    BuildMap(5);
    DragBy(-1200);  // 72 units: the line now shows stage 7
    ASSERT_EQ(map->MinLineStageNum, 7);
    StageNumberBTN* current = ButtonOf(5);
    const float heldAt = Z(current);
    const std::vector<float> held = PatternZs();
    Release();
    Run(0.15f);
    EXPECT_NEAR(Z(current), kLineZ, 1e-3f);
    ExpectShiftedBy(held, PatternZs(), kLineZ - heldAt);
}

TEST_F(MapTest, LetGoBetweenStageOneAndTheCurrentStageTheMapStays) {
    BuildMap(25);
    DragBy(1600);  // 96 units: three stages back, to stage 22
    ASSERT_EQ(map->MinLineStageNum, 22);
    const std::vector<float> held = PatternZs();
    Release();
    Run(0.3f);
    ExpectShiftedBy(held, PatternZs(), 0);
}

struct NearEndCase {
    const char* name;
    int minLine;
    bool recycled;
};

class MapNearEndTest : public MapTest, public ::testing::WithParamInterface<NearEndCase> {};

TEST_P(MapNearEndTest, APatternLeavingTheNearEndComesBackFarOnlyWhileTheLineIsNotBeyond) {
    const NearEndCase& c = GetParam();
    BuildMap(5, /*lineTrigger=*/false);
    map->MinLineStageNum = c.minLine;
    DragBy(-6000, 60);  // 360 units: pattern 0 (from -58) passes the near end at -380
    if (c.recycled) {
        EXPECT_EQ(Numbers(0), (std::vector<int>{51, 52, 53, 54, 55, 56, 57, 58, 59, 60}));
        // Placed after the last pattern as it stood before it moved in the same frame, so
        // the gap may grow by that frame's movement (6 units here).
        const float gap = PatternZs()[0] - PatternZs()[4];
        EXPECT_GE(gap, 320.0f - 1e-3f);
        EXPECT_LE(gap, 326.0f + 1e-3f);
    } else {
        EXPECT_EQ(Numbers(0), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
        EXPECT_LT(PatternZs()[0], map->MapMinZPostion);
    }
}

INSTANTIATE_TEST_SUITE_P(LineAt, MapNearEndTest,
                         ::testing::Values(NearEndCase{"TheCurrentStage", 5, true},
                                           NearEndCase{"AnEarlierStage", 3, true},
                                           NearEndCase{"ALaterStage", 8, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MapTest, WhileTheLineShowsLaterStagesTheMapRunsOutInsteadOfGoingOn) {
    BuildMap(5);
    DragBy(-6000, 60);
    EXPECT_GT(map->MinLineStageNum, 5);
    EXPECT_EQ(Numbers(0), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_LT(PatternZs()[0], map->MapMinZPostion);
    // Let go there, it comes all the way back to the current stage.
    Release();
    Run(0.15f);
    EXPECT_NEAR(Z(ButtonOf(5)), kLineZ, 1e-3f);
}

TEST_F(MapTest, DraggingBackPastTheFarEndBringsTheEarlierDecadeBelow) {
    BuildMap(25);
    // 238 units bring the last pattern (at 1222 + ...) past the far end at 1300.
    DragBy(4200, 40);
    EXPECT_EQ(Numbers(4), (std::vector<int>{11, 12, 13, 14, 15, 16, 17, 18, 19, 20}));
    EXPECT_NEAR(PatternZs()[4], PatternZs()[0] - 320.0f, 1e-3f);
    // And the map followed the finger without a jump: stage 22 sits 252 units higher.
    EXPECT_NEAR(Z(ButtonOf(22)), kLineZ - 3 * 32.0f + 4200 * kPerPixel, 1e-2f);
    Release();
}

}  // namespace
}  // namespace menu_test
