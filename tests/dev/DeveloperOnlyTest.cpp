// The DEV buttons of the committed scenes: hidden from players, shown to a developer's run.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/dev/DeveloperMode.h"
#include "support/CommittedContent.h"

namespace {

struct DevButtonCase {
    const char* scene;
    const char* canvas;
};

class DeveloperOnlyTest : public bh::test::CommittedContentTest,
                          public ::testing::WithParamInterface<DevButtonCase> {
protected:
    void TearDown() override {
        DeveloperMode::SetEnabled(false);
        CommittedContentTest::TearDown();
    }

    // The scene's DEV button, shown or not, after the scene's first frames.
    bh::GameObject* LoadAndFindDevButton() {
        bh::SceneManager::LoadScene(GetParam().scene);
        Step(2);
        bh::GameObject* canvas = bh::GameObject::Find(GetParam().canvas);
        if (!canvas) return nullptr;
        bh::Transform* t = canvas->transform()->Find("DevButton");
        return t ? t->gameObject() : nullptr;
    }
};

TEST_P(DeveloperOnlyTest, APlayerNeverSeesTheDevButton) {
    DeveloperMode::SetEnabled(false);
    bh::GameObject* button = LoadAndFindDevButton();
    ASSERT_NE(button, nullptr) << "the scene still has its DEV button";
    EXPECT_FALSE(button->activeInHierarchy());
}

TEST_P(DeveloperOnlyTest, ADeveloperRunShowsIt) {
    DeveloperMode::SetEnabled(true);
    bh::GameObject* button = LoadAndFindDevButton();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->activeInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(BothScenes, DeveloperOnlyTest,
                         ::testing::Values(DevButtonCase{"GameScene", "HUD"},
                                           DevButtonCase{"MainScene", "Menu"}),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
