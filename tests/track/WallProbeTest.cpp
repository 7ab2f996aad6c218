// The steering's wall test asked once for the whole group must give the same answer as one
// box overlap per cube: walls at the lane's edges, cubes near them and far from them, turned
// cubes and walls, round posts, a scaled wall and more walls than one answer can hold.
#include "game/track/WallProbe.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <span>
#include <vector>

#include "TrackFixture.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Transform.h"

namespace track_test {
namespace {

constexpr int kWallLayer = 9;
constexpr int kOtherLayer = 4;
constexpr uint32_t kWalls = 1u << kWallLayer;

struct CubeAt {
    bh::Vector3 centre;
    float yaw = 0;  // degrees about the vertical axis
    bh::Vector3 half{0.5f, 0.5f, 0.5f};
    float tilt = 0;  // degrees about the track's forward axis, after the yaw
};

// A group of `columns` x `rows` cubes of size 1 whose right-hand column is centred at x.
std::vector<CubeAt> Group(float rightX, float z, int columns, int rows, float yaw = 0) {
    std::vector<CubeAt> cubes;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            cubes.push_back(
                {{rightX - static_cast<float>(c), 0.5f, z - static_cast<float>(r)}, yaw});
    return cubes;
}

bh::Quaternion Turn(const CubeAt& c) {
    return bh::Quaternion::Euler(0, c.yaw, 0) * bh::Quaternion::Euler(0, 0, c.tilt);
}

class WallProbeTest : public TrackTest {
protected:
    void SetUp() override {
        TrackTest::SetUp();
        // The lane: side walls whose inner faces are at x = -9 and 9.
        Wall(-9.5f, kWallLayer);
        Wall(9.5f, kWallLayer);
        // A round post on the wall layer in the middle of the lane at z = 30.
        bh::GameObject* post = bh::GameObject::Create("Post");
        post->transform()->SetPosition({0, 0.5f, 30});
        post->AddComponent<bh::SphereCollider>()->radius = 1.0f;
        post->SetLayer(kWallLayer);
        // Something that is not a wall where the group runs, at z = -20.
        Cube("Decoy", {0, 0.5f, -20}, {6, 1, 2})->SetLayer(kOtherLayer);
        // A wall turned by 30 degrees at z = 60, centred at x = 6.
        bh::GameObject* turned = Cube("Turned", {6, 1, 60}, {1, 3, 6});
        turned->transform()->SetRotation(bh::Quaternion::Euler(0, 30, 0));
        turned->SetLayer(kWallLayer);
        // A wall of local size 1 under a parent scaled 2 across: inner face at x = -4.
        bh::GameObject* scaled = bh::GameObject::Create("Scaled");
        scaled->transform()->SetPosition({-5, 1, 90});
        scaled->transform()->SetLocalScale({2, 1, 1});
        bh::GameObject* inner = Cube("Inner", {-5, 1, 90}, {1, 3, 6}, scaled->transform());
        inner->SetLayer(kWallLayer);
        // Twenty thin posts in a row at z = 120, more than one answer holds.
        for (int i = 0; i < 20; ++i)
            Cube("Picket", {-9.5f + static_cast<float>(i), 1, 120}, {0.2f, 3, 0.2f})
                ->SetLayer(kWallLayer);
    }

    // The steering's test as it was: one overlap per cube, stopping at the first wall.
    static bool OnePerCube(const std::vector<CubeAt>& cubes) {
        std::array<bh::Collider*, 8> found{};
        for (const CubeAt& c : cubes)
            if (bh::Physics::OverlapBoxNonAlloc(c.centre, c.half, std::span<bh::Collider*>(found),
                                                Turn(c), kWalls) > 0)
                return true;
        return false;
    }

    bool Probe(const std::vector<CubeAt>& cubes) {
        probe.Clear();
        for (const CubeAt& c : cubes) probe.Add(c.centre, c.half, Turn(c));
        return probe.AnyTouches(kWalls);
    }

    WallProbe probe;
};

struct ProbeCase {
    const char* name;
    std::vector<CubeAt> cubes;
    bool touches;
};

class WallProbeCaseTest : public WallProbeTest, public ::testing::WithParamInterface<ProbeCase> {};

TEST_P(WallProbeCaseTest, SameAnswerAsOneOverlapPerCube) {
    const ProbeCase& c = GetParam();
    EXPECT_EQ(OnePerCube(c.cubes), c.touches) << "the case itself";
    EXPECT_EQ(Probe(c.cubes), c.touches);
}

std::vector<ProbeCase> ProbeCases() {
    using V = bh::Vector3;
    return {
        {"NoCubes", {}, false},
        {"GroupInTheMiddle", Group(7.5f, 0, 16, 50), false},
        {"RightCubeTouchesTheWallFace", Group(8.5f, 0, 16, 50), true},
        {"LeftCubeReachesIntoTheWall", Group(7.4f, 0, 17, 3), true},
        {"EdgeCubeJustShortOfTheWall", Group(8.45f, 0, 16, 50), false},
        {"OnlyTheLastCubeReachesTheWall",
         [] {
             auto g = Group(7.5f, 0, 16, 10);
             g.push_back({{8.6f, 0.5f, -12}});
             return g;
         }(),
         true},
        {"TurnedCubeReachesWithItsCorner", {{V{8.4f, 0.5f, 0}, 45}}, true},
        {"TurnedCubeWhoseBoundOnlyNearsTheWall", {{V{8.3f, 0.5f, 0}, 20}}, false},
        // Tipped over sideways by 45 degrees, its edge reaches 0.71 beside its centre.
        {"TippedCubeReachesWithItsEdge", {{V{8.35f, 0.5f, 0}, 0, {0.5f, 0.5f, 0.5f}, 45}}, true},
        {"CubeOverTheLaneTopClearsTheWall", {{V{8.7f, 3.2f, 0}}}, false},
        {"CubeOnTheOtherLayerOnly", Group(2.5f, -20, 6, 2), false},
        {"CubeAgainstTheRoundPost", {{V{1.4f, 0.5f, 30}}}, true},
        {"CubeBesideTheRoundPost", {{V{1.6f, 0.5f, 30}}}, false},
        {"CubeCornerByThePostDiagonal", {{V{1.25f, 0.5f, 31.25f}}}, false},
        {"CubeInsideTheTurnedWall", {{V{6.5f, 0.5f, 60.87f}}}, true},
        {"CubeBesideTheTurnedWall", {{V{5.2f, 0.5f, 61.62f}}}, false},
        {"CubeAgainstTheScaledWall", {{V{-3.55f, 0.5f, 90}}}, true},
        {"CubeClearOfTheScaledWall", {{V{-3.45f, 0.5f, 90}}}, false},
        {"RowAlongThePicketsTouchesOne", Group(8.0f, 120.4f, 17, 1), true},
        {"RowBehindThePicketsTouchesNone", Group(8.0f, 119.35f, 17, 1), false},
    };
}

INSTANTIATE_TEST_SUITE_P(Lane, WallProbeCaseTest, ::testing::ValuesIn(ProbeCases()),
                         [](const auto& info) { return info.param.name; });

TEST_F(WallProbeTest, GroupFarFromEveryWallIsOneQuery) {
    EXPECT_FALSE(Probe(Group(7.5f, 0, 16, 50)));
    EXPECT_EQ(probe.queries(), 1);
}

TEST_F(WallProbeTest, GroupAtOneWallAsksOnlyTheCubesThatReachIt) {
    // 16 columns x 50 rows, right column against the wall: only that column is near it.
    EXPECT_FALSE(Probe(Group(8.45f, 0, 16, 50)));
    EXPECT_LE(probe.queries(), 1 + 50);
}

// Random groups near every kind of wall in the lane: the answer never differs.
TEST_F(WallProbeTest, RandomGroupsNearTheWallsAgreeWithOneOverlapPerCube) {
    std::mt19937 rng(20270103);
    std::uniform_real_distribution<float> x(-10.5f, 10.5f), jitter(-1.5f, 1.5f), yaw(0.0f, 90.0f),
        tilt(-60.0f, 60.0f), half(0.2f, 0.8f), height(0.3f, 3.5f);
    std::uniform_int_distribution<int> size(1, 8), site(0, 5);
    const float sites[] = {0, -20, 30, 60, 90, 120};
    int touching = 0, clear = 0;
    for (int round = 0; round < 300; ++round) {
        const float z = sites[site(rng)];
        std::vector<CubeAt> cubes(static_cast<size_t>(size(rng)));
        for (CubeAt& c : cubes)
            c = {{x(rng), height(rng), z + jitter(rng)},
                 yaw(rng),
                 {half(rng), half(rng), half(rng)},
                 round % 2 ? tilt(rng) : 0.0f};
        const bool expected = OnePerCube(cubes);
        ASSERT_EQ(Probe(cubes), expected) << "round " << round;
        ++(expected ? touching : clear);
    }
    // Both answers must have come up, or the rounds showed nothing.
    EXPECT_GT(touching, 30);
    EXPECT_GT(clear, 30);
}

}  // namespace
}  // namespace track_test
