// The scene switcher and the start-up scene: one switch per request while a load runs, the
// hold of one second after the next scene is ready, the counter that lives as long as the
// app, and a direct load (the stage reset) in the middle of a switch.
#include <gtest/gtest.h>

#include <string>

#include "MenuFixture.h"
#include "engine/platform/Paths.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/menu/LoadingScene.h"
#include "game/scenes/KestrinUtill.h"

namespace menu_test {
namespace {

constexpr float kFrame = 0.05f;

class SceneSwitchTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        WriteRecords();
        WriteScene("Startup", R"([
            {"name": "Label", "components": [{"type": "Text", "text": "scene text"}]},
            {"name": "LoadingScene", "components": [{"type": "LoadingScene", "LoadingText": "Label"}]}
        ])");
        WriteScene("GameScene", R"([{"name": "Game"}])");
        WriteScene("MainScene", R"([{"name": "Main"}])");
        SetBuildList({"Startup", "GameScene", "MainScene"});
    }

    void Open(const std::string& scene) {
        bh::SceneManager::LoadScene(scene);
        Step(1, kFrame);
        ASSERT_EQ(ActiveScene(), scene);
    }

    // Frames until the active scene is no longer `from`; the game time they took.
    double RunUntilSwitchFrom(const std::string& from, int maxFrames = 200) {
        const double t0 = bh::Time::timeAsDouble();
        for (int i = 0; i < maxFrames && ActiveScene() == from; ++i) Step(1, kFrame);
        return bh::Time::timeAsDouble() - t0;
    }
};

TEST_F(SceneSwitchTest, OneInstanceMadeOnFirstUseKeptAcrossSwitches) {
    Open("GameScene");
    EXPECT_EQ(bh::GameObject::Find("KestrinUtill"), nullptr);
    KestrinUtill* util = KestrinUtill::Instance();
    ASSERT_NE(util, nullptr);
    EXPECT_EQ(KestrinUtill::Instance(), util);
    EXPECT_EQ(util->gameObject()->name, "KestrinUtill");
    util->GameStartCount = 4;
    util->GoScene("MainScene");
    RunUntilSwitchFrom("GameScene");
    ASSERT_EQ(ActiveScene(), "MainScene");
    EXPECT_EQ(KestrinUtill::Instance(), util);
    EXPECT_EQ(util->GameStartCount, 4);
}

TEST_F(SceneSwitchTest, GameStartCountIsOneAtEveryLaunch) {
    KestrinUtill::Instance()->GameStartCount = 9;
    // The app closes and starts again: a new world, nothing kept in memory.
    world.reset();
    world = std::make_unique<bh::World>();
    bh::Paths::SetAssetsDirectory(TempDir());
    EXPECT_EQ(KestrinUtill::Instance()->GameStartCount, 1);
}

TEST_F(SceneSwitchTest, SwitchesOneSecondAfterTheNextSceneIsReady) {
    Open("GameScene");
    KestrinUtill::Instance()->GoScene("MainScene");
    // The old scene plays on through the load and the hold.
    Step(static_cast<int>(1.0f / kFrame), kFrame);
    EXPECT_EQ(ActiveScene(), "GameScene");
    EXPECT_TRUE(KestrinUtill::Instance()->isLoading());
    const double rest = RunUntilSwitchFrom("GameScene");
    EXPECT_EQ(ActiveScene(), "MainScene");
    EXPECT_NE(bh::GameObject::Find("Main"), nullptr);
    EXPECT_FALSE(KestrinUtill::Instance()->isLoading());
    // The load takes a few frames of its own; the hold is one second on top.
    const double total = 1.0 + rest;
    EXPECT_GT(total, 1.0 + kFrame);
    EXPECT_LT(total, 1.0 + 8 * kFrame);
}

TEST_F(SceneSwitchTest, TwoQuickRequestsSwitchOnceToTheFirst) {
    Open("GameScene");
    int switches = 0;
    std::string last = ActiveScene();
    KestrinUtill::Instance()->GoScene("MainScene");
    Step(1, kFrame);
    KestrinUtill::Instance()->GoScene("GameScene");  // a second tap, another button
    for (int i = 0; i < 100; ++i) {
        Step(1, kFrame);
        if (ActiveScene() != last) {
            ++switches;
            last = ActiveScene();
        }
    }
    EXPECT_EQ(switches, 1);
    EXPECT_EQ(ActiveScene(), "MainScene");
    // Once the switch is done the next request is taken.
    KestrinUtill::Instance()->GoScene("GameScene");
    RunUntilSwitchFrom("MainScene");
    EXPECT_EQ(ActiveScene(), "GameScene");
}

TEST_F(SceneSwitchTest, UnknownSceneIsLoggedAndLaterRequestsStillSwitch) {
    Open("GameScene");
    bh::test::LogCapture log;
    KestrinUtill::Instance()->GoScene("NoSuchScene");
    Step(3, kFrame);
    EXPECT_TRUE(log.Contains("NoSuchScene")) << log.text();
    EXPECT_FALSE(KestrinUtill::Instance()->isLoading());
    KestrinUtill::Instance()->GoScene("MainScene");
    RunUntilSwitchFrom("GameScene");
    EXPECT_EQ(ActiveScene(), "MainScene");
}

// The stage reset and the shop load the start-up scene at once, also while a switch runs:
// that switch must neither happen later nor leave the switcher refusing every request.
TEST_F(SceneSwitchTest, DirectLoadDuringASwitchCancelsIt) {
    Open("GameScene");
    for (int framesIn : {1, 3, 10}) {
        SCOPED_TRACE(framesIn);
        KestrinUtill::Instance()->GoScene("MainScene");
        Step(framesIn, kFrame);
        bh::SceneManager::LoadScene(0);
        Step(1, kFrame);
        ASSERT_EQ(ActiveScene(), "Startup");
        RunUntilSwitchFrom("Startup");
        // The start-up scene lands in the game scene and the dropped switch stays dropped.
        EXPECT_EQ(ActiveScene(), "GameScene");
        Step(60, kFrame);
        EXPECT_EQ(ActiveScene(), "GameScene");
        EXPECT_FALSE(KestrinUtill::Instance()->isLoading());
    }
    KestrinUtill::Instance()->GoScene("MainScene");
    RunUntilSwitchFrom("GameScene");
    EXPECT_EQ(ActiveScene(), "MainScene");
}

TEST_F(SceneSwitchTest, StartUpHoldsOneSecondOnceTheGameSceneIsReady) {
    bh::test::LogCapture log;
    bh::SceneManager::LoadScene(0);
    Step(1, kFrame);
    ASSERT_EQ(ActiveScene(), "Startup");
    auto* loading = bh::GameObject::Find("LoadingScene")->GetComponent<LoadingScene>();
    ASSERT_NE(loading, nullptr);
    float last = 0;
    int frames = 0;
    while (!loading->holding() && frames++ < 50) {
        EXPECT_LE(loading->progress(), 0.9f);
        EXPECT_GE(loading->progress(), last);  // the bar never runs backwards
        last = loading->progress();
        Step(1, kFrame);
    }
    ASSERT_TRUE(loading->holding());
    EXPECT_GE(loading->progress(), 0.9f);
    const double readyAt = bh::Time::timeAsDouble();
    while (ActiveScene() == "Startup" && frames++ < 200) {
        EXPECT_FALSE(log.Contains("Loading End"));
        Step(1, kFrame);
    }
    const double held = bh::Time::timeAsDouble() - readyAt;
    EXPECT_EQ(ActiveScene(), "GameScene");
    EXPECT_GE(held, 1.0 - 1e-4);
    EXPECT_LE(held, 1.0 + kFrame + 1e-4);
    EXPECT_TRUE(log.Contains("Loading End"));
}

}  // namespace
}  // namespace menu_test
