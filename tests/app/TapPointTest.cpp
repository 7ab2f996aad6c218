// The campaign's press point of a 3D object, on the committed main scene: the current stage's
// map button is pressed where it shows; a button under the menu's bottom bar, or out of the
// view, is not pressed at all.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "CampaignMenu.h"
#include "TapPoint.h"
#include "engine/render/Camera.h"
#include "engine/render/Ray.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/UiSystem.h"
#include "game/content/SaveKeys.h"
#include "game/menu/MainMenuManager.h"
#include "game/menu/StageNumberBTN.h"
#include "support/CommittedContent.h"

namespace {

class MapTapPoint : public bh::test::CommittedContentTest {
protected:
    void SetUp() override {
        CommittedContentTest::SetUp();
        bh::PlayerPrefs::SetInt(SaveKeys::Stage, 14);
        bh::SceneManager::LoadScene("MainScene");
        Step(3);
        ASSERT_NE(MainMenuManager::Instance(), nullptr);
    }
    static StageNumberBTN* Button(int stage) {
        for (bh::GameObject* root : bh::SceneManager::GetActiveScene().rootObjects())
            for (StageNumberBTN* b : root->GetComponentsInChildren<StageNumberBTN>(false))
                if (b->nstageNum == stage) return b;
        return nullptr;
    }
};

TEST_F(MapTapPoint, TheCurrentStageIsPressedWhereItShowsAndACoveredOneNotAtAll) {
    const std::optional<app::MapButton> current = app::CurrentStageButton();
    ASSERT_TRUE(current);
    EXPECT_EQ(current->stage, 14);
    StageNumberBTN* fourteen = Button(14);
    ASSERT_NE(fourteen, nullptr);
    // The press there reaches the button through the pointer's own ray.
    const bh::GameObject* hit = bh::UiSystem::Get().PressTargetAt(current->at);
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit->transform()->IsChildOf(fourteen->transform()));

    // Stage 13, slid under the bottom bar (the bar takes a press there), and a stage far beyond
    // the view: neither gives a press point.
    StageNumberBTN* thirteen = Button(13);
    ASSERT_NE(thirteen, nullptr);
    const bh::Camera* camera = bh::Camera::main();
    ASSERT_NE(camera, nullptr);
    bh::Transform* pattern = thirteen->transform()->parent();
    ASSERT_NE(pattern, nullptr);
    const bh::Vector3 button = thirteen->transform()->position();
    const bh::Vector3 under = camera->WorldToScreenPoint(button);
    const bh::Ray ray = camera->ScreenPointToRay({under.x, camera->pixelHeight() * 0.05f, 0});
    ASSERT_LT(ray.direction.y, 0.0f);
    const bh::Vector3 low = ray.GetPoint((button.y - ray.origin.y) / ray.direction.y);
    pattern->SetPosition(pattern->position() + bh::Vector3{0, 0, low.z - button.z});
    const bh::Vector3 seen = camera->WorldToScreenPoint(thirteen->transform()->position());
    ASSERT_GT(seen.y, 0.0f);  // in the view, low on the screen: under the bar
    ASSERT_LT(seen.y, camera->pixelHeight() * 0.1f);
    EXPECT_FALSE(app::TapPointOfObject(thirteen->gameObject()));
    StageNumberBTN* far = Button(40);
    ASSERT_NE(far, nullptr);
    EXPECT_FALSE(app::TapPointOfObject(far->gameObject()));
    EXPECT_FALSE(app::TapPointOfObject(nullptr));
}

}  // namespace
