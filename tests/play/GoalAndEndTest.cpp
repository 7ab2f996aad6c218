#include <gtest/gtest.h>

#include <cmath>

#include "PlayFixture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Mathf.h"
#include "engine/scene/Transform.h"
#include "engine/services/FakeAnalytics.h"
#include "engine/services/FakePublisherSdk.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/SaveKeys.h"
#include "game/play/EffectPoolController.h"
#include "game/play/GameManager.h"
#include "game/track/Block.h"
#include "game/track/FinishBall.h"
#include "game/track/Player.h"
#include "game/ui/UIManager.h"

namespace play_test {
namespace {

class GoalEventTest : public PlayTest {
protected:
    // The balls taken from the pools and shown, in the order the goal event took them.
    std::vector<bh::GameObject*> FiredBalls() {
        std::vector<bh::GameObject*> out;
        for (bh::GameObject* b : pool_snapshot_)
            if (b->activeSelf()) out.push_back(b);
        return out;
    }
    void Snapshot() {
        pool_snapshot_.clear();
        for (auto& b : pool->FinishBallList) pool_snapshot_.push_back(b.get());
        for (auto& b : pool->FinishGemList) pool_snapshot_.push_back(b.get());
    }
    void BuildGroup(const std::vector<CubeSpec>& cubes) {
        WriteGroup(cubes);
        WriteSegment("Seg", 0, 100);
        WriteRecord(
            1, {"Seg"},
            R"("BallList": [5], "mapSpeedList": [8], "cameraLevelList": [0], "powerList": [40])");
        Build({.groupZ = 10});
        Snapshot();
        gm->TapToGameStart();
    }
    std::vector<bh::GameObject*> pool_snapshot_;
};

TEST_F(GoalEventTest, EveryCubeTurnsIntoItsBallsAroundItsCentre) {
    BuildGroup({{-2, 0.5f, 0}, {0, 0.5f, 0}, {3, 0.5f, 0, 4}});
    const bh::Vector3 third = gm->m_AddBlockList[2]->transform()->position();
    gm->BlockGoalEvent();
    std::vector<bh::GameObject*> balls = FiredBalls();
    ASSERT_EQ(balls.size(), 6u);
    EXPECT_EQ(pool->FinishBallList.size(), 50u - 6u);
    EXPECT_EQ(gm->missingFinishBalls(), 0);
    for (bh::GameObject* cube : gm->m_AddBlockList) EXPECT_FALSE(cube->activeSelf());
    // The register is not emptied at the goal.
    EXPECT_EQ(gm->m_AddBlockList.size(), 3u);
    const float angles[4] = {0, 90, 180, 270};
    for (int j = 0; j < 4; ++j) {
        bh::GameObject* ball = balls[2 + j];
        const float t = angles[j] * bh::Mathf::Deg2Rad;
        const bh::Vector3 p = ball->transform()->position();
        EXPECT_NEAR(p.x, third.x + 0.5f * std::sin(t), 1e-4) << j;
        EXPECT_NEAR(p.z, third.z + 0.5f * std::cos(t), 1e-4) << j;
        EXPECT_NEAR(p.y, third.y, 1e-4) << j;
        EXPECT_EQ(ball->name, "GroupBall_Cube2");
    }
    for (bh::GameObject* ball : balls) {
        EXPECT_EQ(ball->tag, "Player");
        auto* fb = ball->GetComponent<FinishBall>();
        EXPECT_TRUE(fb->isFire);
        EXPECT_FALSE(fb->isGem);
        EXPECT_EQ(fb->velocity, bh::Vector3(0, 0, 40));
    }
}

// The goal takes the group as it found it: a cube carried below another is still turned into
// its ball, right after its parent, though the parent was hidden before it; a hidden one is not.
TEST_F(GoalEventTest, CubesBelowCubesAreTurnedInTreeOrderThoughTheirParentIsHiddenFirst) {
    BuildGroup({{-2, 0.5f, 0}, {2, 0.5f, 0}});
    bh::GameObject* first = gm->m_AddBlockList[0];
    bh::GameObject* below = bh::GameObject::Create("Below", first->transform());
    below->tag = "Player";
    below->transform()->SetPosition({-2, 3, 0});
    bh::GameObject* hidden = bh::GameObject::Create("Hidden", first->transform());
    hidden->tag = "Player";
    hidden->SetActive(false);
    gm->BlockGoalEvent();
    std::vector<bh::GameObject*> balls = FiredBalls();
    ASSERT_EQ(balls.size(), 3u);
    EXPECT_EQ(balls[0]->transform()->position(), bh::Vector3(-2, 0.5f, 10));
    EXPECT_EQ(balls[1]->transform()->position(), bh::Vector3(-2, 3, 0));
    EXPECT_EQ(balls[2]->transform()->position(), bh::Vector3(2, 0.5f, 10));
    EXPECT_FALSE(below->activeSelf());
}

TEST_F(GoalEventTest, SevenBallsStepBy51Degrees) {
    BuildGroup({{0, 0.5f, 0, 7}});
    const bh::Vector3 c = gm->m_AddBlockList[0]->transform()->position();
    gm->BlockGoalEvent();
    std::vector<bh::GameObject*> balls = FiredBalls();
    ASSERT_EQ(balls.size(), 7u);
    for (int j = 0; j < 7; ++j) {
        const float t = 51.0f * j * bh::Mathf::Deg2Rad;  // the last at 306, not 308.57
        const bh::Vector3 p = balls[j]->transform()->position();
        EXPECT_NEAR(p.x, c.x + 0.5f * std::sin(t), 1e-4) << j;
        EXPECT_NEAR(p.z, c.z + 0.5f * std::cos(t), 1e-4) << j;
    }
}

TEST_F(GoalEventTest, GemBallHeightsAndPool) {
    BuildGroup({{-2, 0.5f, 0, 1, true}, {2, 0.5f, 0, 2, true}});
    gm->BlockGoalEvent();
    std::vector<bh::GameObject*> balls = FiredBalls();
    ASSERT_EQ(balls.size(), 3u);
    EXPECT_EQ(pool->FinishGemList.size(), 7u);
    EXPECT_EQ(pool->FinishBallList.size(), 50u);
    EXPECT_FLOAT_EQ(balls[0]->transform()->position().y, 0);     // a single gem ball sits low
    EXPECT_FLOAT_EQ(balls[1]->transform()->position().y, 0.5f);  // a pair keeps the cube's height
    EXPECT_FLOAT_EQ(balls[2]->transform()->position().y, 0.5f);
    for (bh::GameObject* b : balls) EXPECT_TRUE(b->GetComponent<FinishBall>()->isGem);
}

TEST_F(GoalEventTest, BallsBeyondThePoolsAreLeftOutWithoutCloning) {
    // The pools hold what the stage's templates can bring to the goal; cubes that ask for
    // more after set-up find them short.
    BuildGroup({{-2, 0.5f, 0, 1}, {2, 0.5f, 0, 1, true}});
    gm->m_AddBlockList[0]->GetComponent<Player>()->FinishBallCount = 60;
    bh::GameObject::Find("Cube1")->GetComponent<Block>()->FinishBallCount = 12;
    bh::test::LogCapture log;
    gm->BlockGoalEvent();
    EXPECT_EQ(FiredBalls().size(), 50u + 10u);
    EXPECT_TRUE(pool->FinishBallList.empty());
    EXPECT_TRUE(pool->FinishGemList.empty());
    EXPECT_EQ(gm->missingFinishBalls(), 12);
    EXPECT_TRUE(log.Contains("ran dry")) << log.text();
    for (bh::GameObject* cube : gm->m_AddBlockList) EXPECT_FALSE(cube->activeSelf());
    // A further request still gives nothing rather than a clone.
    EXPECT_EQ(pool->GetFinishBall(), nullptr);
    EXPECT_EQ(pool->GetGemBall(), nullptr);
}

TEST_F(GoalEventTest, CubesWithNoBallsStayAsTheyAre) {
    BuildGroup({{0, 0.5f, 0, 0}});
    gm->BlockGoalEvent();
    EXPECT_TRUE(FiredBalls().empty());
    EXPECT_TRUE(gm->m_AddBlockList[0]->activeSelf());
}

class GoalLabelTest : public PlayTest {};

TEST_F(GoalLabelTest, TurnsWhiteAndJumpsOnlyAtTheExactTarget) {
    WriteSimpleStage(1, 2, 5);
    Build();
    bh::Text* label = ui->m_CountText.get();
    const bh::Color themeColour(1, 1, 0, 1);
    label->transform()->SetLocalPosition({3, 40, 2});
    for (int i = 0; i < 4; ++i) gm->GoalInBallFunc();
    EXPECT_EQ(Text(label), "4/5");
    EXPECT_EQ(label->color, themeColour);
    gm->GoalInBallFunc();
    EXPECT_EQ(Text(label), "5/5");
    EXPECT_EQ(Text(ui->m_StartCountText.get()), "5/5");
    EXPECT_EQ(label->color, bh::Color::white());
    Step(30);
    EXPECT_NEAR(label->transform()->localPosition().y, 0, 1e-3);
    EXPECT_EQ(label->color, themeColour);  // the move's end callback
    label->transform()->SetLocalPosition({3, 40, 2});
    gm->GoalInBallFunc();
    Step(30);
    EXPECT_EQ(Text(label), "6/5");
    EXPECT_EQ(label->color, themeColour);
    EXPECT_FLOAT_EQ(label->transform()->localPosition().y, 40);
}

class EndSequenceTest : public PlayTest {
protected:
    // Runs to the speed line with `balls` in the hole, then lets the end sequence play.
    void Finish(int balls) {
        gm->TapToGameStart();
        for (int i = 0; i < balls; ++i) gm->GoalInBallFunc();
        gm->SetMoveOnOff(false);
        Step(1, 0.02f);
        ASSERT_EQ(gm->_state, GameState::End);
    }
    void Wait(float seconds) { Step(static_cast<int>(std::lround(seconds / 0.02f)), 0.02f); }
};

TEST_F(EndSequenceTest, ClearAfterTheWaitAdvancesTheStage) {
    WriteSimpleStage(6, 2, 5);
    bh::PlayerPrefs::SetInt(SaveKeys::Stage, 9);
    Build({.stageNum = 6});
    Finish(5);
    Wait(2.5f);
    EXPECT_EQ(gm->_state, GameState::End);  // still inside the 2.6 s wait
    Wait(0.2f);
    EXPECT_EQ(gm->_state, GameState::GameEnd);
    EXPECT_TRUE(gm->isClear());
    EXPECT_EQ(gm->LevelIndex, 1);
    EXPECT_TRUE(clearFx->activeSelf());
    // Outside three-star mode "Stage" is the cleared stage + 1 whatever it held.
    EXPECT_EQ(bh::PlayerPrefs::GetInt(SaveKeys::Stage), 7);
    EXPECT_FALSE(bh::PlayerPrefs::HasKey(SaveKeys::Star(6)));
    ASSERT_EQ(publisher->CallsOf(bh::FakePublisherSdk::Call::GameFinished).size(), 1u);
    const auto finished = publisher->CallsOf(bh::FakePublisherSdk::Call::GameFinished)[0];
    EXPECT_TRUE(finished.levelCompleted);
    EXPECT_EQ(finished.score, 6);
    EXPECT_EQ(analytics->events.back().status, bh::ProgressionStatus::Complete);
    Wait(1.2f);
    EXPECT_EQ(group->transform()->parent(), nullptr);
}

TEST_F(EndSequenceTest, OneShortFailsAndOffersTheReviveForTheRestOfEightSeconds) {
    WriteSimpleStage(1, 2, 5);
    bh::PlayerPrefs::SetInt(SaveKeys::Stage, 1);
    Build();
    Finish(4);
    Wait(2.7f);
    EXPECT_FALSE(gm->isClear());
    EXPECT_EQ(gm->_state, GameState::End);
    EXPECT_EQ(bh::PlayerPrefs::GetInt(SaveKeys::Stage), 1);  // a fail writes nothing
    EXPECT_EQ(analytics->events.back().status, bh::ProgressionStatus::Fail);
    EXPECT_FALSE(clearFx->activeSelf());  // the revive offer, not the final result
    EXPECT_NEAR(ui->RevivegaugeImage->fillAmount, (8 - 2.7f) / 8, 0.01f);
    Wait(5.4f);
    EXPECT_EQ(gm->_state, GameState::GameEnd);
    EXPECT_TRUE(failBanner->activeSelf());
    EXPECT_EQ(ui->RevivegaugeImage->fillAmount, 0);
}

TEST_F(EndSequenceTest, FailWithoutAVideoShowsTheResultAtOnce) {
    WriteSimpleStage(1, 2, 5);
    publisher->videoAvailable = false;
    Build();
    Finish(0);
    Wait(2.7f);
    EXPECT_TRUE(clearFx->activeSelf());
}

struct StarCase {
    int balls;
    bool clear;
    int stars;
};

class ThreeStarTest : public EndSequenceTest, public ::testing::WithParamInterface<StarCase> {};

TEST_P(ThreeStarTest, ThresholdsDecideClearAndStars) {
    const StarCase& c = GetParam();
    WriteGroup({{}});
    WriteSegment("Seg", 0, 100);
    WriteRecord(3, {"Seg"},
                R"("BallList": [50], "mapSpeedList": [8], "cameraLevelList": [0], "powerList": [40],
                   "start1Count": 3, "start2Count": 6, "start3Count": 9)");
    bh::PlayerPrefs::SetInt(SaveKeys::Stage, 3);
    Build({.stageNum = 3, .threeStar = true});
    Finish(c.balls);
    Wait(4.0f);
    EXPECT_EQ(gm->isClear(), c.clear);
    if (c.clear) {
        EXPECT_EQ(gm->clearCount(), c.stars);
        EXPECT_EQ(bh::PlayerPrefs::GetInt(SaveKeys::Star(3), 0), c.stars);
        EXPECT_EQ(bh::PlayerPrefs::GetInt(SaveKeys::Stage), 4);
    } else {
        EXPECT_FALSE(bh::PlayerPrefs::HasKey(SaveKeys::Star(3)));
        EXPECT_EQ(bh::PlayerPrefs::GetInt(SaveKeys::Stage), 3);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ThreeStarTest,
                         ::testing::Values(StarCase{2, false, 0}, StarCase{3, true, 1},
                                           StarCase{5, true, 1}, StarCase{6, true, 2},
                                           StarCase{8, true, 2}, StarCase{9, true, 3},
                                           StarCase{20, true, 3}));

TEST_F(EndSequenceTest, ThreeStarReplayOfAnEarlierStageLeavesStageAlone) {
    WriteSimpleStage(2, 2, 5);
    bh::PlayerPrefs::SetInt(SaveKeys::Stage, 8);
    Build({.stageNum = 2, .threeStar = true});
    Finish(0);  // every threshold is 0 in this record: any count clears with three stars
    Wait(4.0f);
    EXPECT_TRUE(gm->isClear());
    EXPECT_EQ(bh::PlayerPrefs::GetInt(SaveKeys::Stage), 8);
    EXPECT_EQ(bh::PlayerPrefs::GetInt(SaveKeys::Star(2), 0), 3);
}

TEST_F(EndSequenceTest, ASecondFailInARevivedAttemptShowsTheResultDirectly) {
    WriteSimpleStage(1, 1, 5);
    bh::PlayerPrefs::SetInt(SaveKeys::Revive, 1);
    Build();
    Step(160, 0.02f);  // the countdown
    ASSERT_EQ(gm->_state, GameState::Playing);
    gm->BlockRemove(gm->m_AddBlockList[0], gm->m_AddBlockRigidbodyList[0]);
    EXPECT_EQ(gm->_state, GameState::End);
    EXPECT_TRUE(failBanner->activeSelf());
    EXPECT_TRUE(clearFx->activeSelf());
}

}  // namespace
}  // namespace play_test

namespace play_test {
namespace {

class CameraShakeTest : public PlayTest {};

TEST_F(CameraShakeTest, FailShakeComesBackToWhereItStarted) {
    WriteSimpleStage(1, 1, 5);
    Build();
    const bh::Vector3 origin = rig->transform()->localPosition();
    gm->GameFail();
    Step(3, 0.02f);
    EXPECT_NE(rig->transform()->localPosition(), origin);  // shaking
    Step(30, 0.02f);
    EXPECT_EQ(rig->transform()->localPosition(), origin);
}

TEST_F(CameraShakeTest, GoalShakeLeavesTheRigThirtyStepsAhead) {
    WriteSimpleStage(1, 1, 5);
    Build();
    gm->TapToGameStart();
    const bh::Vector3 origin = rig->transform()->localPosition();
    gm->BlockGoalEvent();
    Step(30, 0.02f);
    const bh::Vector3 p = rig->transform()->localPosition();
    EXPECT_FLOAT_EQ(p.x, origin.x);
    EXPECT_FLOAT_EQ(p.y, origin.y);
    // The shake's own 30 steps of travel, not the fixed steps it ran over; then the run goes
    // on from there (the steps after the shake ended).
    const float after = p.z - origin.z - 30 * 0.02f * 8;
    EXPECT_GE(after, 0);
    EXPECT_LT(after, 30 * 0.02f * 8 * 0.8f);
}

}  // namespace
}  // namespace play_test
