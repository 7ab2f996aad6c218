#include <gtest/gtest.h>

#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/content/SaveKeys.h"
#include "game/content/SavedState.h"
#include "support/WorldFixture.h"

namespace {

using bh::PlayerPrefs;

class SavedStateTest : public bh::test::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        PlayerPrefs::Install(bh::KeyValueStore::OpenInMemory());
    }
};

TEST_F(SavedStateTest, FreshInstallReadsTheDefaults) {
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::Stage, SaveKeys::StageDefault), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::GemCount, SaveKeys::GemCountDefault), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::BallSelect, SaveKeys::BallSelectDefault), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::BGSelect, SaveKeys::BGSelectDefault), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::Vibration, SaveKeys::VibrationDefault), 1);
    for (int stage : {1, 12, 120}) {
        EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::Star(stage), SaveKeys::StarDefault), 1);
    }
}

TEST_F(SavedStateTest, KeyNamesCarryTheNumberInDecimal) {
    EXPECT_EQ(SaveKeys::Star(12), "Star_12");
    EXPECT_EQ(SaveKeys::BallState(3), "BallState_3");
    EXPECT_EQ(SaveKeys::BGState(10), "BGState_10");
}

TEST_F(SavedStateTest, GameResetDeletesEverythingAndRestartsAtStageOne) {
    PlayerPrefs::SetInt(SaveKeys::Stage, 17);
    PlayerPrefs::SetInt(SaveKeys::GemCount, 400);
    PlayerPrefs::SetInt(SaveKeys::PlayStageNum, 9);
    SavedState::GameStageReset();
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::Stage, 0), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey(SaveKeys::PlayStageNum));
    EXPECT_FALSE(PlayerPrefs::HasKey(SaveKeys::GemCount));
}

TEST_F(SavedStateTest, DeveloperResetAlsoStoresThePickedStage) {
    PlayerPrefs::SetInt(SaveKeys::PlayStageNum, 9);
    PlayerPrefs::SetInt(SaveKeys::BallState(2), 1);
    SavedState::DeveloperStageReset();
    EXPECT_TRUE(PlayerPrefs::HasKey(SaveKeys::PlayStageNum));
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::PlayStageNum, 0), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::Stage, 0), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::BallState(2), 0), 0);
}

TEST_F(SavedStateTest, QuitResetTurnsDeveloperDisplayOffButKeepsTheCameraPose) {
    using namespace SaveKeys;
    for (const char* key :
         {CM, PlayerShow, ThumbShow, UIShow, BGColor, FloorColor, CameraPosChange, FPSShow}) {
        PlayerPrefs::SetInt(key, 1);
    }
    PlayerPrefs::SetString(HexBGColor, "#112233");
    PlayerPrefs::SetString(HexFLColor, "445566");
    PlayerPrefs::SetFloat(CMFov, 50);
    PlayerPrefs::SetFloat(PosX, 3);
    SavedState::ResetDeveloperDisplay();
    for (const char* key : {CM, PlayerShow, ThumbShow, UIShow, BGColor, FloorColor}) {
        EXPECT_TRUE(PlayerPrefs::HasKey(key)) << key;
        EXPECT_EQ(PlayerPrefs::GetInt(key, 9), 0) << key;
    }
    for (const char* key : {HexBGColor, HexFLColor, CameraPosChange, CMFov, FPSShow}) {
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    }
    EXPECT_EQ(PlayerPrefs::GetFloat(PosX, 0), 3.0f);
}

}  // namespace
