// The stage map of the committed main scene, played with the pointer: its buttons are whole,
// the current stage opens on the line, higher stages sit higher on the screen and a finger
// drawn down brings them in, the path never shows a hole while it is dragged through the
// decades, and a tap on the current stage starts it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/EventTrigger.h"
#include "game/content/SaveKeys.h"
#include "game/menu/CurrentStageLine.h"
#include "game/menu/MainMenuMapController.h"
#include "game/menu/StageNumberBTN.h"
#include "support/CommittedContent.h"

namespace {

class CommittedMap : public bh::test::CommittedContentTest {
protected:
    void SetUp() override {
        CommittedContentTest::SetUp();
        bh::Screen::Set(1080, 1920);  // a phone, as the camera is set up for
        bh::InputSystem::Get().SetScript([this](bh::Vector2& p, bool& held) {
            p = pointer;
            held = pointerHeld;
        });
    }
    void TearDown() override {
        CommittedContentTest::TearDown();
        bh::Screen::Set(bh::Screen::kDefaultWidth, bh::Screen::kDefaultHeight);
    }

    void Open(int stage) {
        bh::PlayerPrefs::SetInt(SaveKeys::Stage, stage);
        bh::SceneManager::LoadScene("MainScene");
        Step(10);
        bh::GameObject* go = bh::GameObject::Find("StageMap");
        ASSERT_NE(go, nullptr);
        map = go->GetComponent<MainMenuMapController>();
        ASSERT_NE(map, nullptr);
        camera = bh::Camera::main();
        ASSERT_NE(camera, nullptr);
    }

    std::vector<StageNumberBTN*> Shown() const {
        std::vector<StageNumberBTN*> out;
        for (const auto& p : map->mapObjectList)
            for (StageNumberBTN* b : MainMenuMapController::Buttons(p))
                if (b->gameObject()->activeSelf()) out.push_back(b);
        return out;
    }
    StageNumberBTN* ButtonOf(int stage) const {
        for (StageNumberBTN* b : Shown())
            if (b->nstageNum == stage) return b;
        return nullptr;
    }
    bh::Vector2 ScreenOf(const StageNumberBTN* b) const {
        const bh::Vector3 s = camera->WorldToScreenPoint(b->transform()->position());
        return {s.x, s.y};
    }
    // z of the map plane at the bottom and top edge of the screen.
    float GroundZ(float viewportY) const {
        const bh::Ray r = camera->ViewportPointToRay({0.5f, viewportY, 0});
        return r.origin.z + r.direction.z * (-r.origin.y / r.direction.y);
    }
    // The largest z gap between shown buttons, in order of number, within the screen.
    float LargestGapOnScreen() const {
        std::vector<StageNumberBTN*> shown = Shown();
        std::sort(shown.begin(), shown.end(),
                  [](auto* a, auto* b) { return a->nstageNum < b->nstageNum; });
        const float bottom = GroundZ(0), top = GroundZ(1);
        float gap = 0;
        for (size_t i = 1; i < shown.size(); ++i) {
            const float z0 = shown[i - 1]->transform()->position().z;
            const float z1 = shown[i]->transform()->position().z;
            if (z1 < bottom || z0 > top) continue;
            EXPECT_EQ(shown[i]->nstageNum, shown[i - 1]->nstageNum + 1);
            gap = std::max(gap, z1 - z0);
        }
        return gap;
    }
    void Press(bh::Vector2 p) {
        pointer = p;
        pointerHeld = true;
        Step();
    }
    void MoveTo(bh::Vector2 p) {
        pointer = p;
        Step();
    }
    void Release() {
        pointerHeld = false;
        Step();
    }

    MainMenuMapController* map = nullptr;
    bh::Camera* camera = nullptr;
    bh::Vector2 pointer{540, 960};
    bool pointerHeld = false;
};

TEST_F(CommittedMap, EveryButtonHasItsPartsAndTheCurrentStageOpensOnTheLine) {
    Open(14);
    ASSERT_GE(map->mapObjectList.size(), 3u);
    for (const auto& p : map->mapObjectList) {
        const std::vector<StageNumberBTN*> buttons = MainMenuMapController::Buttons(p);
        ASSERT_EQ(buttons.size(), 10u) << p->name;
        for (StageNumberBTN* b : buttons) {
            SCOPED_TRACE(p->name + "/" + b->gameObject()->name);
            EXPECT_NE(b->stageNumText.get(), nullptr);
            EXPECT_EQ(b->starsprite.size(), 3u);
            ASSERT_NE(b->buttonRenderer.get(), nullptr);
            EXPECT_EQ(b->buttonRenderer->gameObject()->name, "Body");  // the one dressed
            ASSERT_NE(b->selectObject.get(), nullptr);
            EXPECT_EQ(b->selectObject->name, "Map_Button_ani");
            EXPECT_NE(b->gameObject()->GetComponent<bh::Collider>(), nullptr);
            EXPECT_NE(b->gameObject()->GetComponent<bh::EventTrigger>(), nullptr);
        }
    }
    StageNumberBTN* current = ButtonOf(14);
    ASSERT_NE(current, nullptr);
    EXPECT_NEAR(current->transform()->position().z, map->stageLine->transform()->position().z,
                1e-3f);
    EXPECT_TRUE(current->selectObject->activeSelf());
    EXPECT_EQ(map->MinLineStageNum, 14);
    EXPECT_EQ(current->stageNumText->text, "14");
}

TEST_F(CommittedMap, HigherStagesSitHigherAndAFingerDrawnDownBringsThemAlongWithIt) {
    Open(14);
    const bh::Vector2 at14 = ScreenOf(ButtonOf(14));
    EXPECT_GT(ScreenOf(ButtonOf(15)).y, at14.y);
    EXPECT_GT(ScreenOf(ButtonOf(16)).y, ScreenOf(ButtonOf(15)).y);
    EXPECT_LT(ScreenOf(ButtonOf(13)).y, at14.y);
    // A finger put on stage 14 and drawn 200 pixels down: the button stays under it.
    Press(at14);
    for (int i = 1; i <= 10; ++i) MoveTo(at14 - bh::Vector2{0, 20.0f * static_cast<float>(i)});
    EXPECT_NEAR(ScreenOf(ButtonOf(14)).y, at14.y - 200, 20);
    Release();
}

TEST_F(CommittedMap, DraggedBackThroughTheDecadesThePathNeverShowsAHole) {
    Open(95);
    const float perFrame = 50;  // pixels
    // A gap may open by one frame's movement where a pattern joins one not yet moved.
    const float allowed = 16.0f + perFrame * 0.06f + 1e-3f;
    const bh::Vector2 start{540, 300};
    // Up the screen again and again, back to stage 1, patterns coming in above.
    for (int swipe = 0; swipe < 20; ++swipe) {
        Press(start);
        for (int i = 1; i <= 30; ++i) {
            MoveTo(start + bh::Vector2{0, perFrame * static_cast<float>(i)});
            ASSERT_LE(LargestGapOnScreen(), allowed) << "swipe " << swipe << " frame " << i;
        }
        Release();
        Step(10);
    }
    // Pulled to the start: it rests with stage 1 on the line.
    StageNumberBTN* first = ButtonOf(1);
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR(first->transform()->position().z, map->stageLine->transform()->position().z, 1e-2f);
}

TEST_F(CommittedMap, ATapOnTheCurrentStageStartsIt) {
    Open(14);
    Press(ScreenOf(ButtonOf(14)));
    Release();
    EXPECT_EQ(bh::PlayerPrefs::GetInt(SaveKeys::PlayStageNum, 0), 14);
    for (int i = 0; i < 300 && bh::SceneManager::GetActiveScene().name() != "GameScene"; ++i)
        Step();
    EXPECT_EQ(bh::SceneManager::GetActiveScene().name(), "GameScene");
}

}  // namespace
