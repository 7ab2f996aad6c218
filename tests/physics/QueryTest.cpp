#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>

#include "PhysicsTestSupport.h"
#include "engine/physics/Physics.h"

namespace bh::test {
namespace {

constexpr int kWallLayer = 8;

class QueryTest : public PhysicsTest {
protected:
    GameObject* Wall(const Vector3& position, const Vector3& size = {1, 4, 10}) {
        GameObject* wall = Box("wall", position, size);
        wall->SetLayer(kWallLayer);
        return wall;
    }
};

struct RayMaskCase {
    const char* name;
    int wallLayer;
    uint32_t mask;
    bool hits;
};

class RaycastMaskTest : public QueryTest, public ::testing::WithParamInterface<RayMaskCase> {};

TEST_P(RaycastMaskTest, HitsOnlyLayersInTheMask) {
    const RayMaskCase& c = GetParam();
    GameObject* wall = Box("wall", {5, 0, 0}, {1, 4, 10});
    wall->SetLayer(c.wallLayer);
    RaycastHit hit;
    const bool found = Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 50.0f, c.mask);
    EXPECT_EQ(found, c.hits);
    if (found) {
        EXPECT_EQ(hit.gameObject(), wall);
        EXPECT_EQ(hit.rigidbody, nullptr);
        EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
        EXPECT_NEAR(hit.point.x, 4.5f, 1e-4f);
        EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Masks, RaycastMaskTest,
    ::testing::Values(
        RayMaskCase{"LayerInMask", kWallLayer, 1u << kWallLayer, true},
        RayMaskCase{"LayerNotInMask", kWallLayer, ~(1u << kWallLayer), false},
        RayMaskCase{"DefaultMaskSeesDefaultLayer", 0, Physics::kDefaultRaycastLayers, true},
        RayMaskCase{"DefaultMaskSkipsIgnoreRaycast", 2, Physics::kDefaultRaycastLayers, false},
        RayMaskCase{"AllLayersSeeIgnoreRaycast", 2, Physics::kAllLayers, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QueryTest, RayStopsAtTheNearestColliderWithinReach) {
    Wall({5, 0, 0});
    Wall({8, 0, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {2, 0, 0}, hit));  // direction need not be unit
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 4.4f));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {-1, 0, 0}, 50.0f));
}

TEST_F(QueryTest, RayFromInsideABallSeesTheGroundBelowIt) {
    // A rolling ball's ground ray starts at its own centre.
    Floor();
    GameObject* ball = Ball("ball", {0, 0.5f, 0});
    Body(ball, true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0.5f, 0}, {0, -1, 0}, hit, 1.0f, Physics::kAllLayers));
    EXPECT_EQ(hit.gameObject()->name, "floor");
    EXPECT_NEAR(hit.distance, 0.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
}

TEST_F(QueryTest, RayHitsASphereAndReportsItsBody) {
    GameObject* ball = Ball("ball", {0, 0, 6}, 1.0f);
    Rigidbody* body = Body(ball, false, false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.rigidbody, body);
    EXPECT_NEAR(hit.distance, 5.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
}

TEST_F(QueryTest, QueriesSeeTransformsWrittenSinceTheLastStep) {
    GameObject* wall = Wall({5, 0, 0});
    Steps(1);
    wall->transform()->SetPosition({10, 0, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
    GameObject* fresh = Wall({3, 0, 0});  // joined this frame
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.gameObject(), fresh);
}

struct TriggerQueryCase {
    const char* name;
    bool global;
    QueryTriggerInteraction perCall;
    bool hits;
};

class QueryTriggerTest : public QueryTest,
                         public ::testing::WithParamInterface<TriggerQueryCase> {};

TEST_P(QueryTriggerTest, TriggersAreSeenAsTheSwitchSays) {
    const TriggerQueryCase& c = GetParam();
    EXPECT_TRUE(Physics::queriesHitTriggers());  // the default
    GameObject* zone = Box("zone", {5, 0, 0}, {2, 2, 2});
    zone->GetComponent<BoxCollider>()->isTrigger = true;
    Physics::SetQueriesHitTriggers(c.global);
    EXPECT_EQ(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 50.0f, Physics::kAllLayers, c.perCall),
              c.hits);
    std::array<Collider*, 4> found{};
    EXPECT_EQ(Physics::OverlapBoxNonAlloc({5, 0, 0}, {0.5f, 0.5f, 0.5f}, found,
                                          Quaternion::identity(), Physics::kAllLayers, c.perCall),
              c.hits ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Switches, QueryTriggerTest,
    ::testing::Values(
        TriggerQueryCase{"GlobalOn", true, QueryTriggerInteraction::UseGlobal, true},
        TriggerQueryCase{"GlobalOff", false, QueryTriggerInteraction::UseGlobal, false},
        TriggerQueryCase{"IgnoreOverridesOn", true, QueryTriggerInteraction::Ignore, false},
        TriggerQueryCase{"CollideOverridesOff", false, QueryTriggerInteraction::Collide, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct CounterCase {
    const char* name;
    float topBelowFloor;  // depth of the counting trigger's top face under the floor's top
    bool seen;
};

class HoleCounterTest : public QueryTest, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(HoleCounterTest, HoleCounterPlacedAsDocumentedStaysOutOfTheGroundRay) {
    // A floor (top at y = 0) with a gap from x = -1 to 1 and the counting trigger below the
    // gap. A ball of radius 0.5 rolls with its centre at y = 0.5; its ground ray reaches -0.5.
    Box("floorLeft", {-6, -0.5f, 0}, {10, 1, 4});
    Box("floorRight", {6, -0.5f, 0}, {10, 1, 4});
    GameObject* counter = Box("counter", {0, -GetParam().topBelowFloor - 0.5f, 0}, {2, 1, 4});
    counter->GetComponent<BoxCollider>()->isTrigger = true;
    EXPECT_TRUE(Physics::Raycast({-3, 0.5f, 0}, {0, -1, 0}, 1.0f, Physics::kAllLayers));
    EXPECT_EQ(Physics::Raycast({0, 0.5f, 0}, {0, -1, 0}, 1.0f, Physics::kAllLayers),
              GetParam().seen);
}

INSTANTIATE_TEST_SUITE_P(Depths, HoleCounterTest,
                         ::testing::Values(CounterCase{"Deep", 1.1f, false},
                                           CounterCase{"AtTheDocumentedMargin", 0.6f, false},
                                           CounterCase{"TooHigh", 0.4f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct OverlapCase {
    const char* name;
    float yawDegrees;
    bool touches;
};

class OverlapBoxTest : public QueryTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(OverlapBoxTest, OrientedBoxFindsTheWallOnlyWhenTurnedIntoIt) {
    // A long thin box (half size 0.25 x 0.5 x 1.5) 1 unit from a wall's face: straight it
    // keeps clear, turned about Y its ends reach the wall.
    GameObject* wall = Wall({2.5f, 0, 0});  // inner face at x = 2
    const Quaternion turn = Quaternion::Euler(0, GetParam().yawDegrees, 0);
    const std::vector<Collider*> found =
        Physics::OverlapBox({1, 0, 0}, {0.25f, 0.5f, 1.5f}, turn, 1u << kWallLayer);
    if (GetParam().touches) {
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0]->gameObject(), wall);
    } else {
        EXPECT_TRUE(found.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Turns, OverlapBoxTest,
                         ::testing::Values(OverlapCase{"Straight", 0, false},
                                           OverlapCase{"Slightly", 20, false},
                                           OverlapCase{"Diagonal", 45, true},
                                           OverlapCase{"Across", 90, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QueryTest, OverlapBoxHonoursTheMaskAndTheBufferSize) {
    Wall({0, 0, 0});
    Box("crate", {0, 0, 1});  // on the default layer, inside the query box as well
    EXPECT_EQ(Physics::OverlapBox({0, 0, 0}, {1, 1, 1}, Quaternion::identity()).size(), 2u);
    EXPECT_EQ(
        Physics::OverlapBox({0, 0, 0}, {1, 1, 1}, Quaternion::identity(), 1u << kWallLayer).size(),
        1u);
    std::array<Collider*, 1> one{};
    EXPECT_EQ(Physics::OverlapBoxNonAlloc({0, 0, 0}, {1, 1, 1}, one), 1);
    EXPECT_EQ(one[0]->gameObject()->name, "wall");  // the first to join
}

TEST_F(QueryTest, OverlapBoxFindsSpheresItOnlyGrazes) {
    Ball("ball", {2, 0, 0}, 0.5f);  // its surface reaches x = 1.5
    EXPECT_EQ(Physics::OverlapBox({0, 0, 0}, {1.45f, 1, 1}).size(), 0u);
    EXPECT_EQ(Physics::OverlapBox({0, 0, 0}, {1.55f, 1, 1}).size(), 1u);
    // The box corner at (1, 1) is 1.41 from the origin; a ball at (1.6, 1.6) is 0.85 away.
    Ball("corner", {1.6f, 1.6f, 0}, 0.8f);
    EXPECT_EQ(Physics::OverlapBox({0, 0, 0}, {1, 1, 1}).size(), 0u);
    Ball("closer", {1.5f, 1.5f, 0}, 0.8f);
    EXPECT_EQ(Physics::OverlapBox({0, 0, 0}, {1, 1, 1}).size(), 1u);
}

// Short rays (a ball's floor ray, at most 2 units across two axes) are looked up by their
// bounds, longer ones by the broadphase's ray walk; both must find what the exact test says.
struct ShortRayCase {
    const char* name;
    bool rightJoinsFirst;  // the seam's two floor boxes, else left first
    Vector3 origin;
    Vector3 direction;
    float maxDistance;
    const char* expected;  // the object hit, "" for none
    float distance;
};

class ShortRayTest : public QueryTest, public ::testing::WithParamInterface<ShortRayCase> {};

TEST_P(ShortRayTest, FindsWhatTheExactTestSays) {
    const ShortRayCase& c = GetParam();
    // Two floor boxes meeting at x = 0, top at y = 0; a wall with its face at x = 4.5; a ball
    // of radius 1 at z = 3 that a ray along x = 1 only grazes.
    if (c.rightJoinsFirst) Box("right", {1, -0.5f, 20}, {2, 1, 2});
    Box("left", {-1, -0.5f, 20}, {2, 1, 2});
    if (!c.rightJoinsFirst) Box("right", {1, -0.5f, 20}, {2, 1, 2});
    Wall({5, 0, 0});
    Ball("ball", {0, 0, 3}, 1.0f);
    RaycastHit hit;
    const bool found =
        Physics::Raycast(c.origin, c.direction, hit, c.maxDistance, Physics::kAllLayers);
    ASSERT_EQ(found, c.expected[0] != '\0');
    if (!found) return;
    EXPECT_EQ(hit.gameObject()->name, c.expected);
    EXPECT_EQ(hit.distance, c.distance);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShortRayTest,
    ::testing::Values(
        ShortRayCase{"EndsOnTheFace", false, {3, 0, 0}, {1, 0, 0}, 1.5f, "wall", 1.5f},
        ShortRayCase{"EndsJustShortOfTheFace", false, {3, 0, 0}, {1, 0, 0}, 1.499f, "", 0},
        ShortRayCase{"GoingBackFromTheFace", false, {4.4f, 0, 0}, {-1, 0, 0}, 1.0f, "", 0},
        ShortRayCase{
            "DownOntoTheSeamLeftFirst", false, {0, 0.5f, 20}, {0, -1, 0}, 1.0f, "left", 0.5f},
        ShortRayCase{
            "DownOntoTheSeamRightFirst", true, {0, 0.5f, 20}, {0, -1, 0}, 1.0f, "right", 0.5f},
        ShortRayCase{"GrazesTheBall", false, {1, 0, 1.5f}, {0, 0, 1}, 2.0f, "ball", 1.5f},
        ShortRayCase{"LongRayGrazesTheBall", false, {1, 0, -20}, {0, 0, 1}, 40.0f, "ball", 23.0f},
        ShortRayCase{
            "DiagonalIntoTheWall", false, {3.5f, 0, -1}, {1, 0, 1}, 2.0f, "wall", 1.41421354f}),
    [](const auto& info) { return std::string(info.param.name); });

// Among turned and scaled boxes and balls, static and moving, every short ray finds what the
// long ray along the same line finds (the ray walk), as far as it reaches.
TEST_F(QueryTest, ShortRaysAgreeWithLongRaysAlongTheSameLine) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> place(-8.0f, 8.0f), size(0.2f, 3.0f), turn(0, 360);
    for (int i = 0; i < 60; ++i) {
        const Vector3 at{place(rng), place(rng), place(rng)};
        GameObject* go =
            i % 3 == 0 ? Ball("ball" + std::to_string(i), at, size(rng) * 0.5f)
                       : Box("box" + std::to_string(i), at, {size(rng), size(rng), size(rng)});
        go->transform()->SetRotation(Quaternion::Euler(turn(rng), turn(rng), turn(rng)));
        if (i % 4 == 0) Body(go, /*kinematic=*/i % 8 == 0, /*gravity=*/false);
    }
    Steps(3);  // the moving ones have moved, and their bounds are Bullet's step bounds
    int hits = 0;
    for (int i = 0; i < 3000; ++i) {
        const Vector3 origin{place(rng), place(rng), place(rng)};
        Vector3 dir{place(rng), place(rng), place(rng)};
        if (i % 3 == 0) dir = {0, -1, 0};  // as a floor ray
        RaycastHit far;
        const bool farHit = Physics::Raycast(origin, dir, far, 100.0f, Physics::kAllLayers);
        const float reach = 0.5f + static_cast<float>(i % 4) * 0.5f;
        RaycastHit near;
        const bool nearHit = Physics::Raycast(origin, dir, near, reach, Physics::kAllLayers);
        ASSERT_EQ(nearHit, farHit && far.distance <= reach) << "ray " << i;
        if (!nearHit) continue;
        ++hits;
        ASSERT_EQ(near.collider, far.collider) << "ray " << i;
        ASSERT_EQ(near.distance, far.distance) << "ray " << i;
    }
    EXPECT_GT(hits, 100);  // the scene is crowded enough for the check to mean something
}

}  // namespace
}  // namespace bh::test
