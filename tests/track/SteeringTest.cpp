// Drag steering: gain and clamp, a blocked step holding the whole group, re-anchoring,
// the speed line, and the group's centre.
#include <gtest/gtest.h>

#include "TrackFixture.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Transform.h"
#include "game/play/GameManager.h"
#include "game/track/Goal.h"
#include "game/track/InputController.h"

namespace track_test {
namespace {

constexpr int kWallLayer = 9;
constexpr float kStep = 0.02f;

class SteeringTest : public TrackTest {
protected:
    void SetUp() override {
        TrackTest::SetUp();
        gm = Manager();
        input = SteeringFor(gm, root, kWallLayer);
        gm->_state = GameState::Playing;
        gm->SetMoveOnOff(true);
    }

    bh::GameObject* AddCube(float x, float z = 0) {
        bh::GameObject* go = Cube("Cube", {x, 0.5f, z}, {1, 1, 1}, root->transform());
        go->tag = "Player";
        gm->AddBlockObject(go, Body(go, true));
        return go;
    }

    // One fixed step of the game: steering with the pointer as given, handed the stage's
    // register, state and forward motion as the stage controller's step hands them, then
    // physics. Answers the steering's answer: the group passed the speed line, and the stage
    // switches forward motion off.
    bool FixedStep(bool down, bool held, bool up, float px, float py = 300, float rootz = 0) {
        Pointer(down, held, up, px, py);
        const bool passed =
            input->InputUpdate(rootz, gm->cubeRegister(), gm->_state, gm->MoveOnOff());
        if (passed) gm->SetMoveOnOff(false);
        bh::PhysicsWorld::Current()->FixedStep(kStep);
        return passed;
    }
    // A drag from x 500 held at 500 + dx for n steps.
    void Drag(float dx, int n, float rootz = 0) {
        FixedStep(true, true, false, 500);
        for (int i = 0; i < n; ++i) FixedStep(false, true, false, 500 + dx, 300, rootz);
    }
    static float X(bh::GameObject* go) { return go->transform()->position().x; }

    GameManager* gm = nullptr;
    bh::GameObject* root = nullptr;
    InputController* input = nullptr;
};

struct GainCase {
    const char* name;
    float dx;        // finger travel in pixels
    float expected;  // x the cube ends at, from 0
};

class SteeringGainTest : public SteeringTest, public ::testing::WithParamInterface<GainCase> {};

TEST_P(SteeringGainTest, FingerTravelTimesGainClampedToTheLimits) {
    const GainCase& c = GetParam();
    input->MinX = -4;
    input->MaxX = 4;
    bh::GameObject* cube = AddCube(0);
    Drag(c.dx, 60);
    EXPECT_NEAR(X(cube), c.expected, 1e-4f);
    ASSERT_EQ(input->holeTouchPosition.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SteeringGainTest,
    ::testing::Values(GainCase{"Right100px", 100, 3}, GainCase{"Left100px", -100, -3},
                      GainCase{"Right50px", 50, 1.5f}, GainCase{"ClampedAtMaxX", 400, 4},
                      GainCase{"ClampedAtMinX", -1000, -4}, GainCase{"NoTravel", 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SteeringTest, MovesAtMostPlayerMoveSpeedPerStep) {
    bh::GameObject* cube = AddCube(0);
    Drag(100, 1);
    EXPECT_NEAR(X(cube), kStep * input->PlayerMoveSpeed, 1e-4f);
    Drag(100, 4);  // a new press re-anchors where the cube is now
    EXPECT_NEAR(X(cube), 5 * kStep * input->PlayerMoveSpeed, 1e-4f);
}

TEST_F(SteeringTest, EachCubeFollowsItsOwnAnchorSoTheShapeStays) {
    input->MaxX = 4;
    bh::GameObject* a = AddCube(-1);
    bh::GameObject* b = AddCube(2);
    Drag(100, 60);
    // b's target (5) is clamped to 4, a's is -1 + 3 = 2: the clamp is per cube.
    EXPECT_NEAR(X(a), 2, 1e-4f);
    EXPECT_NEAR(X(b), 4, 1e-4f);
}

TEST_F(SteeringTest, WallAheadStopsTheWholeGroupAndDraggingBackFreesIt) {
    // Wall from x 4.5 to 5.5; limits wide open so only the overlap test stops the group.
    Wall(5, kWallLayer);
    input->MaxX = 11;
    bh::GameObject* a = AddCube(0);
    bh::GameObject* b = AddCube(2);
    Drag(200, 60);  // targets 6 and 8: b runs into the wall
    const float ax = X(a), bx = X(b);
    EXPECT_NEAR(bx - ax, 2, 1e-4f) << "the group keeps its shape";
    EXPECT_LE(bx + 0.5f, 4.5f) << "the outer cube stays clear of the wall";
    EXPECT_GT(bx + 0.5f, 4.5f - kStep * input->PlayerMoveSpeed - 1e-4f)
        << "and stops within one step of it";
    // Still pressing towards the wall: nothing moves.
    FixedStep(false, true, false, 700);
    EXPECT_FLOAT_EQ(X(a), ax);
    EXPECT_FLOAT_EQ(X(b), bx);
    // The finger goes back left of where the drag began: the next step moves again.
    FixedStep(false, true, false, 300);
    EXPECT_LT(X(a), ax);
    EXPECT_LT(X(b), bx);
}

TEST_F(SteeringTest, BlockedStepStillKeepsPaceWithTheRoot) {
    Wall(1.5f, kWallLayer);
    bh::GameObject* a = AddCube(0);
    Drag(100, 3, 0.1f);
    ASSERT_LE(X(a) + 0.5f, 1.0f) << "blocked by the wall";
    // The target's z is the anchor's before this step's advance, so a held cube trails the
    // root's carry by one step's distance; blocked or not, that gap must not grow.
    const float gap = root->transform()->position().z - a->transform()->position().z;
    EXPECT_NEAR(gap, 0.1f, 1e-4f);
    for (int i = 0; i < 5; ++i) FixedStep(false, true, false, 600, 300, 0.1f);
    EXPECT_NEAR(root->transform()->position().z - a->transform()->position().z, gap, 1e-4f);
    EXPECT_NEAR(root->transform()->position().z, 0.8f, 1e-4f);
}

TEST_F(SteeringTest, CubeJoiningMidDragReanchorsWithoutAJump) {
    bh::GameObject* a = AddCube(0);
    Drag(100, 5);
    const float before = X(a);
    bh::GameObject* b = AddCube(-2);
    FixedStep(false, true, false, 600);  // same finger position as the drag so far
    ASSERT_EQ(input->holeTouchPosition.size(), 2u);
    EXPECT_FLOAT_EQ(input->firstTouchPosition.x, 600);
    // Re-anchored on the current finger: zero offset, so nobody moves this step.
    EXPECT_NEAR(X(a), before, 1e-5f);
    EXPECT_NEAR(X(b), -2, 1e-5f);
    // Further travel moves both.
    for (int i = 0; i < 60; ++i) FixedStep(false, true, false, 650);
    EXPECT_NEAR(X(a), before + 1.5f, 1e-4f);
    EXPECT_NEAR(X(b), -0.5f, 1e-4f);
}

TEST_F(SteeringTest, PressWithoutAFixedStepAnchorsOnTheFirstHeldStep) {
    bh::GameObject* a = AddCube(0);
    FixedStep(false, true, false, 500);  // the press frame ran no fixed step
    EXPECT_EQ(input->holeTouchPosition.size(), 1u);
    EXPECT_FLOAT_EQ(input->firstTouchPosition.x, 500);
    EXPECT_FLOAT_EQ(X(a), 0);
}

TEST_F(SteeringTest, PressAndReleaseInOneStepLeaveNoAnchors) {
    AddCube(0);
    FixedStep(true, true, true, 500);
    EXPECT_TRUE(input->holeTouchPosition.empty());
    FixedStep(true, false, true, 500);
    EXPECT_TRUE(input->holeTouchPosition.empty());
}

TEST_F(SteeringTest, VerticalTravelAndNoFingerLeaveXAlone) {
    bh::GameObject* a = AddCube(1);
    FixedStep(true, true, false, 500, 300);
    for (int i = 0; i < 20; ++i) FixedStep(false, true, false, 500, 900);
    EXPECT_FLOAT_EQ(X(a), 1);
    FixedStep(false, false, true, 500, 900);
    EXPECT_TRUE(input->holeTouchPosition.empty());
    for (int i = 0; i < 20; ++i) FixedStep(false, false, false, 900, 900, 0.1f);
    EXPECT_FLOAT_EQ(X(a), 1);
    EXPECT_NEAR(root->transform()->position().z, 2.0f, 1e-4f);
    EXPECT_NEAR(a->transform()->position().z, 2.0f, 1e-4f);
}

TEST_F(SteeringTest, EmptyGroupStillMovesTheRootForward) {
    FixedStep(true, true, false, 500, 300, 0.25f);
    FixedStep(false, true, false, 800, 300, 0.25f);
    EXPECT_NEAR(root->transform()->position().z, 0.5f, 1e-5f);
    EXPECT_TRUE(input->holeTouchPosition.empty());
}

TEST_F(SteeringTest, EndStateClearsTheDragAndMovesNothing) {
    bh::GameObject* a = AddCube(0);
    Drag(100, 3);
    ASSERT_FALSE(input->holeTouchPosition.empty());
    gm->_state = GameState::End;
    const float x = X(a);
    FixedStep(false, true, false, 900, 300, 0.5f);
    EXPECT_TRUE(input->holeTouchPosition.empty());
    EXPECT_EQ(input->firstTouchPosition, bh::Vector3{});
    EXPECT_FLOAT_EQ(X(a), x);
    EXPECT_FLOAT_EQ(root->transform()->position().z, 0);
    gm->_state = GameState::Ready;
    FixedStep(false, true, false, 900, 300, 0.5f);
    EXPECT_FLOAT_EQ(root->transform()->position().z, 0);
}

class SpeedLineTest : public SteeringTest {
protected:
    void SetUp() override {
        SteeringTest::SetUp();
        bh::GameObject* gate = bh::GameObject::Create("Goal");
        gate->AddComponent<bh::BoxCollider>()->isTrigger = true;
        goal = gate->AddComponent<Goal>();
        goal->Init();
        line = bh::GameObject::Create("SpeedLine", gate->transform());
        line->transform()->SetPosition({0, 0, 1});
        goal->SpeedLineObject = line;
        input->GoalScript = goal;
    }
    Goal* goal = nullptr;
    bh::GameObject* line = nullptr;
};

TEST_F(SpeedLineTest, PassingTheLineEndsForwardMotionOnce) {
    EXPECT_FALSE(FixedStep(false, false, false, 0, 0, 0.6f));
    EXPECT_TRUE(gm->MoveOnOff());
    EXPECT_TRUE(goal->colliders->enabled());
    EXPECT_FALSE(FixedStep(false, false, false, 0, 0, 0.4f));  // z exactly 1: not past yet
    EXPECT_TRUE(gm->MoveOnOff());
    EXPECT_TRUE(FixedStep(false, false, false, 0, 0, 0.1f));
    EXPECT_FALSE(gm->MoveOnOff());
    EXPECT_FALSE(goal->colliders->enabled());
    EXPECT_FALSE(FixedStep(false, false, false, 0, 0, 0.1f)) << "said once";
}

TEST_F(SpeedLineTest, AlreadyOffChangesNothing) {
    gm->SetMoveOnOff(false);
    EXPECT_FALSE(FixedStep(false, false, false, 0, 0, 2.0f));
    EXPECT_TRUE(goal->colliders->enabled()) << "the gate stays open when motion was already off";
}

struct CentreCase {
    const char* name;
    std::vector<bh::Vector3> cubes;
    float x, z;
};

class CentreTest : public SteeringTest, public ::testing::WithParamInterface<CentreCase> {};

TEST_P(CentreTest, FootprintCentreWithXSpanIncludingZero) {
    const CentreCase& c = GetParam();
    root->transform()->SetPosition({0, 0.25f, 0});
    for (const bh::Vector3& p : c.cubes) {
        bh::GameObject* go = Cube("Cube", p, {1, 1, 1}, root->transform());
        (void)go;
    }
    const bh::Vector3 centre = input->GetPlayerCenterPosition();
    EXPECT_NEAR(centre.x, c.x, 1e-5f);
    EXPECT_NEAR(centre.y, 0.25f, 1e-5f);
    EXPECT_NEAR(centre.z, c.z, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Groups, CentreTest,
    ::testing::Values(
        // Wholly right of 0: the x span runs from 0, so the centre is maxX / 2.
        CentreCase{"AllRight", {{4, 0.5f, 20}, {6, 0.5f, 21}}, 3.25f, 20.5f},
        CentreCase{"AllLeft", {{-3, 0.5f, 20}}, -1.75f, 20},
        CentreCase{"Straddling", {{-2, 0.5f, 30}, {3, 0.5f, 30}}, 0.5f, 30}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SteeringTest, CentreSkipsInactiveCubes) {
    Cube("A", {2, 0.5f, 10}, {1, 1, 1}, root->transform());
    Cube("B", {8, 0.5f, 10}, {1, 1, 1}, root->transform())->SetActive(false);
    EXPECT_NEAR(input->GetPlayerCenterPosition().x, 1.25f, 1e-5f);
}

struct WallCase {
    const char* name;
    bool left, right;
    float minX, maxX;
};

class WallLimitTest : public SteeringTest, public ::testing::WithParamInterface<WallCase> {};

TEST_P(WallLimitTest, LimitsAreTheWallsInnerFaces) {
    const WallCase& c = GetParam();
    root->transform()->SetPosition({0, 1, 0});
    if (c.left) Wall(-7, kWallLayer, 2);
    if (c.right) Wall(6, kWallLayer, 1);
    Wall(3, 0);  // not on the wall layer: ignored
    input->FindWallLimits();
    EXPECT_FLOAT_EQ(input->MinX, c.minX);
    EXPECT_FLOAT_EQ(input->MaxX, c.maxX);
}

INSTANTIATE_TEST_SUITE_P(Walls, WallLimitTest,
                         ::testing::Values(WallCase{"Both", true, true, -6, 5.5f},
                                           WallCase{"LeftOnly", true, false, -6, 11},
                                           WallCase{"None", false, false, -11, 11}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace track_test
