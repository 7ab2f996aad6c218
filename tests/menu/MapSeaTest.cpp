// The sea colour the stage line sets: a blend across each decade from its colour to the
// next, the decades past the last colour wrapping round, and bad numbers or a missing
// catalogue logged without stopping the map.
#include <gtest/gtest.h>

#include <string>

#include "MapFixture.h"
#include "game/menu/MainMenuMapController.h"
#include "support/LogCapture.h"

namespace menu_test {
namespace {

struct SeaCase {
    int stage;
    bh::Color expected;
};

class MapSeaTest : public MapTest, public ::testing::WithParamInterface<SeaCase> {};

// The catalogue of the fixture has three colours: red, green, blue.
TEST_P(MapSeaTest, TheLineStageBlendsTheSeaAcrossItsDecade) {
    const SeaCase& c = GetParam();
    BuildMap(1, /*lineTrigger=*/false);
    map->SetMinLineNumber(c.stage);
    EXPECT_EQ(map->MinLineStageNum, c.stage);
    const bh::Color got = seaMat->color;
    EXPECT_NEAR(got.r, c.expected.r, 1e-4f);
    EXPECT_NEAR(got.g, c.expected.g, 1e-4f);
    EXPECT_NEAR(got.b, c.expected.b, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Stages, MapSeaTest,
    ::testing::Values(SeaCase{1, {1, 0, 0, 1}},         // first of the first decade
                      SeaCase{15, {0, 0.6f, 0.4f, 1}},  // halfway from green to blue
                      SeaCase{20, {0, 0.1f, 0.9f, 1}},  // last of a decade: 0.9
                      SeaCase{25, {0.4f, 0, 0.6f, 1}},  // the last colour blends to the first
                      SeaCase{35, {0.4f, 0, 0.6f, 1}},  // decade 3 wraps to 2
                      SeaCase{40, {0.9f, 0, 0.1f, 1}},
                      SeaCase{101, {0, 0, 1, 1}},       // decade 10 -> 9 -> 8 ... -> 2
                      SeaCase{0, {0.1f, 0.9f, 0, 1}}),  // "decade 0" at 0.9
    [](const auto& info) { return "Stage" + std::to_string(info.param.stage); });

TEST_F(MapTest, ASeaColourThatCannotBeFoundIsLoggedAndTheMapGoesOn) {
    BuildMap(1, /*lineTrigger=*/false);
    seaMat->color = {0.5f, 0.5f, 0.5f, 1};
    {
        bh::test::LogCapture log;
        map->SetMinLineNumber(-15);  // decade -1: no colour there
        EXPECT_EQ(log.Errors().size(), 1u);
    }
    EXPECT_EQ(map->MinLineStageNum, -15);
    EXPECT_EQ(seaMat->color.r, 0.5f);
    {
        bh::test::LogCapture log;
        catalogue->MapBGColorList.clear();  // would never settle on a decade
        map->SetMinLineNumber(12);
        EXPECT_EQ(log.Errors().size(), 1u);
    }
    EXPECT_EQ(map->MinLineStageNum, 12);
    {
        bh::test::LogCapture log;
        catalogue->MapBGColorList = {{1, 0, 0, 1}};
        map->BGSeaMat = nullptr;
        map->SetMinLineNumber(3);
        EXPECT_EQ(log.Errors().size(), 1u);
    }
    // Still scrolling afterwards.
    const float z = PatternZs()[0];
    DragBy(-100, 5);
    EXPECT_NEAR(PatternZs()[0], z - 6.0f, 1e-3f);
}

TEST_F(MapTest, TheSeaFollowsTheButtonsThatCrossTheLine) {
    BuildMap(14);
    Run(0.1f);
    // Stage 14: decade 1 (green) towards 2 (blue) at 0.3.
    EXPECT_NEAR(seaMat->color.g, 0.7f, 1e-4f);
    EXPECT_NEAR(seaMat->color.b, 0.3f, 1e-4f);
}

}  // namespace
}  // namespace menu_test
