// The committed game scene's ready screen: the press that starts the run is the steering's
// press too, so a finger put down and dragged moves the group at once.
#include <gtest/gtest.h>

#include <string>

#include "UiTestSupport.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/platform/Paths.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/services/FakeAnalytics.h"
#include "engine/services/FakeAndroidBridge.h"
#include "engine/services/FakePublisherSdk.h"
#include "engine/services/Services.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/play/GameManager.h"
#include "game/play/GameState.h"

namespace {

const std::string kAssets = std::string(BH_SOURCE_DIR) + "/assets";

class ReadyScreenPress : public bh::test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        bh::Paths::SetAssetsDirectory(kAssets);
        bh::PlayerPrefs::Install(bh::KeyValueStore::OpenInMemory());
        bh::Services::SetPublisher(std::make_unique<bh::FakePublisherSdk>());
        bh::Services::SetAndroid(std::make_unique<bh::FakeAndroidBridge>());
        bh::Services::SetAnalytics(std::make_unique<bh::FakeAnalytics>());
        bh::PhysicsSettings::LoadAndApply();
        ASSERT_TRUE(bh::SceneManager::LoadBuildList(kAssets + "/Scenes"));
    }
    void TearDown() override {
        UiTest::TearDown();
        bh::Services::Reset();
        bh::PlayerPrefs::Install(nullptr);
    }

    float GroupX() const {
        const GameManager* gm = GameManager::Instance();
        float sum = 0;
        for (const bh::GameObject* cube : gm->m_AddBlockList)
            sum += cube->transform()->position().x;
        return sum / static_cast<float>(gm->m_AddBlockList.size());
    }
};

TEST_F(ReadyScreenPress, APressStartsTheRunAndTheSameFingerSteers) {
    bh::SceneManager::LoadScene("GameScene");
    Step(3);  // loaded, set up, started
    GameManager* gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    ASSERT_EQ(gm->_state, GameState::Ready);
    ASSERT_FALSE(gm->m_AddBlockList.empty());
    const float before = GroupX();

    const bh::Vector2 down{270, 600};
    Press(down);
    EXPECT_EQ(gm->_state, GameState::Playing);  // on the press, not on the release
    for (int i = 1; i <= 20; ++i) {
        MoveTo({down.x + 6.0f * static_cast<float>(i), down.y});
        ASSERT_TRUE(bh::Input::GetMouseButton(0));  // the press is the game's
    }
    // Still held: 120 px to the right at 0.03 m a pixel is 3.6 m of steering.
    EXPECT_GT(GroupX() - before, 2.0f);
    const float held = GroupX();
    Release();
    Step(10);
    EXPECT_NEAR(GroupX(), held, 0.3f);  // lifted: the group keeps its line
}

}  // namespace
