#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestSupport.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Time.h"

namespace bh::test {
namespace {

constexpr float kDt = 0.02f;

class RigidbodyTest : public PhysicsTest {};

struct ForceCase {
    const char* name;
    ForceMode mode;
    float expectedBeforeStep;  // speed right after the call
    float expectedAfterStep;   // speed after one step
};

class ForceModeTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, ModesScaleByMassAndTimeAsNamed) {
    // A force of 10 along x on a body of mass 2, no gravity, nothing to hit.
    Rigidbody* body = Body(Ball("ball", {0, 0, 0}), false, false);
    body->mass = 2.0f;
    body->angularDrag = 0;
    Steps(1);
    body->AddForce({10, 0, 0}, GetParam().mode);
    EXPECT_NEAR(body->velocity().x, GetParam().expectedBeforeStep, 1e-4f);
    Steps(1);
    EXPECT_NEAR(body->velocity().x, GetParam().expectedAfterStep, 1e-4f);
    Steps(1);  // a force lasts one step only
    EXPECT_NEAR(body->velocity().x, GetParam().expectedAfterStep, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ForceModeTest,
    ::testing::Values(ForceCase{"Force", ForceMode::Force, 0.0f, 10.0f / 2.0f * kDt},
                      ForceCase{"Acceleration", ForceMode::Acceleration, 0.0f, 10.0f * kDt},
                      ForceCase{"Impulse", ForceMode::Impulse, 5.0f, 5.0f},
                      ForceCase{"VelocityChange", ForceMode::VelocityChange, 10.0f, 10.0f}),
    [](const auto& info) { return std::string(info.param.name); });

struct ExplosionCase {
    const char* name;
    Vector3 centre;  // the body sits at the origin
    float radius;
    Vector3 expectedVelocity;
};

class ExplosionTest : public PhysicsTest, public ::testing::WithParamInterface<ExplosionCase> {};

TEST_P(ExplosionTest, PushesAwayFromTheCentreFallingOffToTheRadius) {
    const ExplosionCase& c = GetParam();
    Rigidbody* body = Body(Ball("ball", {0, 0, 0}), false, false);
    Steps(1);
    body->AddExplosionForce(100.0f, c.centre, c.radius, ForceMode::Impulse);
    const Vector3 v = body->velocity();
    EXPECT_NEAR(v.x, c.expectedVelocity.x, 1e-4f);
    EXPECT_NEAR(v.y, c.expectedVelocity.y, 1e-4f);
    EXPECT_NEAR(v.z, c.expectedVelocity.z, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Distances, ExplosionTest,
    ::testing::Values(ExplosionCase{"Close", {-1, 0, 0}, 10, {90, 0, 0}},
                      ExplosionCase{"Halfway", {0, 0, 5}, 10, {0, 0, -50}},
                      ExplosionCase{"Diagonal", {-3, -4, 0}, 10, {0.6f * 50, 0.8f * 50, 0}},
                      ExplosionCase{"AtTheRadius", {-10, 0, 0}, 10, {0, 0, 0}},
                      ExplosionCase{"Beyond", {0, 12, 0}, 10, {0, 0, 0}},
                      ExplosionCase{"NoRadiusNoFalloff", {0, 30, 0}, 0, {0, -100, 0}},
                      ExplosionCase{"AtTheCentreGoesUp", {0, 0, 0}, 10, {0, 100, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RigidbodyTest, ExplosionDefaultsToAForceOverOneStep) {
    Rigidbody* body = Body(Ball("ball", {0, 0, 0}), false, false);
    Steps(1);
    body->AddExplosionForce(5000.0f, {-5, 0, 0}, 10.0f);
    EXPECT_NEAR(body->velocity().x, 0.0f, 1e-4f);
    Steps(1);
    EXPECT_NEAR(body->velocity().x, 5000.0f * 0.5f * kDt, 1e-2f);
}

TEST_F(RigidbodyTest, GravityPullsAtTheWorldsSettingUnlessSwitchedOff) {
    EXPECT_EQ(Physics::gravity(), (Vector3{0, -9.81f, 0}));
    Rigidbody* falling = Body(Ball("falling", {0, 10, 0}));
    Rigidbody* floating = Body(Ball("floating", {5, 10, 0}), false, false);
    Steps(10);
    EXPECT_NEAR(falling->velocity().y, -9.81f * 10 * kDt, 1e-3f);
    EXPECT_NEAR(floating->transform()->position().y, 10.0f, 1e-5f);

    Physics::SetGravity({0, 0, 2});
    Steps(10);
    EXPECT_NEAR(falling->velocity().z, 2.0f * 10 * kDt, 1e-3f);
    floating->useGravity = true;
    Steps(1);
    EXPECT_NEAR(floating->velocity().z, 2.0f * kDt, 1e-4f);
}

TEST_F(RigidbodyTest, FrozenAxesStayPutUnderVelocityAndPushes) {
    Floor();
    GameObject* ball = Ball("ball", {0, 0.5f, 0});
    Rigidbody* body = Body(ball);
    body->constraints = RigidbodyConstraints::FreezePositionX |
                        RigidbodyConstraints::FreezePositionZ |
                        RigidbodyConstraints::FreezeRotation;
    body->SetVelocity({3, 4, 3});
    EXPECT_EQ(body->velocity(), (Vector3{0, 4, 0}));
    // A kinematic pusher sweeps through it along x.
    GameObject* pusher = Box("pusher", {-2, 0.5f, 0});
    Rigidbody* push = Body(pusher, true);
    for (int i = 0; i < 60; ++i) {
        push->MovePosition(pusher->transform()->position() + Vector3{0.05f, 0, 0.02f});
        Steps(1);
    }
    EXPECT_EQ(ball->transform()->position().x, 0.0f);
    EXPECT_EQ(ball->transform()->position().z, 0.0f);
    EXPECT_EQ(ball->transform()->rotation(), Quaternion::identity());
    EXPECT_GT(ball->transform()->position().y, 0.4f);  // y stays free: it rose and fell back

    body->constraints = RigidbodyConstraints::None;
    body->SetVelocity({3, 0, 0});
    Steps(5);
    EXPECT_GT(ball->transform()->position().x, 0.1f);
}

TEST_F(RigidbodyTest, KinematicMoveHappensInTheNextStepAndPushes) {
    Floor();
    GameObject* mover = Box("mover", {0, 0.5f, 0});
    Rigidbody* body = Body(mover, true);
    GameObject* crate = Box("crate", {2, 0.5f, 0});
    Rigidbody* crateBody = Body(crate);
    Steps(5);
    body->MovePosition({1.3f, 0.5f, 0});
    body->MoveRotation(Quaternion::Euler(0, 10, 0));
    EXPECT_EQ(mover->transform()->position(), (Vector3{0, 0.5f, 0}));
    EXPECT_EQ(body->position(), (Vector3{0, 0.5f, 0}));
    Steps(1);
    EXPECT_NEAR(mover->transform()->position().x, 1.3f, 1e-5f);
    EXPECT_NEAR(mover->transform()->eulerAngles().y, 10.0f, 1e-3f);
    EXPECT_NEAR(body->velocity().x, 1.3f / kDt, 1e-2f);  // the speed of the move
    EXPECT_GT(crateBody->velocity().x, 1.0f);            // pushed out of the way
    Steps(1);
    EXPECT_NEAR(body->velocity().x, 0.0f, 1e-4f);  // no move, no speed
}

TEST_F(RigidbodyTest, MoveWinsOverWhereTheParentCarriesTheBody) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* cube = Box("cube", {0, 0, 0}, {1, 1, 1}, parent->transform());
    Rigidbody* body = Body(cube, true);
    parent->transform()->SetPosition({0, 0, 5});
    body->MovePosition({2, 0, 0});
    Steps(1);
    EXPECT_EQ(cube->transform()->position(), (Vector3{2, 0, 0}));
    EXPECT_EQ(cube->transform()->localPosition(), (Vector3{2, 0, -5}));
}

TEST_F(RigidbodyTest, DirectlyWrittenTransformIsHonouredAndKeepsTheVelocity) {
    GameObject* ball = Ball("ball", {0, 10, 0});
    Rigidbody* body = Body(ball);
    Steps(10);
    const float vy = body->velocity().y;
    ball->transform()->SetPosition({4, 20, 0});
    Steps(1);
    const Vector3 p = ball->transform()->position();
    EXPECT_EQ(p.x, 4.0f);
    EXPECT_NEAR(p.y, 20.0f + (vy - 9.81f * kDt) * kDt, 1e-4f);
    EXPECT_NEAR(body->velocity().y, vy - 9.81f * kDt, 1e-4f);
}

TEST_F(RigidbodyTest, DynamicPoseIsWrittenBackUnderAMovingParent) {
    // The parent's move is written after the step; the child still falls where physics says.
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({0, 0, 3});
    parent->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    GameObject* ball = Ball("ball", {0, 10, 3}, 0.5f, parent->transform());
    Body(ball);
    Steps(10);
    const Vector3 p = ball->transform()->position();
    EXPECT_NEAR(p.x, 0.0f, 1e-4f);
    EXPECT_NEAR(p.z, 3.0f, 1e-4f);
    EXPECT_LT(p.y, 9.9f);
    EXPECT_NEAR(ball->transform()->localPosition().y, p.y, 1e-4f);
}

struct SweepCase {
    const char* name;
    CollisionDetectionMode mode;
    bool stopped;
};

class SweepTest : public PhysicsTest, public ::testing::WithParamInterface<SweepCase> {};

TEST_P(SweepTest, FastBallStopsAtAThinWallOnlyWhenSwept) {
    // 200 units per second: 4 units a step against a wall 0.2 thick, no step lands in it.
    Box("wall", {10, 0, 0}, {0.2f, 10, 10});
    GameObject* ball = Ball("ball", {0, 0, 0}, 0.25f);
    Rigidbody* body = Body(ball, false, false);
    body->collisionDetectionMode = GetParam().mode;
    body->SetVelocity({200, 0, 0});
    Steps(10);
    EXPECT_EQ(ball->transform()->position().x < 10.0f, GetParam().stopped);
    EXPECT_EQ(For("ball").size(), GetParam().stopped ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, SweepTest,
    ::testing::Values(SweepCase{"Discrete", CollisionDetectionMode::Discrete, false},
                      SweepCase{"Continuous", CollisionDetectionMode::Continuous, true},
                      SweepCase{"Speculative", CollisionDetectionMode::ContinuousSpeculative,
                                true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RigidbodyTest, TurningKinematicInAContactStopsThePhysics) {
    // What a loose cube does when it joins the group: kinematic from the next step on.
    Floor();
    GameObject* cube = Box("cube", {0, 3, 0});
    Rigidbody* body = Body(cube);
    cube->GetComponent<ContactLog>()->onCollision = [&](const Collision&) {
        body->isKinematic = true;
        body->useGravity = false;
        body->constraints = RigidbodyConstraints::None;
        cube->transform()->SetPosition({0, 2, 0});
    };
    Steps(60);
    EXPECT_EQ(cube->transform()->position(), (Vector3{0, 2, 0}));
    EXPECT_EQ(body->velocity(), Vector3{});
}

TEST_F(RigidbodyTest, VelocitySurvivesLeavingAndRejoiningTheWorld) {
    GameObject* ball = Ball("ball", {0, 0, 0});
    Rigidbody* body = Body(ball, false, false);
    body->SetVelocity({1, 2, 3});
    ball->SetActive(false);
    EXPECT_EQ(body->velocity(), (Vector3{1, 2, 3}));
    EXPECT_EQ(physics->counts().bodies, 0);
    ball->SetActive(true);
    Steps(1);
    EXPECT_NEAR(body->velocity().z, 3.0f, 1e-5f);
}

// A body hidden with its object keeps the velocity its locks allowed when it left, even when
// the locks were written in the same frame and loosened while it was hidden.
TEST_F(RigidbodyTest, VelocityKeptOnLeavingIsMaskedByTheLocksItLeftWith) {
    GameObject* ball = Ball("ball", {0, 0, 0});
    Rigidbody* body = Body(ball, false, false);
    Steps(1);
    body->SetVelocity({1, 2, 3});
    body->constraints = RigidbodyConstraints::FreezePositionY;
    ball->SetActive(false);
    EXPECT_EQ(body->velocity(), (Vector3{1, 0, 3}));
    body->constraints = RigidbodyConstraints::None;
    ball->SetActive(true);
    Steps(1);
    EXPECT_NEAR(body->velocity().x, 1.0f, 1e-5f);
    EXPECT_EQ(body->velocity().y, 0.0f);
}

}  // namespace
}  // namespace bh::test
