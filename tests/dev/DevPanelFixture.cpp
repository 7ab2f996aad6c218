#include "dev/DevPanelFixture.h"

#include <memory>

#include "engine/physics/PhysicsSettings.h"
#include "engine/platform/Paths.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/FakeAnalytics.h"
#include "engine/services/FakeAndroidBridge.h"
#include "engine/services/ServicePump.h"
#include "engine/services/Services.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "game/dev/DevelopPanel.h"
#include "game/menu/MainMenuManager.h"
#include "game/play/GameManager.h"

namespace dev_test {

namespace {
const std::string kAssets = std::string(BH_SOURCE_DIR) + "/assets";
}

void DevPanelTest::SetUp() {
    WorldTest::SetUp();
    savedLanguage_ = bh::Application::systemLanguage();
    bh::Application::SetSystemLanguage("en-US");
    bh::Paths::SetAssetsDirectory(kAssets);
    bh::PlayerPrefs::Install(bh::KeyValueStore::OpenInMemory());
    auto sdk = std::make_unique<bh::FakePublisherSdk>();
    publisher = sdk.get();
    publisher->cohortName = "cohort-B";
    bh::Services::SetPublisher(std::move(sdk));
    bh::Services::SetAndroid(std::make_unique<bh::FakeAndroidBridge>());
    bh::Services::SetAnalytics(std::make_unique<bh::FakeAnalytics>());
    world->GetOrAddSystem<bh::ServicePump>();
    bh::PhysicsSettings::LoadAndApply();
    ASSERT_TRUE(bh::SceneManager::LoadBuildList(kAssets + "/Scenes"));
}

void DevPanelTest::TearDown() {
    WorldTest::TearDown();
    bh::Services::Reset();
    bh::PlayerPrefs::Install(nullptr);
    bh::Application::SetSystemLanguage(savedLanguage_);
}

GameManager* DevPanelTest::LoadGame() {
    bh::SceneManager::LoadScene("GameScene");
    Step(2);
    return GameManager::Instance();
}

MainMenuManager* DevPanelTest::LoadMenu() {
    bh::SceneManager::LoadScene("MainScene");
    Step(2);
    return MainMenuManager::Instance();
}

DevelopPanel* DevPanelTest::OpenFrom(const std::string& buttonPath) {
    Click(buttonPath);
    Step();
    bh::GameObject* panel = Find("DevPanel");
    return panel ? panel->GetComponent<DevelopPanel>() : nullptr;
}

bh::GameObject* DevPanelTest::Find(const std::string& path) {
    return bh::GameObject::Find(path);
}

void DevPanelTest::Click(const std::string& path) {
    bh::GameObject* go = Find(path);
    ASSERT_NE(go, nullptr) << path;
    bh::Button* b = go->GetComponent<bh::Button>();
    ASSERT_NE(b, nullptr) << path;
    ASSERT_FALSE(b->onClick.bindings.empty()) << path;
    b->onClick.Invoke();
}

std::string DevPanelTest::ActiveScene() {
    return bh::SceneManager::GetActiveScene().name();
}

}  // namespace dev_test
