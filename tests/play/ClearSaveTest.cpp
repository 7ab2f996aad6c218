// What the end of a cleared stage stores, and what the stage controller says when it could not.
#include <gtest/gtest.h>

#include <cmath>

#include "PlayFixture.h"
#include "engine/platform/FileSystem.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/content/SaveKeys.h"
#include "game/play/GameManager.h"
#include "storage/SaveFaults.h"
#include "support/TempDir.h"

namespace play_test {
namespace {

using bh::PlayerPrefs;

class ClearSaveTest : public PlayTest {
protected:
    void TearDown() override {
        PlayerPrefs::Install(nullptr);
        PlayTest::TearDown();
    }

    // A save file in its own folder, installed for the game, counting its commits.
    bh::KeyValueStore& InstallSave() {
        PlayerPrefs::Install(bh::KeyValueStore::Open(saveDir_.File("save.db")));
        bh::KeyValueStore& store = PlayerPrefs::Store();
        EXPECT_FALSE(store.IsInMemory());
        store.SetCommitListener([this] { ++commits_; });
        return store;
    }

    // Stage 3 of three-star mode: 3, 6 and 9 balls for one, two and three stars.
    void BuildThreeStarStage() {
        WriteGroup({{}});
        WriteSegment("Seg", 0, 100);
        WriteRecord(3, {"Seg"},
                    R"("BallList": [50], "mapSpeedList": [8], "cameraLevelList": [0],
                       "powerList": [40], "start1Count": 3, "start2Count": 6, "start3Count": 9)");
        Build({.stageNum = 3, .threeStar = true});
    }

    // Runs to the speed line with `balls` in the hole and lets the end sequence decide.
    void FinishWith(int balls) {
        gm->TapToGameStart();
        for (int i = 0; i < balls; ++i) gm->GoalInBallFunc();
        gm->SetMoveOnOff(false);
        Step(static_cast<int>(std::lround(4.0f / 0.02f)), 0.02f);
        ASSERT_EQ(gm->_state, GameState::GameEnd);
        ASSERT_TRUE(gm->isClear());
    }

    void ReopenSave() {
        PlayerPrefs::Install(nullptr);
        PlayerPrefs::Install(bh::KeyValueStore::Open(saveDir_.File("save.db")));
        ASSERT_FALSE(PlayerPrefs::Store().IsInMemory());
    }

    bh::test::TempDir saveDir_;
    int commits_ = 0;
};

struct ClearCase {
    const char* name;
    bool threeStar;
    int storedStage;  // "Stage" before the clear
    int expectStage;  // and after it
};

void PrintTo(const ClearCase& c, std::ostream* out) {
    *out << c.name;
}

class ClearCommitTest : public ClearSaveTest, public ::testing::WithParamInterface<ClearCase> {};

// A kill between two commits once kept "Stage" without its stars: the clear is one commit.
TEST_P(ClearCommitTest, TheClearIsOneCommitOfAllItsKeys) {
    const ClearCase& c = GetParam();
    InstallSave();
    PlayerPrefs::SetInt(SaveKeys::Stage, c.storedStage);
    if (c.threeStar) {
        BuildThreeStarStage();
    } else {
        WriteSimpleStage(3, 2, 5);
        Build({.stageNum = 3});
    }
    commits_ = 0;
    FinishWith(6);
    EXPECT_EQ(commits_, 1);
    EXPECT_FALSE(gm->clearUnsaved());
    ReopenSave();
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::Stage), c.expectStage);
    if (c.threeStar) {
        EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::Star(3)), 2);
    } else {
        EXPECT_FALSE(PlayerPrefs::HasKey(SaveKeys::Star(3)));
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, ClearCommitTest,
                         ::testing::Values(ClearCase{"ThreeStarNewStage", true, 3, 4},
                                           ClearCase{"ThreeStarReplay", true, 8, 8},
                                           ClearCase{"OneStar", false, 9, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// The disk is full at the clear: the player still sees the clear and its stars, the log names
// what could not be stored, the controller remembers it, and the save keeps the state before
// the clear, whole ("Stage" alone would have fitted; it must not be kept without the stars).
TEST_F(ClearSaveTest, AFullDiskClearIsShownAndReportedUnsaved) {
    bh::KeyValueStore& store = InstallSave();
    PlayerPrefs::SetInt(SaveKeys::Stage, 3);
    bh::test::FillDisk(store);
    BuildThreeStarStage();
    bh::test::LevelCapture log;
    FinishWith(6);
    EXPECT_EQ(gm->clearCount(), 2);
    EXPECT_TRUE(gm->clearUnsaved());
    const std::vector<std::string> errors = log.At(bh::LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u);  // the store's, then the stage's
    EXPECT_NE(errors[1].find("stage 3 was cleared"), std::string::npos) << errors[1];
    EXPECT_NE(errors[1].find("Stage, Star_3"), std::string::npos) << errors[1];
    ReopenSave();
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::Stage), 3);
    EXPECT_FALSE(PlayerPrefs::HasKey(SaveKeys::Star(3)));
}

// A store that stands in for a save it cannot write keeps the clear for this run only; the
// store said so when it opened, and the clear adds no error of its own.
TEST_F(ClearSaveTest, AClearKeptOnlyInMemoryIsReportedUnsaved) {
    bh::test::TempDir dir;
    {
        bh::test::LevelCapture opening;
        // A plain file where the data folder should be.
        ASSERT_TRUE(bh::fs::WriteFileAtomic(dir.File("blocker"), "x"));
        PlayerPrefs::Install(bh::KeyValueStore::Open(dir.File("blocker/save.db")));
    }
    ASSERT_TRUE(PlayerPrefs::Store().IsStandIn());
    PlayerPrefs::SetInt(SaveKeys::Stage, 3);
    BuildThreeStarStage();
    bh::test::LevelCapture log;
    FinishWith(9);
    EXPECT_TRUE(gm->clearUnsaved());
    EXPECT_TRUE(log.At(bh::LogLevel::Error).empty());
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::Stage), 4);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::Star(3)), 3);
}

}  // namespace
}  // namespace play_test
