#include <gtest/gtest.h>

#include <cmath>

#include "AutoplayDecision.h"

namespace {

// A group of one cube at x 0 on a lane from -6 to 6, running at 5 units per second.
class BotDecisionTest : public testing::Test {
protected:
    app::BotSnapshot s;
    void SetUp() override {
        s.centerX = 0;
        s.spanLeft = -0.5f;
        s.spanRight = 0.5f;
        s.frontZ = 0.5f;
        s.backZ = -0.5f;
        s.speed = 5;
        s.laneMinX = -6;
        s.laneMaxX = 6;
        s.previousTargetX = 0;
    }
    static app::BotItem At(float x, float z) { return {x, z, 0.5f, 1}; }
};

TEST_F(BotDecisionTest, NothingAheadKeepsTheGroupWhereItIs) {
    EXPECT_FLOAT_EQ(app::ChooseTargetX(s), 0.0f);
}

TEST_F(BotDecisionTest, ACubeAheadOnTheLeftSteersLeftOntoIt) {
    s.cubes.push_back(At(-3, 10));
    const float x = app::ChooseTargetX(s);
    EXPECT_LE(x, -2.0f);  // the group's span must cover the cube
    EXPECT_GE(x, -4.0f);
}

TEST_F(BotDecisionTest, ABombAheadInTheLaneSteersAwayFromIt) {
    s.bombs.push_back(At(0.2f, 6));
    const float x = app::ChooseTargetX(s);
    // Clear of the bomb with the margin on either side.
    EXPECT_GT(std::fabs(x - 0.2f), 0.5f + 0.5f + 0.4f) << x;
}

TEST_F(BotDecisionTest, ABombGuardingACubeIsNotWorthTheCube) {
    s.cubes.push_back(At(3, 8));
    s.bombs.push_back(At(3, 6));
    const float x = app::ChooseTargetX(s);
    EXPECT_LT(x, 3.0f - 1.4f) << x;
}

TEST_F(BotDecisionTest, ACubeTooFarSidewaysToReachInTimeIsLeftAlone) {
    // 10 units sideways at 10 per second takes a second; the cube is level in 0.1 s.
    s.laneMinX = -12;
    s.laneMaxX = 12;
    s.cubes.push_back(At(10, 1));
    EXPECT_NEAR(app::ChooseTargetX(s), 0.0f, 0.01f);
}

TEST_F(BotDecisionTest, TheGroupStaysClearOfTheWallsEvenForACubeAgainstOne) {
    s.spanLeft = -1.5f;  // a group three cubes wide
    s.spanRight = 1.5f;
    s.cubes.push_back(At(5.6f, 12));
    const float x = app::ChooseTargetX(s);
    EXPECT_LE(x + s.spanRight, s.laneMaxX - 0.2f + 1e-4f);
    EXPECT_GT(x, 3.0f);  // still goes as far as it may
}

TEST_F(BotDecisionTest, NearTheGateTheHoleWinsOverALooseCube) {
    s.hasHole = true;
    s.holeX = 4;
    s.goalZ = 3;
    s.cubes.push_back(At(-3, 2.5f));
    EXPECT_NEAR(app::ChooseTargetX(s), 4.0f, 0.26f);
}

TEST_F(BotDecisionTest, FarFromTheGateTheHoleDoesNotPull) {
    s.hasHole = true;
    s.holeX = 4;
    s.goalZ = 200;
    EXPECT_NEAR(app::ChooseTargetX(s), 0.0f, 0.01f);
}

TEST_F(BotDecisionTest, ACubeBehindABombInTheSlidingPathIsNotWorthTheSlide) {
    // Reaching x 5 takes half a second, in which the group runs 2.5 units on: the bomb 1.5
    // units ahead at x 2.5 is in the way; the same bomb far ahead is not.
    s.cubes.push_back({5, 12, 0.5f, 1});
    s.bombs.push_back({2.5f, 2, 0.5f, 1});
    EXPECT_LT(app::ChooseTargetX(s), 1.0f);
    s.bombs[0].z = 40;
    EXPECT_GT(app::ChooseTargetX(s), 4.0f);
}

TEST_F(BotDecisionTest, AFastGroupStartsLiningUpWithTheHoleSooner) {
    // 20 units before the gate: outside the distance rule, but only a second away at 20
    // units per second.
    s.hasHole = true;
    s.holeX = 4;
    s.goalZ = 20.5f;
    s.speed = 5;
    EXPECT_NEAR(app::ChooseTargetX(s), 0.0f, 0.01f);
    s.speed = 20;
    EXPECT_NEAR(app::ChooseTargetX(s), 4.0f, 0.26f);
}

TEST_F(BotDecisionTest, AGroupWiderThanTheLaneHoldsTheMiddle) {
    s.spanLeft = -7;
    s.spanRight = 7;
    s.cubes.push_back(At(3, 5));
    EXPECT_FLOAT_EQ(app::ChooseTargetX(s), 0.0f);
}

TEST(BotPointerTest, APressStartsWithRoomOnTheSideItSlidesTo) {
    app::PointerPlanInput in;
    in.centerX = 0;
    in.desiredX = 3;  // 100 pixels right at 0.03 units per pixel
    const app::Finger f = app::PlanPointer(in);
    EXPECT_TRUE(f.held);
    EXPECT_FLOAT_EQ(f.x, 270 - 50);
    EXPECT_FLOAT_EQ(f.y, 480);
}

TEST(BotPointerTest, AHeldFingerSitsWhereTheGainPutsTheGroupOnTheTarget) {
    app::PointerPlanInput in;
    in.finger = {true, 200, 480};
    in.anchor = {150, -1};  // anchored at pixel 150 with the group at -1
    in.centerX = 0.5f;
    in.desiredX = 2;
    const app::Finger f = app::PlanPointer(in);
    EXPECT_TRUE(f.held);
    EXPECT_NEAR(f.x, 150 + 3 / 0.03f, 1e-3f);
    EXPECT_FLOAT_EQ(f.y, 480);
}

TEST(BotPointerTest, ATargetBeyondTheScreenLiftsTheFingerThenPressesAgain) {
    app::PointerPlanInput in;
    in.finger = {true, 500, 480};
    in.anchor = {500, 0};
    in.centerX = 0;
    in.desiredX = 4;  // 133 pixels right of 500 is off a 540 screen
    app::Finger f = app::PlanPointer(in);
    EXPECT_FALSE(f.held);
    in.finger = f;
    f = app::PlanPointer(in);
    EXPECT_TRUE(f.held);
    EXPECT_LT(f.x, 270);
}

}  // namespace

namespace {

TEST(BotPredictionTest, AShuttlingBombTurnsAtItsEnds) {
    const bh::Vector3 a{-5, 0, 20}, b{5, 0, 20};
    struct Case {
        float x;
        bool towardsEnd;
        float t;
        float expectedX;
    };
    const Case cases[] = {
        {0, true, 0.2f, 2},    // 2 units on towards the end
        {0, true, 0.8f, 2},    // 5 to the end, 3 back
        {0, false, 0.3f, -3},  // heading back to the start
        {0, false, 0.7f, -3},  // past the start and on again
        {-5, true, 2.0f, -5},  // a full round trip
        {4, true, 0.0f, 4},    // no time, no move
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.x << (c.towardsEnd ? " to end " : " to start ") << c.t);
        const bh::Vector3 p = app::PredictShuttle(a, b, {c.x, 0, 20}, c.towardsEnd, 10, c.t);
        EXPECT_NEAR(p.x, c.expectedX, 1e-4f);
        EXPECT_NEAR(p.z, 20, 1e-4f);
    }
}

}  // namespace

namespace {

TEST(BotDecisionWideGroupTest, ABombThatCannotBeMissedIsTakenWhereFewestCubesLineUp) {
    // Five columns one unit apart, the middle one three deep, in a lane that leaves half a
    // unit either way: the bomb at x 0.5 cannot be missed. Shifted left it meets one plain
    // column; shifted right it meets the deep one.
    app::BotSnapshot s;
    s.laneMinX = -3;
    s.laneMaxX = 3;
    s.spanLeft = -2.5f;
    s.spanRight = 2.5f;
    s.frontZ = 0.5f;
    s.backZ = -2.5f;
    s.speed = 5;
    for (float x : {-2.0f, -1.0f, 0.0f, 1.0f, 2.0f}) s.groupCubes.push_back({x, 0, 0.5f, 1});
    s.groupCubes.push_back({0, -1, 0.5f, 1});
    s.groupCubes.push_back({0, -2, 0.5f, 1});
    s.bombs.push_back({0.5f, 6, 0.5f, 1});
    app::BotTuning t;
    t.laneMargin = 0;
    t.bombMargin = 0;
    const float x = app::ChooseTargetX(s, t);
    EXPECT_LT(x, -0.25f) << x;
    // Without the group's make-up every place costs the same and it stays put.
    s.groupCubes.clear();
    EXPECT_FLOAT_EQ(app::ChooseTargetX(s, t), 0.0f);
}

}  // namespace
