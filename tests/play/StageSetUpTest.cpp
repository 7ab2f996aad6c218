#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/content/SaveKeys.h"
#include "game/play/EffectPoolController.h"
#include "game/play/GameManager.h"
#include "game/track/Goal.h"
#include "game/track/InputController.h"
#include "game/track/ResultPanelController.h"
#include "game/ui/UIManager.h"

namespace play_test {
namespace {

struct WrapCase {
    int stage;
    int record;
};

class StageWrapTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(StageWrapTest, RecordForStage) {
    EXPECT_EQ(GameManager::RecordForStage(GetParam().stage), GetParam().record);
}

INSTANTIATE_TEST_SUITE_P(Table, StageWrapTest,
                         ::testing::Values(WrapCase{1, 1}, WrapCase{120, 120}, WrapCase{121, 13},
                                           WrapCase{222, 114}, WrapCase{227, 119},
                                           WrapCase{228, 120}, WrapCase{229, 7}, WrapCase{234, 12},
                                           WrapCase{235, 13}));

class StageSetUpTest : public PlayTest {};

TEST_F(StageSetUpTest, StoredStageAboveTheRecordsPlaysTheWrappedRecordButShowsItsOwnNumber) {
    WriteSimpleStage(13, 2, 5);
    bh::PlayerPrefs::SetInt(SaveKeys::Stage, 121);
    Build({.isDebug = false});
    EXPECT_EQ(gm->StageNum, 13);
    EXPECT_EQ(gm->realStageNum, 121);
    ASSERT_NE(gm->stagedata, nullptr);
    EXPECT_EQ(Text(ui->stageNumLabel.get()), "121");
    EXPECT_EQ(Text(ui->goalstageNumLabel.get()), "122");
}

TEST_F(StageSetUpTest, DebugStageComesFromTheSceneWithoutWrap) {
    WriteSimpleStage(150, 2, 5);
    bh::PlayerPrefs::SetInt(SaveKeys::Stage, 3);
    Build({.isDebug = true, .stageNum = 150});
    EXPECT_EQ(gm->StageNum, 150);
    EXPECT_EQ(gm->realStageNum, 150);
    EXPECT_NE(gm->stagedata, nullptr);
    EXPECT_EQ(Text(ui->goalstageNumLabel.get()), "151");
}

TEST_F(StageSetUpTest, CountsLabelsSpeedPowerAndCameraFromTheRecord) {
    WriteSimpleStage(1, 3, 5);
    Build();
    EXPECT_EQ(gm->_state, GameState::Ready);
    EXPECT_TRUE(gm->MoveOnOff());
    EXPECT_EQ(gm->BlockCount(), 3);
    EXPECT_EQ(gm->m_AddBlockList.size(), 3u);
    EXPECT_EQ(gm->m_AddBlockRigidbodyList.size(), 3u);
    for (size_t i = 0; i < gm->m_AddBlockList.size(); ++i) {
        EXPECT_EQ(gm->m_AddBlockList[i]->transform()->parent(), group->transform());
        EXPECT_NE(gm->m_AddBlockRigidbodyList[i], nullptr);
    }
    EXPECT_EQ(Text(ui->m_tempBlockCountText.get()), "Block:3");
    EXPECT_EQ(gm->goalCount, 5);
    EXPECT_EQ(Text(ui->m_CountText.get()), "0/5");
    EXPECT_EQ(Text(ui->m_StartCountText.get()), "0/5");
    EXPECT_EQ(gm->mapSpeed, 8.0f);
    EXPECT_EQ(input->BallEndPower, 40.0f);
    EXPECT_FLOAT_EQ(input->touchvalue, 0.03f);
    const bh::Vector3 p = rig->transform()->position();
    EXPECT_FLOAT_EQ(p.y, 30);  // Middle
    EXPECT_FLOAT_EQ(p.z, -11);
    EXPECT_NEAR(rig->transform()->eulerAngles().x, 35, 1e-3);
    // Theme: background and the count labels' colour.
    EXPECT_EQ(camera->backgroundColor, *bh::Color::FromHex("#102030"));
    EXPECT_EQ(ui->m_CountText->color, bh::Color(1, 1, 0, 1));
}

// The group template is cloned at the group root's own origin, wherever the scene put the
// root, so its cubes keep their places relative to it.
TEST_F(StageSetUpTest, GroupIsClonedAtTheRootsOrigin) {
    WriteGroup({{1, 0.5f, 0}, {-1, 0.5f, 2}});
    WriteSegment("Seg", 0, 100);
    WriteRecord(1, {"Seg"}, R"("BallList": [5], "mapSpeedList": [8], "powerList": [40])");
    SceneOptions options;
    options.groupZ = 12;
    Build(options);
    ASSERT_EQ(gm->m_AddBlockList.size(), 2u);
    const bh::Vector3 a = gm->m_AddBlockList[0]->transform()->position();
    const bh::Vector3 b = gm->m_AddBlockList[1]->transform()->position();
    EXPECT_NEAR(a.x, 1, 1e-4);
    EXPECT_NEAR(a.z, 12, 1e-4);
    EXPECT_NEAR(b.x, -1, 1e-4);
    EXPECT_NEAR(b.z, 14, 1e-4);
}

TEST_F(StageSetUpTest, EachSegmentStartsBeyondThePreviousGoal) {
    WriteGroup({{}});
    WriteSegment("A", 0, 40);
    WriteSegment("B", 999, 30);  // its own z is replaced
    WriteSegment("C", 5, 20);
    WriteRecord(
        1, {"A", "B", "C"},
        R"("BallList": [5], "mapSpeedList": [8], "cameraLevelList": [0], "powerList": [40])");
    Build();
    ASSERT_EQ(gm->levelList.size(), 3u);
    EXPECT_EQ(gm->LevelCount, 3);
    ASSERT_EQ(gm->goalList.size(), 3u);
    EXPECT_FLOAT_EQ(gm->levelList[0]->transform()->position().z, 0);
    EXPECT_FLOAT_EQ(gm->levelList[1]->transform()->position().z, 40 + 7.5f);
    EXPECT_FLOAT_EQ(gm->levelList[2]->transform()->position().z, 40 + 7.5f + 30 + 7.5f);
    // The steering's goal is the last segment's.
    EXPECT_EQ(input->GoalScript->gameObject(), gm->goalList[2].get());
}

TEST_F(StageSetUpTest, MissingPerSegmentEntriesKeepTheSceneValuesAndSay) {
    WriteGroup({{}});
    WriteSegment("Seg", 0, 100);
    WriteRecord(1, {"Seg"}, R"("BallList": [], "mapSpeedList": [], "cameraLevelList": [])");
    bh::test::LogCapture log;
    Build();
    EXPECT_EQ(gm->goalCount, 5);    // the scene's target
    EXPECT_EQ(gm->mapSpeed, 5.0f);  // the scene's speed
    EXPECT_EQ(input->BallEndPower, 200.0f);
    EXPECT_EQ(rig->transform()->position(), bh::Vector3::zero());  // where the scene put it
    EXPECT_TRUE(log.Contains("맵 스피드 값이 없습니다 . ")) << log.text();
    EXPECT_TRUE(log.Contains("파워 값이 없습니다 . ")) << log.text();
    EXPECT_TRUE(log.Contains("no BallList entry")) << log.text();
    EXPECT_TRUE(log.Contains("no camera level")) << log.text();
    EXPECT_EQ(Text(ui->m_CountText.get()), "0/5");
}

TEST_F(StageSetUpTest, AMissingRecordLeavesAnEmptyStageInReady) {
    bh::test::LogCapture log;
    Build({.stageNum = 77});
    EXPECT_EQ(gm->stagedata, nullptr);
    EXPECT_EQ(gm->_state, GameState::Ready);
    EXPECT_TRUE(gm->m_AddBlockList.empty());
    Step(10);
}

TEST_F(StageSetUpTest, ReviveReEntrySkipsTheReadyScreenAndClearsTheFlag) {
    WriteSimpleStage(1, 2, 5);
    bh::PlayerPrefs::SetInt(SaveKeys::Revive, 1);
    Build();
    EXPECT_TRUE(gm->IsRevive);
    EXPECT_EQ(bh::PlayerPrefs::GetInt(SaveKeys::Revive, -1), 0);
    EXPECT_FALSE(readyScreen->activeSelf());
    EXPECT_TRUE(revivePanel->activeSelf());
    EXPECT_EQ(group->transform()->parent(), nullptr);
}

TEST_F(StageSetUpTest, FinishHoleTakesTheGoalCountLabel) {
    WriteGroup({{}});
    WriteSegment("Seg", 0, 50);
    WriteSegment("Last", 0, 50, {}, true);
    WriteRecord(1, {"Seg", "Last"},
                R"("BallList": [7], "mapSpeedList": [8], "cameraLevelList": [0], "powerList": [40],
                   "HoleSpeed": 4, "isHoleMove": true)");
    Build();
    ASSERT_TRUE(ui->resultPanel);
    EXPECT_EQ(ui->m_CountText.get(), ui->resultPanel->goalLabel.get());
    EXPECT_EQ(Text(ui->m_CountText.get()), "0/7");
    EXPECT_FLOAT_EQ(ui->resultPanel->moveSpeed, 4);
    EXPECT_TRUE(ui->resultPanel->isPingPong);
}

TEST_F(StageSetUpTest, FinishBallPoolIsTheFirstSegmentsLooseCubesPlusFifty) {
    WriteGroup({{}});
    std::vector<CubeSpec> blocks;
    for (int i = 0; i < 30; ++i) blocks.push_back({0, 0.5f, 10.0f + 2 * i});
    WriteSegment("Seg", 0, 100, blocks);
    WriteRecord(
        1, {"Seg"},
        R"("BallList": [5], "mapSpeedList": [8], "cameraLevelList": [0], "powerList": [40])");
    Build();
    EXPECT_EQ(pool->FinishBallList.size(), 80u);
    EXPECT_EQ(pool->FinishGemList.size(), 10u);
    EXPECT_EQ(pool->BlockClashQueue.size(), 50u);
    for (auto& ball : pool->FinishBallList) EXPECT_FALSE(ball->activeSelf());
}

// The pools and the register are sized for the most the stage can bring to its goal: every
// cube of the group and of every segment joined, each turned into all its balls.
struct GoalRoomCase {
    const char* name;
    std::vector<CubeSpec> group;
    int firstLoose, laterLoose;  // plain loose cubes of one ball in the two segments
    int laterBalls;              // balls per loose cube of the second segment
    int laterGems;               // gem cubes of one ball in the second segment
    size_t plainPool, gemPool, registerRoom;
};

class GoalRoomTest : public StageSetUpTest, public ::testing::WithParamInterface<GoalRoomCase> {};

TEST_P(GoalRoomTest, PoolsAndRegisterCoverTheWholeStage) {
    const GoalRoomCase& c = GetParam();
    WriteGroup(c.group);
    std::vector<CubeSpec> first, later;
    for (int i = 0; i < c.firstLoose; ++i) first.push_back({0, 0.5f, 10.0f + i});
    for (int i = 0; i < c.laterLoose; ++i) later.push_back({1, 0.5f, 10.0f + i, c.laterBalls});
    for (int i = 0; i < c.laterGems; ++i) later.push_back({-1, 0.5f, 10.0f + i, 1, true});
    WriteSegment("First", 0, 100, first);
    WriteSegment("Later", 0, 100, later);
    WriteRecord(1, {"First", "Later"},
                R"("BallList": [5, 5], "mapSpeedList": [8, 8], "cameraLevelList": [0, 0],)"
                R"( "powerList": [40, 40])");
    Build();
    EXPECT_EQ(pool->FinishBallList.size(), c.plainPool);
    EXPECT_EQ(pool->FinishGemList.size(), c.gemPool);
    EXPECT_EQ(gm->registerRoom(), c.registerRoom);
    EXPECT_GE(gm->m_AddBlockList.capacity(), c.registerRoom);
    EXPECT_GE(gm->m_AddBlockRigidbodyList.capacity(), c.registerRoom);
}

INSTANTIATE_TEST_SUITE_P(
    Stages, GoalRoomTest,
    ::testing::ValuesIn(std::vector<GoalRoomCase>{
        // Within the usual sizes: the first segment's cubes + 50, and 10 gem balls.
        {"WithinTheUsualSizes", {{}}, 30, 20, 1, 5, 80, 10, 512},
        // Cubes of the later segment (with three balls each) need more than the spare.
        {"LaterSegmentNeedsMore", {{}}, 10, 30, 3, 0, 101, 10, 512},
        {"GroupCubesNeedMore", {{0, 0.5f, 0, 40}, {1, 0.5f, 0, 40}}, 0, 0, 1, 0, 80, 10, 512},
        {"GemCubesNeedMore", {{}}, 0, 0, 1, 14, 50, 14, 512},
        // A gem cube of the group takes from the gem pool.
        {"GroupGemCube", {{}, {1, 0.5f, 0, 12, true}}, 0, 0, 1, 0, 50, 12, 512},
        // More cubes than the register's least room.
        {"MoreCubesThanTheLeastRoom", {{}}, 300, 300, 1, 0, 601, 10, 601},
    }),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace play_test
