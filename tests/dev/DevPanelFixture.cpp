#include "dev/DevPanelFixture.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "game/dev/DevelopPanel.h"
#include "game/dev/DeveloperMode.h"
#include "game/menu/MainMenuManager.h"
#include "game/play/GameManager.h"

namespace dev_test {

void DevPanelTest::SetUp() {
    CommittedContentTest::SetUp();
    publisher->cohortName = "cohort-B";
    // The panel is opened from the DEV buttons, which only a developer's run shows.
    DeveloperMode::SetEnabled(true);
}

void DevPanelTest::TearDown() {
    DeveloperMode::SetEnabled(false);
    CommittedContentTest::TearDown();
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
