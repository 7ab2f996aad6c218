// The colour arithmetic behind the content check's contrast rule: WCAG ratios of known pairs,
// the light that lifts a colour, and which pairs of a palette fall short.
#include "game/content/PaletteContrast.h"

#include <gtest/gtest.h>

namespace {

using palette::Role;

struct KnownRatio {
    const char* name;
    bh::Color a, b;
    float ratio;
};

// Reference values computed with the WCAG 2 formula.
const KnownRatio kRatios[] = {
    {"BlackOnWhite", {0, 0, 0}, {1, 1, 1}, 21.0f},
    {"SameColour", {0.3f, 0.6f, 0.2f}, {0.3f, 0.6f, 0.2f}, 1.0f},
    {"PureRedOnWhite", {1, 0, 0}, {1, 1, 1}, 3.998f},
    {"PureGreenOnBlack", {0, 1, 0}, {0, 0, 0}, 15.3f},
    {"PureBlueOnWhite", {0, 0, 1}, {1, 1, 1}, 8.59f},
    {"MidGreyOnWhite", {0.5f, 0.5f, 0.5f}, {1, 1, 1}, 3.98f},
    // Below the linear knee of the sRGB curve.
    {"NearBlackOnBlack", {0.02f, 0.02f, 0.02f}, {0, 0, 0}, 1.031f},
};

class KnownContrast : public ::testing::TestWithParam<KnownRatio> {};

TEST_P(KnownContrast, MatchesTheReferenceEitherWayRound) {
    const KnownRatio& k = GetParam();
    EXPECT_NEAR(palette::ContrastRatio(k.a, k.b), k.ratio, 0.01f);
    EXPECT_NEAR(palette::ContrastRatio(k.b, k.a), k.ratio, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Pairs, KnownContrast, ::testing::ValuesIn(kRatios),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PaletteLight, BrightensEachChannelAndStopsAtOne) {
    const palette::Lighting light{0.5f, 0.5f};  // exactly the colour itself
    EXPECT_EQ(palette::Lit({0.2f, 0.4f, 0.6f}, light), (bh::Color{0.2f, 0.4f, 0.6f}));
    const bh::Color lifted = palette::Lit({0.5f, 0.9f, 0.1f, 0.7f}, {0.5f, 1.0f});
    EXPECT_FLOAT_EQ(lifted.r, 0.75f);
    EXPECT_FLOAT_EQ(lifted.g, 1.0f);
    EXPECT_FLOAT_EQ(lifted.b, 0.15f);
    EXPECT_FLOAT_EQ(lifted.a, 0.7f);
}

TEST(PaletteShortfalls, NamesOnlyThePairsBelowTheirMinimum) {
    const palette::Lighting flat{0.5f, 0.5f};
    const bh::Color white{1, 1, 1}, nearWhite{0.92f, 0.92f, 0.92f}, black{0, 0, 0};
    const bh::Color midGrey{0.5f, 0.5f, 0.5f};
    const std::vector<palette::Swatch> swatches = {
        {Role::LooseCube, white},
        {Role::LooseCube, nearWhite},  // same role: never compared with the other cube
        {Role::Group, nearWhite},      // 1.2:1 with white, 1.0 with the near white cube
        {Role::Bomb, black},
        {Role::Floor, midGrey},  // 3.98:1 with white, 4.3 with black, 3.5 with near white
    };
    const auto found = palette::Shortfalls(swatches, flat);
    ASSERT_EQ(found.size(), 2u);
    for (const palette::Shortfall& s : found) {
        EXPECT_EQ(s.a.role, Role::LooseCube);
        EXPECT_EQ(s.b.role, Role::Group);
        EXPECT_FLOAT_EQ(s.minimum, palette::kObjectPairMinimum);
        EXPECT_LT(s.ratio, palette::kObjectPairMinimum);
    }
    EXPECT_NEAR(found[0].ratio, palette::ContrastRatio(white, nearWhite), 1e-4f);
}

TEST(PaletteShortfalls, TheFloorNeedsMoreThanAPairOfObjects) {
    // 1.6:1 apart: enough between two objects, not between an object and the floor.
    const bh::Color a{0.6f, 0.6f, 0.6f}, b{0.45f, 0.45f, 0.45f};
    const palette::Lighting flat{0.5f, 0.5f};
    const float ratio = palette::ContrastRatio(a, b);
    ASSERT_GT(ratio, palette::kObjectPairMinimum);
    ASSERT_LT(ratio, palette::kFloorPairMinimum);
    EXPECT_TRUE(palette::Shortfalls({{Role::Group, a}, {Role::Bomb, b}}, flat).empty());
    const auto onFloor = palette::Shortfalls({{Role::Group, a}, {Role::Floor, b}}, flat);
    ASSERT_EQ(onFloor.size(), 1u);
    EXPECT_FLOAT_EQ(onFloor[0].minimum, palette::kFloorPairMinimum);
}

TEST(PaletteNames, EveryRoleHasAName) {
    for (Role r : {Role::LooseCube, Role::Group, Role::Bomb, Role::Gimmick, Role::Floor})
        EXPECT_NE(palette::RoleName(r), "?");
}

}  // namespace
