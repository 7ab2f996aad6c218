#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "engine/services/FakeAndroidBridge.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/content/SaveKeys.h"
#include "game/play/GameManager.h"

namespace play_test {
namespace {

class HapticsTest : public PlayTest {};

TEST_F(HapticsTest, OneTickPer70Milliseconds) {
    WriteSimpleStage(1, 1, 5);
    Build();
    gm->PlayVibration();
    gm->PlayVibration();
    EXPECT_EQ(phone->vibrations.size(), 1u);
    Step(5, 0.02f);  // 0.1 s
    gm->PlayVibration();
    ASSERT_EQ(phone->vibrations.size(), 2u);
    EXPECT_TRUE(phone->vibrations[0].oneShot);
    EXPECT_EQ(phone->vibrations[0].milliseconds, 1);
    EXPECT_EQ(phone->vibrations[0].amplitude, -1);
}

TEST_F(HapticsTest, OldDevicesUseThePlainCall) {
    phone->apiLevel = 25;
    WriteSimpleStage(1, 1, 5);
    Build();
    EXPECT_FALSE(gm->vibrationEffectClass);
    gm->PlayVibration();
    ASSERT_EQ(phone->vibrations.size(), 1u);
    EXPECT_FALSE(phone->vibrations[0].oneShot);
}

TEST_F(HapticsTest, VibrationOffGivesNoTickOnKnockOffs) {
    bh::PlayerPrefs::SetInt(SaveKeys::Vibration, 0);
    WriteSimpleStage(1, 2, 5);
    Build();
    EXPECT_FALSE(gm->IsVibration());
    gm->PlayVibration();
    gm->BlockRemove(gm->m_AddBlockList[0], gm->m_AddBlockRigidbodyList[0]);
    EXPECT_TRUE(phone->vibrations.empty());
}

TEST_F(HapticsTest, OffThePhoneNothingIsAsked) {
    phone->isAndroid = false;
    WriteSimpleStage(1, 1, 5);
    Build();
    gm->PlayVibration();
    EXPECT_TRUE(phone->vibrations.empty());
}

}  // namespace
}  // namespace play_test
