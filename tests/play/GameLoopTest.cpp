/*
 * Drives a GameManager through Ready, Playing, End and GameEnd and checks what the player and the
 * services get to see. A test writes its stage, sets saved keys and fake services, calls Build,
 * starts the run with TapToGameStart unless it tests the revive countdown, and then moves time on
 * with Step. Settings have to come before Build, because the scene wakes there. Time moves in
 * steps of 0.02 s, so waits are counted in steps, and results are read from the manager's fields,
 * the UI labels and the calls the fakes recorded.
 */
#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/services/FakeAnalytics.h"
#include "engine/services/FakePublisherSdk.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/content/SaveKeys.h"
#include "game/play/GameManager.h"
#include "game/ui/UIManager.h"

namespace play_test {
namespace {

class GameLoopTest : public PlayTest {
protected:
    // Another registered cube of the group (no physics needed for the counts).
    void AddCube() {
        bh::GameObject* go = bh::GameObject::Create("Extra", group->transform());
        // The null stands for the cube's rigidbody. The cube counts towards BlockCount, which is
        // what the compliments depend on.
        gm->AddBlockObject(go, nullptr);
    }
};

TEST_F(GameLoopTest, TapStartsTheRunAndReportsTheStage) {
    WriteSimpleStage(4, 2, 5);
    Build({.stageNum = 4});
    const float z0 = rig->transform()->position().z;
    Step(5, 0.02f);
    EXPECT_FLOAT_EQ(rig->transform()->position().z, z0);  // nothing moves while Ready
    gm->TapToGameStart();
    EXPECT_EQ(gm->_state, GameState::Playing);
    EXPECT_FALSE(readyScreen->activeSelf());
    EXPECT_EQ(group->transform()->parent(), nullptr);
    ASSERT_EQ(publisher->CallsOf(bh::FakePublisherSdk::Call::GameStarted).size(), 1u);
    EXPECT_EQ(publisher->CallsOf(bh::FakePublisherSdk::Call::GameStarted)[0].level, "4");
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].status, bh::ProgressionStatus::Start);
    Step(10, 0.02f);
    // Ten steps at the stage speed of 8 give 10 * 0.02 * 8 = 1.6 units along z.
    EXPECT_NEAR(rig->transform()->position().z, z0 + 10 * 0.02f * 8, 1e-4);
}

TEST_F(GameLoopTest, SpeedLineEndsTheRunOnTheNextFixedStep) {
    WriteSimpleStage(1, 2, 5);
    Build();
    gm->TapToGameStart();
    Step(1, 0.02f);
    // Turning movement off does not change the state by itself. The next step notices it, ends the
    // run and leaves the rig where it was, hence the position taken in between.
    gm->SetMoveOnOff(false);
    EXPECT_EQ(gm->_state, GameState::Playing);
    const float z = rig->transform()->position().z;
    Step(1, 0.02f);
    EXPECT_EQ(gm->_state, GameState::End);
    EXPECT_FLOAT_EQ(rig->transform()->position().z, z);
}

TEST_F(GameLoopTest, LosingTheLastCubeEndsAtOnceWithOneFailNotice) {
    WriteSimpleStage(1, 2, 5);
    publisher->videoAvailable = false;
    Build();
    gm->TapToGameStart();
    // Copies of both lists, because BlockRemove takes entries out of the manager's own. With them,
    // index 1 still means the second cube after the first has gone, and that cube can be passed in
    // again later.
    std::vector<bh::GameObject*> cubes = gm->m_AddBlockList;
    std::vector<bh::Rigidbody*> bodies = gm->m_AddBlockRigidbodyList;
    gm->BlockRemove(cubes[0], bodies[0]);
    EXPECT_EQ(gm->_state, GameState::Playing);
    EXPECT_EQ(Text(ui->m_tempBlockCountText.get()), "Block:1");
    gm->BlockRemove(cubes[1], bodies[1]);
    EXPECT_EQ(gm->_state, GameState::End);
    EXPECT_FALSE(gm->MoveOnOff());
    // A second knock-off of a cube no longer in the group changes nothing.
    gm->BlockRemove(cubes[1], bodies[1]);
    EXPECT_EQ(publisher->Count(bh::FakePublisherSdk::Call::GameFinished), 1);
    EXPECT_FALSE(publisher->CallsOf(bh::FakePublisherSdk::Call::GameFinished)[0].levelCompleted);
    // One Start event from the tap and one Fail event. The repeated removal must not add a third.
    ASSERT_EQ(analytics->events.size(), 2u);
    EXPECT_EQ(analytics->events[1].status, bh::ProgressionStatus::Fail);
    // No revive without a video: the fail result shows straight away.
    EXPECT_TRUE(clearFx->activeSelf());
    EXPECT_TRUE(failBanner->activeSelf());
    EXPECT_TRUE(tapTo->activeSelf());
    // The revive offer's timer still runs its 8 seconds, then the result is final.
    Step(390, 0.02f);
    // 390 steps are 7.8 s, just inside the 8 s timer. The 15 steps that follow bring the total to
    // 8.1 s, just past it.
    EXPECT_EQ(gm->_state, GameState::End);
    Step(15, 0.02f);
    EXPECT_EQ(gm->_state, GameState::GameEnd);
}

TEST_F(GameLoopTest, ReviveCountdownShowsThreeTwoOneThenRunsBoosted) {
    WriteSimpleStage(1, 2, 5);
    bh::PlayerPrefs::SetInt(SaveKeys::Revive, 1);
    Build();
    std::vector<std::string> shown;
    // The limit of 200 steps, 4 s, keeps the test from hanging if the countdown never leaves
    // Ready.
    for (int i = 0; i < 200 && gm->_state == GameState::Ready; ++i) {
        Step(1, 0.02f);
        if (!revivePanel->activeSelf()) break;  // what the hidden panel says is never seen
        const std::string t = Text(ui->gameStartReviveCountLabel.get());
        // A text is stored when it differs from the last one stored, so many steps showing 3, 3,
        // 2, 2, 1 shrink to 3, 2, 1.
        if (shown.empty() || shown.back() != t) shown.push_back(t);
    }
    EXPECT_EQ(gm->_state, GameState::Playing);
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_FALSE(revivePanel->activeSelf());
    EXPECT_TRUE(gm->IsBoost());
    // Despite its name, f_boostDuration holds the boost's speed: here the stage speed 8 times 1.6,
    // which is 12.8.
    EXPECT_FLOAT_EQ(gm->f_boostDuration, 8 * 1.6f);
    // No start notice for the attempt that follows a revive.
    EXPECT_EQ(publisher->Count(bh::FakePublisherSdk::Call::GameStarted), 0);
    // During the revived run a pickup cannot restart the boost.
    gm->StartBoost(1, 1);
    EXPECT_FLOAT_EQ(gm->fBoostSpeed, 8 * 1.6f);
}

TEST_F(GameLoopTest, BoostRestartReturnsToTheFieldOfViewOnScreenAtTheRestart) {
    WriteSimpleStage(1, 2, 5);
    Build();
    gm->TapToGameStart();
    gm->StartBoost(10, 0.1f);
    EXPECT_FLOAT_EQ(gm->f_boostDuration, 10);
    Step(6, 0.02f);  // part way into the zoom
    // The second boost starts from this half-zoomed view. When it ends the camera must return to
    // this value and not to the 60 that Build set.
    const float onScreen = camera->fieldOfView;
    ASSERT_LT(onScreen, 60.0f);
    ASSERT_GT(onScreen, gm->FeverFov);
    gm->StartBoost(4, 0.1f);
    EXPECT_FLOAT_EQ(gm->f_boostDuration, 4);  // the new speed at once
    for (int i = 0; i < 200 && gm->IsBoost(); ++i) Step(1, 0.02f);
    EXPECT_FALSE(gm->IsBoost());
    EXPECT_EQ(gm->f_boostDuration, 0);
    EXPECT_FLOAT_EQ(camera->fieldOfView, onScreen);
}

TEST_F(GameLoopTest, BoostAddsToTheStageSpeed) {
    WriteSimpleStage(1, 2, 5);
    Build();
    gm->TapToGameStart();
    gm->StartBoost(10, 1);
    const float z = rig->transform()->position().z;
    Step(1, 0.02f);
    // The boost speed is added to the stage speed: 0.02 * (8 + 10) = 0.36 units in one step.
    EXPECT_NEAR(rig->transform()->position().z - z, 0.02f * (8 + 10), 1e-4);
}

struct ComplimentCase {
    int goal;
    int startCubes;
    std::vector<int> firstAt;  // group sizes at which the 1st and 2nd compliment start
};

class ComplimentTest : public GameLoopTest, public ::testing::WithParamInterface<ComplimentCase> {};

// With a goal of 5, size 3 is the first above 2.5 and starts the first compliment, and size 5
// starts the second. With a goal of 1 the single starting cube already meets both conditions, so
// both start at size 1.
TEST_P(ComplimentTest, StartAtMoreThanHalfThenAtTheTarget) {
    const ComplimentCase& c = GetParam();
    WriteSimpleStage(1, c.startCubes, c.goal);
    Build();
    ui->SetComplementTexts({"Nice", "Great", "Super"});
    gm->TapToGameStart();
    std::vector<int> startedAt;
    int last = 0;
    for (int step = 0; step < 1000 && startedAt.size() < 2; ++step) {
        Step(1, 0.02f);
        // The counter rises when a compliment starts, so BlockCount read in the same step is the
        // size that set it off.
        if (gm->nComplementCount > last) {
            last = gm->nComplementCount;
            startedAt.push_back(gm->BlockCount());
        }
        // One cube joins every 2 seconds, so each compliment ends before the next size.
        if (step % 100 == 99) AddCube();
    }
    EXPECT_EQ(startedAt, c.firstAt);
    Step(200, 0.02f);
    EXPECT_EQ(gm->nComplementCount, 2);  // never more than two
}

INSTANTIATE_TEST_SUITE_P(Table, ComplimentTest,
                         ::testing::Values(ComplimentCase{5, 1, {3, 5}},
                                           ComplimentCase{1, 1, {1, 1}}));

TEST_F(GameLoopTest, ComplimentListOfOneEntryShowsItWithoutLooping) {
    WriteSimpleStage(1, 1, 1);
    Build();
    ui->SetComplementTexts({"Only"});
    gm->TapToGameStart();
    // 4 s is enough for both compliments. The second has no other entry to switch to, so picking
    // must settle for index 0 again.
    Step(200, 0.02f);
    EXPECT_EQ(gm->nComplementCount, 2);
    EXPECT_EQ(Text(ui->sizeUpLabelObject.get()), "Only");
    EXPECT_EQ(gm->nCompleteIndex, 0);
}

TEST_F(GameLoopTest, TwoComplimentsInARowNeverRepeatTheText) {
    WriteSimpleStage(1, 1, 1);
    Build();
    ui->SetComplementTexts({"A", "B"});
    gm->TapToGameStart();
    std::vector<std::string> shown;
    int last = 0;
    for (int i = 0; i < 200; ++i) {
        Step(1, 0.02f);
        if (gm->nComplementCount > last) {
            last = gm->nComplementCount;
            // The label is read in the step where the count rises, before the next compliment can
            // overwrite it. With two entries the second text has to be the other one.
            shown.push_back(Text(ui->sizeUpLabelObject.get()));
        }
    }
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[0], shown[1]);
}

}  // namespace
}  // namespace play_test
