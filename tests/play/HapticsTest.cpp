#include <gtest/gtest.h>

#include <algorithm>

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

// API 26 brought VibrationEffect; older phones only have the plain one-millisecond call, and
// nothing of the effect class is touched there.
struct ApiCase {
    const char* name;
    int apiLevel;
    int amplitudeReads;  // what VibrationEffect.DEFAULT_AMPLITUDE gives on the phone
    bool effectClass;
    bool oneShot;
    int amplitude;  // passed with the one-shot
};

class HapticsApiTest : public HapticsTest, public ::testing::WithParamInterface<ApiCase> {};

TEST_P(HapticsApiTest, TickTakesThePathOfTheDevicesApiLevel) {
    const ApiCase& c = GetParam();
    phone->apiLevel = c.apiLevel;
    phone->defaultAmplitude = c.amplitudeReads;
    WriteSimpleStage(1, 1, 5);
    Build();
    EXPECT_EQ(gm->vibrationEffectClass != 0, c.effectClass);
    const bool effectClassAsked =
        std::find(phone->classesFound.begin(), phone->classesFound.end(),
                  "android.os.VibrationEffect") != phone->classesFound.end();
    EXPECT_EQ(effectClassAsked, c.effectClass);
    EXPECT_EQ(gm->defaultAmplitude, c.oneShot ? c.amplitude : 1);
    // Every tick asks the phone for its level again.
    const int queries = phone->apiLevelQueries;
    gm->PlayVibration();
    EXPECT_EQ(phone->apiLevelQueries, queries + 1);
    ASSERT_EQ(phone->vibrations.size(), 1u);
    EXPECT_EQ(phone->vibrations[0].oneShot, c.oneShot);
    EXPECT_EQ(phone->vibrations[0].milliseconds, 1);
    if (c.oneShot) {
        EXPECT_EQ(phone->vibrations[0].amplitude, c.amplitude);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, HapticsApiTest,
                         ::testing::Values(ApiCase{"Api25PlainCall", 25, -1, false, false, 0},
                                           ApiCase{"Api26OneShot", 26, -1, true, true, -1},
                                           ApiCase{"Api26AmplitudeReadingZeroGivesOne", 26, 0, true,
                                                   true, 1},
                                           ApiCase{"Api34OneShot", 34, 255, true, true, 255}),
                         [](const auto& info) { return std::string(info.param.name); });

// The version class is opened for every look at the API level and always released, also
// when the read fails; the effect class stays open exactly as long as the controller.
TEST_F(HapticsTest, ClassHandlesAreReleased) {
    WriteSimpleStage(1, 1, 5);
    Build();
    EXPECT_EQ(phone->classesOpen, 1);  // VibrationEffect, kept by the controller
    for (int i = 0; i < 3; ++i) {
        gm->PlayVibration();
        Step(5, 0.02f);
    }
    EXPECT_EQ(phone->vibrations.size(), 3u);
    EXPECT_EQ(phone->classesOpen, 1);
    phone->staticReadsFail = true;
    gm->PlayVibration();
    // A level that cannot be read counts as old: the plain call works on every phone.
    ASSERT_EQ(phone->vibrations.size(), 4u);
    EXPECT_FALSE(phone->vibrations.back().oneShot);
    EXPECT_EQ(phone->classesOpen, 1);
    bh::Object::Destroy(gm->gameObject());
    Step(1);
    EXPECT_EQ(phone->classesOpen, 0);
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
