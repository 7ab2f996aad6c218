// Spinners, and (with a stage controller) bombs, colour gimmicks, boost items and speed pads.
#include <gtest/gtest.h>

#include <cmath>

#include "TrackFixture.h"
#include "engine/render/Material.h"
#include "engine/scene/Transform.h"
#include "game/track/BallGimmick.h"
#include "game/track/BlockRotate.h"

namespace track_test {
namespace {

struct SpinCase {
    const char* name;
    int direction;
    bh::Vector3 axis;  // the axis the object turns about; none when zero
};

class BlockRotateTest : public TrackTest, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(BlockRotateTest, SpinsAtSpeedAboutItsAxis) {
    const SpinCase& c = GetParam();
    bh::GameObject* go = bh::GameObject::Create("Spinner");
    go->transform()->SetEulerAngles({0, 0, 0});
    auto* spin = go->AddComponent<BlockRotate>();
    spin->Speed = 90;
    spin->rotateDirection = c.direction;
    Step(30, 1.0f / 60);  // half a second: 45 degrees
    EXPECT_NEAR(spin->x, 45, 1e-3f);
    const bh::Quaternion q = go->transform()->rotation();
    if (c.axis == bh::Vector3{}) {
        EXPECT_NEAR(q.w, 1, 1e-6f) << "unknown axis must not touch the rotation";
        return;
    }
    // The axis itself does not move; a perpendicular vector turns by 45 degrees.
    const bh::Vector3 rotatedAxis = q * c.axis;
    EXPECT_NEAR(bh::Vector3::Distance(rotatedAxis, c.axis), 0, 1e-4f);
    const bh::Vector3 probe = c.axis.y != 0 ? bh::Vector3{1, 0, 0} : bh::Vector3{0, 1, 0};
    const float cosAngle = bh::Vector3::Dot(q * probe, probe);
    EXPECT_NEAR(cosAngle, std::cos(3.14159265f / 4), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Axes, BlockRotateTest,
                         ::testing::Values(SpinCase{"AboutY", 0, {0, 1, 0}},
                                           SpinCase{"AboutZ", 1, {0, 0, 1}},
                                           SpinCase{"AboutX", 2, {1, 0, 0}},
                                           SpinCase{"UnknownAxisLeftAlone", 7, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct GimmickCase {
    const char* name;
    BallGimmick::BallType type;
    const char* cubeTag;
    bool destroyed;
};

class BallGimmickTest : public TrackTest, public ::testing::WithParamInterface<GimmickCase> {};

TEST_P(BallGimmickTest, OnlyTheColourVariantDestroysOnlyLooseCubes) {
    const GimmickCase& c = GetParam();
    bh::GameObject* gimmick = Cube("Gimmick", {0, 0.5f, 0});
    auto* g = gimmick->AddComponent<BallGimmick>();
    g->balltype = c.type;
    // A cube dropped onto the gimmick from just above.
    bh::GameObject* cube = Cube("Cube", {0, 1.52f, 0});
    cube->tag = c.cubeTag;
    Body(cube, false, true);
    bh::Ref<bh::GameObject> ref = cube;
    Steps(10);
    EXPECT_EQ(ref.get() == nullptr, c.destroyed);
    auto* r = gimmick->GetComponent<bh::MeshRenderer>();
    const bh::Color red{1, 0, 0, 1};
    const bool isRed = r->sharedMaterial && r->sharedMaterial->color == red;
    EXPECT_EQ(isRed, c.type == BallGimmick::BallType::Color);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BallGimmickTest,
    ::testing::Values(GimmickCase{"ColourLooseCube", BallGimmick::BallType::Color, "Block", true},
                      GimmickCase{"ColourGroupCube", BallGimmick::BallType::Color, "Player", false},
                      GimmickCase{"NormalLooseCube", BallGimmick::BallType::Normal, "Block",
                                  false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace track_test
