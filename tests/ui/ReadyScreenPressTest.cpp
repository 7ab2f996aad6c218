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
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/content/SaveKeys.h"
#include "game/play/GameManager.h"
#include "game/track/GameState.h"
#include "game/ui/UIManager.h"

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

    // The progress bar fills as the group travels.
    const bh::Slider* bar = UIManager::Instance()->m_stageSlider;
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->gameObject()->activeInHierarchy());
    const float early = bar->value();
    EXPECT_GT(early, 0.0f);
    Step(120);
    EXPECT_GT(bar->value(), early);
    EXPECT_LT(bar->value(), 1.0f);
}

TEST_F(ReadyScreenPress, TheSettingsButtonOpensTheDrawerAndLeavesTheRunWaiting) {
    bh::SceneManager::LoadScene("GameScene");
    Step(3);
    UIManager* hud = UIManager::Instance();
    ASSERT_NE(hud, nullptr);
    bh::GameObject* vibrate = hud->vibrateObject;
    ASSERT_NE(vibrate, nullptr);
    ASSERT_TRUE(vibrate->activeInHierarchy());
    EXPECT_EQ(vibrate->transform()->localScale().x, 0);
    auto* button = bh::GameObject::Find("HUD/ReadyScreen/SettingButton");
    ASSERT_NE(button, nullptr);
    Tap(CenterOf(button->GetComponent<bh::RectTransform>()));
    Step(30);
    EXPECT_TRUE(hud->isSettingOn);
    EXPECT_FLOAT_EQ(vibrate->transform()->localScale().x, 1);
    EXPECT_FLOAT_EQ(hud->privateBTN->transform()->localScale().x, 1);
    EXPECT_EQ(GameManager::Instance()->_state, GameState::Ready);  // a button is no start
    // The toggle now takes a tap and stores the setting.
    Tap(CenterOf(vibrate->GetComponent<bh::RectTransform>()));
    EXPECT_EQ(bh::PlayerPrefs::GetInt(SaveKeys::Vibration, -1), 0);
    Tap(CenterOf(button->GetComponent<bh::RectTransform>()));
    Step(30);
    EXPECT_FLOAT_EQ(vibrate->transform()->localScale().x, 0);
}

TEST_F(ReadyScreenPress, APressWhileTheShopSlidesInStartsNothing) {
    bh::SceneManager::LoadScene("GameScene");
    Step(3);
    GameManager* gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    bh::GameObject* shop = UIManager::Instance()->ShopPanelObject;
    ASSERT_NE(shop, nullptr);
    auto* skins = bh::GameObject::Find("HUD/ReadyScreen/SkinButton");
    ASSERT_NE(skins, nullptr);
    Tap(CenterOf(skins->GetComponent<bh::RectTransform>()));
    ASSERT_TRUE(shop->activeInHierarchy());
    // Still far below its place: the finger lands on the ready screen, and drags.
    ASSERT_LT(shop->transform()->localPosition().y, -500.0f);
    Press({270, 500});
    for (int i = 1; i <= 10; ++i) MoveTo({270.0f + 8.0f * static_cast<float>(i), 500});
    Release();
    Step(30);
    EXPECT_EQ(gm->_state, GameState::Ready);
    EXPECT_TRUE(UIManager::Instance()->gamemainRootObject->activeSelf());

    // Closed again (nothing changed, so it only hides): the next press starts the run.
    auto* close = bh::GameObject::Find("HUD/ShopPanel/Close");
    ASSERT_NE(close, nullptr);
    Tap(CenterOf(close->GetComponent<bh::RectTransform>()));
    ASSERT_FALSE(shop->activeInHierarchy());
    Tap({270, 500});
    EXPECT_EQ(gm->_state, GameState::Playing);
}

TEST_F(ReadyScreenPress, TheProgressBarIsFullAtAClear) {
    bh::SceneManager::LoadScene("GameScene");  // stage 1: driven straight on, it clears
    Step(3);
    GameManager* gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    const bh::Slider* bar = UIManager::Instance()->m_stageSlider;
    ASSERT_NE(bar, nullptr);
    Tap({270, 600});
    ASSERT_EQ(gm->_state, GameState::Playing);
    float atTheGate = 0;
    for (int i = 0; i < 60 * 30 && !gm->isClear(); ++i) {
        if (gm->_state == GameState::Playing) atTheGate = bar->value();
        Step();
    }
    ASSERT_TRUE(gm->isClear()) << "stage 1 driven straight on clears";
    // The bar ran on past the halfway mark where the finish piece used to stop it ...
    EXPECT_GT(atTheGate, 0.9f);
    // ... and a clear fills it.
    EXPECT_FLOAT_EQ(bar->value(), 1.0f);
}

}  // namespace
