// Replaying a cleared stage picked on the map, on the committed scenes: the game scene plays
// the pick when it is a cleared stage and "Stage" otherwise; a replay never moves "Stage";
// retry replays the same stage, next and continue after a clear go one on; a fresh start
// plays the current stage.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/FakePublisherSdk.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/content/SaveKeys.h"
#include "game/content/StagePick.h"
#include "game/play/GameManager.h"
#include "game/ui/UIManager.h"
#include "support/CommittedContent.h"

namespace {

class StageReplayTest : public bh::test::CommittedContentTest {
protected:
    void SetUp() override {
        CommittedContentTest::SetUp();
        publisher->videoAvailable = false;  // a fail ends with the banner, no revive offer
    }

    static void Store(const char* key, int value) { bh::PlayerPrefs::SetInt(key, value); }
    static int Stored(const std::string& key) { return bh::PlayerPrefs::GetInt(key, -1); }

    // Loads the game scene and returns the stage its set-up chose.
    int LoadGame() {
        bh::SceneManager::LoadScene("GameScene");
        Step();
        const GameManager* gm = GameManager::Instance();
        return gm ? gm->realStageNum : -1;
    }

    // Plays the loaded stage to its end: every ball in the hole, or none.
    void EndStage(bool clear) {
        GameManager* gm = GameManager::Instance();
        ASSERT_NE(gm, nullptr);
        gm->TapToGameStart();
        Step();
        gm->SetGoalInBlockCount(clear ? 1000 : 0);
        gm->SetMoveOnOff(false);
        Step(6 * 60);  // the end sequence, the stars and the result screen
        ASSERT_EQ(gm->isClear(), clear);
    }

    // Leaves through a result screen's handler and returns the stage the next load plays.
    int Leave(void (UIManager::*handler)()) {
        // The next scene's controller may take the old one's memory: the old one is marked.
        GameManager::Instance()->gameObject()->name = "LeftGameManager";
        const auto arrived = [] {
            const GameManager* gm = GameManager::Instance();
            return gm && gm->gameObject()->name != "LeftGameManager";
        };
        (UIManager::Instance()->*handler)();
        for (int i = 0; i < 300 && !arrived(); ++i) Step();
        Step();
        return arrived() ? GameManager::Instance()->realStageNum : -1;
    }
};

// ---- The choice at set-up.

struct PickCase {
    const char* name;
    std::optional<int> pick;
    int played;
};

void PrintTo(const PickCase& c, std::ostream* os) {
    *os << c.name;
}

class StagePickTest : public StageReplayTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(StagePickTest, OnStageTenTheGamePlaysAClearedPickOrElseTheStoredStage) {
    const PickCase& c = GetParam();
    Store(SaveKeys::Stage, 10);
    if (c.pick) Store(SaveKeys::PlayStageNum, *c.pick);
    EXPECT_EQ(LoadGame(), c.played);
    EXPECT_EQ(Stored(SaveKeys::Stage), 10);
    // What is played is what next counts on from.
    EXPECT_EQ(Stored(SaveKeys::PlayStageNum), c.played);
}

INSTANTIATE_TEST_SUITE_P(
    Picks, StagePickTest,
    ::testing::Values(PickCase{"Stage3", 3, 3}, PickCase{"Stage1", 1, 1}, PickCase{"Stage9", 9, 9},
                      PickCase{"TheCurrentStage", 10, 10},
                      // A pick below 1 reads as 1 (the save's read rule): stage 1 again.
                      PickCase{"Zero", 0, 1}, PickCase{"Negative", -4, 1},
                      PickCase{"AboveStage", 11, 10}, PickCase{"FarAboveStage", 99999, 10},
                      // A direct load or an old save without a pick plays on as before.
                      PickCase{"NoPick", std::nullopt, 10}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- After the replay.

TEST_F(StageReplayTest, AClearedReplayKeepsStageAndNextGoesToTheFollowingStage) {
    Store(SaveKeys::Stage, 10);
    Store(SaveKeys::PlayStageNum, 3);
    ASSERT_EQ(LoadGame(), 3);
    EndStage(/*clear=*/true);
    EXPECT_EQ(Stored(SaveKeys::Stage), 10);
    EXPECT_EQ(Stored(SaveKeys::Star(3)), 3);
    EXPECT_EQ(Leave(&UIManager::onNextButtonClick), 4);
    EXPECT_EQ(Stored(SaveKeys::Stage), 10);
}

TEST_F(StageReplayTest, ContinueAfterAClearGoesOnLikeNext) {
    for (const int pick : {3, 10}) {
        SCOPED_TRACE(pick == 3 ? "replay of stage 3" : "the current stage");
        Store(SaveKeys::Stage, 10);
        Store(SaveKeys::PlayStageNum, pick);
        ASSERT_EQ(LoadGame(), pick);
        EndStage(/*clear=*/true);
        EXPECT_EQ(Leave(&UIManager::TapToContinue), pick + 1);
    }
}

TEST_F(StageReplayTest, AFailedReplayKeepsStageAndRetryOrContinuePlaysItAgain) {
    Store(SaveKeys::Stage, 10);
    Store(SaveKeys::PlayStageNum, 3);
    ASSERT_EQ(LoadGame(), 3);
    EndStage(/*clear=*/false);
    EXPECT_EQ(Stored(SaveKeys::Stage), 10);
    EXPECT_EQ(Leave(&UIManager::onRetryButtonClick), 3);
    EndStage(/*clear=*/false);
    EXPECT_EQ(Leave(&UIManager::TapToContinue), 3);
    EXPECT_EQ(Stored(SaveKeys::Stage), 10);
}

TEST_F(StageReplayTest, NextAfterTheStageBeforeTheCurrentOnePlaysTheCurrentOne) {
    Store(SaveKeys::Stage, 10);
    Store(SaveKeys::PlayStageNum, 9);
    ASSERT_EQ(LoadGame(), 9);
    EndStage(/*clear=*/true);
    EXPECT_EQ(Leave(&UIManager::onNextButtonClick), 10);
}

TEST_F(StageReplayTest, AFreshStartPlaysTheCurrentStageWhateverWasPicked) {
    Store(SaveKeys::Stage, 10);
    Store(SaveKeys::PlayStageNum, 3);
    bh::SceneManager::LoadScene(0);
    for (int i = 0; i < 300 && bh::SceneManager::GetActiveScene().name() != "GameScene"; ++i)
        Step();
    Step();
    ASSERT_NE(GameManager::Instance(), nullptr);
    EXPECT_EQ(GameManager::Instance()->realStageNum, 10);
    EXPECT_EQ(Stored(SaveKeys::PlayStageNum), 10);
}

TEST(StagePickChoice, OnlyAClearedStageIsReplayed) {
    EXPECT_EQ(StagePick::Choose(10, true, 3), 3);
    EXPECT_EQ(StagePick::Choose(10, false, 3), 10);
    EXPECT_EQ(StagePick::Choose(1, true, 1), 1);
    // Stage 1 has nothing cleared below it.
    EXPECT_EQ(StagePick::Choose(1, true, 0), 1);
}

}  // namespace
