// Pushing a loose cube flush against the face of the group cube it touched.
#include <gtest/gtest.h>

#include "TrackFixture.h"
#include "engine/scene/Transform.h"
#include "game/track/Block.h"

namespace track_test {
namespace {

struct SnapCase {
    const char* name;
    bh::Vector3 loose;   // loose cube's position before the snap
    bh::Vector3 normal;  // as the group cube receives it (from the loose cube towards it)
    bh::Vector3 expected;
};

class SnapTest : public TrackTest, public ::testing::WithParamInterface<SnapCase> {};

// Group cube at (0, 0.5, 10), half-size 0.5; loose cube half-size 0.5.
TEST_P(SnapTest, OneAxisIsAdjustedXBeforeZ) {
    const SnapCase& c = GetParam();
    bh::GameObject* loose = bh::GameObject::Create("Loose");
    loose->transform()->SetPosition(c.loose);
    Block::Snap(*loose->transform(), {0.5f, 0.5f, 0.5f}, {0, 0.5f, 10}, {0.5f, 0.5f, 0.5f},
                c.normal);
    const bh::Vector3 p = loose->transform()->position();
    EXPECT_NEAR(p.x, c.expected.x, 1e-5f);
    EXPECT_NEAR(p.y, c.expected.y, 1e-5f);
    EXPECT_NEAR(p.z, c.expected.z, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Faces, SnapTest,
    ::testing::Values(
        // 0.3 overlap on the left face: pushed 0.3 out to the left.
        SnapCase{"LeftOverlapPushedOut", {-0.7f, 0.5f, 10}, {1, 0, 0}, {-1, 0.5f, 10}},
        SnapCase{"RightOverlapPushedOut", {0.8f, 0.5f, 10.2f}, {-1, 0, 0}, {1, 0.5f, 10.2f}},
        // Hit from straight ahead: flush in front.
        SnapCase{"AheadPlacedFlushInFront", {0, 0.5f, 10.6f}, {0, 0, -1}, {0, 0.5f, 11}},
        SnapCase{"BehindPlacedFlushBehind", {0.1f, 0.5f, 9.5f}, {0, 0, 1}, {0.1f, 0.5f, 9}},
        // Already clear of the face: stays.
        SnapCase{"ClearOnTheLeftStays", {-1.4f, 0.5f, 10}, {1, 0, 0}, {-1.4f, 0.5f, 10}},
        SnapCase{"ClearAheadStays", {0, 0.5f, 11.5f}, {0, 0, -1}, {0, 0.5f, 11.5f}},
        // x wins over z when both are strong.
        SnapCase{"DiagonalTakesX", {-0.5f, 0.5f, 9.5f}, {0.7f, 0, 0.7f}, {-1, 0.5f, 9.5f}},
        // Weak on both axes (vertical contact): nothing moves, y never changes.
        SnapCase{"VerticalLeavesIt", {0.2f, 1.2f, 10.1f}, {0.05f, -1, 0.05f}, {0.2f, 1.2f, 10.1f}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace track_test
