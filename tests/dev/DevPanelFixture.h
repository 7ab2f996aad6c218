#pragma once
// The committed scenes with fake services and an in-memory save, for the developer panel.
#include <string>

#include "engine/services/FakePublisherSdk.h"
#include "support/CommittedContent.h"

class DevelopPanel;
class GameManager;
class MainMenuManager;

namespace bh {
class GameObject;
}

namespace dev_test {

class DevPanelTest : public bh::test::CommittedContentTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads the scene and runs its first frames; the panel is still closed.
    GameManager* LoadGame();
    MainMenuManager* LoadMenu();
    // Presses the scene's DEV button and runs a frame; the panel it opened.
    DevelopPanel* OpenFrom(const std::string& buttonPath);

    static bh::GameObject* Find(const std::string& path);
    static void Click(const std::string& path);
    static std::string ActiveScene();
};

}  // namespace dev_test
