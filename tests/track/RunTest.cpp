// A short run driven by the stage controller's fixed step: forward motion, steering between
// the walls with a scripted finger, and the speed line ending the run.
#include <gtest/gtest.h>

#include "TrackFixture.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Transform.h"
#include "game/play/GameManager.h"
#include "game/track/Goal.h"
#include "game/track/InputController.h"

namespace track_test {
namespace {

constexpr int kWallLayer = 9;

class RunTest : public TrackTest {
protected:
    void SetUp() override {
        TrackTest::SetUp();
        gm = Manager();
        input = SteeringFor(gm, root, kWallLayer);
        gm->Inputcontroller = input;
        Wall(-5, kWallLayer);
        Wall(5, kWallLayer);
        bh::GameObject* gate = bh::GameObject::Create("Goal");
        gate->transform()->SetPosition({0, 0.5f, 40});
        gate->AddComponent<bh::BoxCollider>()->isTrigger = true;
        goal = gate->AddComponent<Goal>();
        goal->Init();
        bh::GameObject* line = bh::GameObject::Create("SpeedLine", gate->transform());
        line->transform()->SetLocalPosition({0, 0, 10});
        goal->SpeedLineObject = line;
        input->GoalScript = goal;
        cube = Cube("Cube", {0, 0.5f, 0}, {1, 1, 1}, root->transform());
        cube->tag = "Player";
        gm->AddBlockObject(cube, Body(cube, true));
        gm->mapSpeed = 10;
        Steps(1);  // the steering's first frame finds the walls
    }
    void TearDown() override {
        bh::InputSystem::Get().SetScript(nullptr);
        TrackTest::TearDown();
    }
    // The finger goes down at x 500 and slides to 500 + dx over the next frames.
    void Finger(float dx) {
        frame_ = 0;
        bh::InputSystem::Get().SetScript([this, dx](bh::Vector2& p, bool& held) {
            held = true;
            p = {500 + (frame_ > 2 ? dx : 0.0f), 300};
            ++frame_;
        });
    }

    GameManager* gm = nullptr;
    bh::GameObject* root = nullptr;
    bh::GameObject* cube = nullptr;
    InputController* input = nullptr;
    Goal* goal = nullptr;
    int frame_ = 0;
};

TEST_F(RunTest, WallsSetTheLimits) {
    EXPECT_FLOAT_EQ(input->MinX, -4.5f);
    EXPECT_FLOAT_EQ(input->MaxX, 4.5f);
}

TEST_F(RunTest, SteeredRunStopsAtTheWallAndEndsAtTheSpeedLine) {
    Finger(300);  // 9 units: far into the right wall
    gm->TapToGameStart();
    ASSERT_EQ(gm->_state, GameState::Playing);
    Steps(25);  // half a second at 10 units per second
    EXPECT_NEAR(root->transform()->position().z, 5, 0.21f);
    const float x = cube->transform()->position().x;
    EXPECT_LE(x + 0.5f, 4.5f + 1e-4f) << "kept out of the wall";
    EXPECT_GE(x, 3.7f) << "and pressed up against it";
    ASSERT_EQ(input->holeTouchPosition.size(), 1u);

    // Past z 50 (the line) forward motion stops; the next fixed step ends the run.
    int steps = 0;
    while (gm->MoveOnOff() && steps < 400) {
        Steps(1);
        ++steps;
    }
    ASSERT_FALSE(gm->MoveOnOff());
    EXPECT_GT(root->transform()->position().z, 50);
    EXPECT_FALSE(goal->colliders->enabled());
    Steps(1);
    EXPECT_EQ(gm->_state, GameState::End);
    EXPECT_TRUE(input->holeTouchPosition.empty());
    const float z = root->transform()->position().z;
    Steps(10);
    EXPECT_FLOAT_EQ(root->transform()->position().z, z) << "nothing moves after the run";
}

}  // namespace
}  // namespace track_test
