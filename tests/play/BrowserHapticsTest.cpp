// The browser's vibrator behind the bridge: the game's own ticks, throttle and switch reach
// navigator.vibrate as one-millisecond vibrations, and nothing is asked where there is none.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "PlayFixture.h"
#include "engine/services/BrowserAndroidBridge.h"
#include "engine/services/Services.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/content/SaveKeys.h"
#include "game/play/GameManager.h"

namespace play_test {
namespace {

struct BrowserCase {
    const char* name;
    bool hasVibrator;
    int vibrationSwitch;
    std::vector<int> ticks;  // milliseconds handed to the browser
};

class BrowserHapticsTest : public PlayTest, public ::testing::WithParamInterface<BrowserCase> {};

TEST_P(BrowserHapticsTest, TicksReachTheBrowsersVibrator) {
    const BrowserCase& c = GetParam();
    std::vector<int> ticks;
    bh::Services::SetAndroid(std::make_unique<bh::BrowserAndroidBridge>(
        c.hasVibrator, [&ticks](int ms) { ticks.push_back(ms); }));
    bh::PlayerPrefs::SetInt(SaveKeys::Vibration, c.vibrationSwitch);
    WriteSimpleStage(1, 2, 5);
    Build();
    gm->PlayVibration();
    gm->PlayVibration();  // within 70 ms of the first: dropped
    Step(5, 0.02f);
    // A knock-off ticks through the register's own call.
    gm->BlockRemove(gm->m_AddBlockList[0], gm->m_AddBlockRigidbodyList[0]);
    EXPECT_EQ(ticks, c.ticks);
}

INSTANTIATE_TEST_SUITE_P(Table, BrowserHapticsTest,
                         ::testing::Values(BrowserCase{"VibratorAndSwitchOn", true, 1, {1, 1}},
                                           BrowserCase{"SwitchOff", true, 0, {}},
                                           BrowserCase{"NoVibrator", false, 1, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace play_test
