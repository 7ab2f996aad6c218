// Starting a stage from the map: a tap on an open button stores the stage picked, covers the
// screen and switches to the game scene; a locked button and the release of a drag start
// nothing.
#include <gtest/gtest.h>

#include <string>

#include "MapFixture.h"
#include "game/content/SaveKeys.h"
#include "game/menu/StageNumberBTN.h"
#include "game/scenes/KestrinUtill.h"

namespace menu_test {
namespace {

struct TapCase {
    const char* name;
    int stage;
};

class MapOpenTapTest : public MapTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(MapOpenTapTest, StoresTheStageAndAsksForTheGameScene) {
    const int tapped = GetParam().stage;
    WriteScene("MainScene", R"([{"name": "Main"}])");
    SetBuildList({"Startup", "GameScene", "MainScene"});
    BuildMap(5);
    StageNumberBTN* button = ButtonOf(tapped);
    ASSERT_NE(button, nullptr);
    Press(ScreenOf(button));
    Release();
    EXPECT_EQ(Stored(SaveKeys::PlayStageNum), tapped);
    EXPECT_TRUE(blackScreen->activeSelf());
    EXPECT_TRUE(KestrinUtill::Instance()->isLoading());
    Run(2.0f);
    EXPECT_EQ(ActiveScene(), "GameScene");
}

INSTANTIATE_TEST_SUITE_P(Buttons, MapOpenTapTest,
                         ::testing::Values(TapCase{"Current", 5}, TapCase{"Cleared", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MapTest, ATapOnALockedButtonDoesNothing) {
    BuildMap(5);
    const std::string scene = ActiveScene();
    Press(ScreenOf(ButtonOf(6)));
    Release();
    Run(1.5f);
    EXPECT_FALSE(StageStarted());
    EXPECT_EQ(ActiveScene(), scene);
}

TEST_F(MapTest, ADragThatEndsOverAButtonStartsNothingAndTheNextTapStillWorks) {
    BuildMap(5);
    StageNumberBTN* pressed = ButtonOf(4);
    const bh::Vector2 start = ScreenOf(pressed);
    Press(start);
    // The map follows the finger, so the release lands on a button again.
    for (int i = 1; i <= 10; ++i) MoveTo(start + bh::Vector2{0, 6.0f * static_cast<float>(i)});
    ASSERT_TRUE(pressed->isDrag);
    Release();
    EXPECT_FALSE(StageStarted());
    EXPECT_FALSE(pressed->isDrag);
    Run(1.0f);
    EXPECT_FALSE(StageStarted());
    // The drag is over: a plain tap on the same button now starts its stage.
    Press(ScreenOf(pressed));
    Release();
    EXPECT_EQ(Stored(SaveKeys::PlayStageNum), 4);
}

}  // namespace
}  // namespace menu_test
