// The finish hole: slide, turn at the floor's ends, side pieces closing the floor, and the
// hole-in effect that does not restart while it plays.
#include <gtest/gtest.h>

#include "TrackFixture.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/scene/Transform.h"
#include "game/play/GameManager.h"
#include "game/track/ResultPanelController.h"

namespace track_test {
namespace {

class FinishHoleTest : public TrackTest {
protected:
    void Build(float holeScaleX, float holeX, bool pingPong, float speed = 2.0f) {
        holeRoot = bh::GameObject::Create("Hole");
        center = bh::GameObject::Create("Center", holeRoot->transform());
        left = bh::GameObject::Create("Left", holeRoot->transform());
        right = bh::GameObject::Create("Right", holeRoot->transform());
        center->transform()->SetLocalScale({holeScaleX, 1, 2});
        center->transform()->SetLocalPosition({holeX, 0, 5});
        left->transform()->SetLocalPosition({-6, 0.25f, 5});
        left->transform()->SetLocalScale({1, 0.5f, 1});
        right->transform()->SetLocalPosition({6, 0.75f, 5});
        right->transform()->SetLocalScale({1, 3, 1});
        fx = bh::GameObject::Create("Fx", holeRoot->transform());
        fx->SetActive(false);
        hole = holeRoot->AddComponent<ResultPanelController>();
        hole->centerHoletrans = center;
        hole->leftHoletrans = left;
        hole->rightHoletrans = right;
        hole->fx_HoleInObject = fx;
        hole->isPingPong = pingPong;
        hole->moveSpeed = speed;
    }
    float CenterX() const { return center->transform()->localPosition().x; }

    bh::GameObject* holeRoot = nullptr;
    bh::GameObject* center = nullptr;
    bh::GameObject* left = nullptr;
    bh::GameObject* right = nullptr;
    bh::GameObject* fx = nullptr;
    ResultPanelController* hole = nullptr;
};

TEST_F(FinishHoleTest, StillHoleClosesTheFloorUpToItsEdges) {
    Build(1, 0, false);
    Step(3, 0.05f);
    EXPECT_FLOAT_EQ(CenterX(), 0);
    EXPECT_FLOAT_EQ(left->transform()->localPosition().x, -6);
    EXPECT_FLOAT_EQ(right->transform()->localPosition().x, 6);
    EXPECT_FLOAT_EQ(left->transform()->localScale().x, 1);
    EXPECT_FLOAT_EQ(right->transform()->localScale().x, 1);
    // y and z of the pieces' positions stay; the right piece takes the left piece's height
    // and both take the hole's depth.
    EXPECT_FLOAT_EQ(left->transform()->localPosition().y, 0.25f);
    EXPECT_FLOAT_EQ(right->transform()->localPosition().y, 0.75f);
    EXPECT_FLOAT_EQ(right->transform()->localScale().y, 0.5f);
    EXPECT_FLOAT_EQ(left->transform()->localScale().z, 2);
    EXPECT_FLOAT_EQ(right->transform()->localScale().z, 2);
}

TEST_F(FinishHoleTest, OffCentreHoleRefitsBothSides) {
    Build(1, 2, false);
    Step(1, 0.02f);
    // Gaps -9..-1 and 5..9.
    EXPECT_FLOAT_EQ(left->transform()->localPosition().x, -5);
    EXPECT_FLOAT_EQ(left->transform()->localScale().x, 8.0f / 6.0f);
    EXPECT_FLOAT_EQ(right->transform()->localPosition().x, 7);
    EXPECT_FLOAT_EQ(right->transform()->localScale().x, 4.0f / 6.0f);
}

TEST_F(FinishHoleTest, SlideMovesBySquareOfFrameTimesSpeed) {
    Build(1, 0, true, 2.0f);
    Step(1, 0.1f);  // f = 0.2: moves 0.2 * 0.2
    EXPECT_NEAR(CenterX(), 0.04f, 1e-5f);
    Step(1, 0.1f);
    EXPECT_NEAR(CenterX(), 0.08f, 1e-5f);
}

struct TurnCase {
    const char* name;
    float scaleX;
    float turnX;  // S - a/2
};

class FinishHoleTurnTest : public FinishHoleTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(FinishHoleTurnTest, TurnsExactlyWhereItsEdgeMeetsTheFloorEnd) {
    const TurnCase& c = GetParam();
    Build(c.scaleX, c.turnX - 0.05f, true, 3.0f);
    Step(1, 0.1f);  // moves 0.09 towards +X: past the end, so clamped and turned
    EXPECT_FLOAT_EQ(CenterX(), c.turnX);
    EXPECT_TRUE(hole->isleftright);
    Step(1, 0.1f);
    EXPECT_NEAR(CenterX(), c.turnX - 0.09f, 1e-5f);
    // Run to the other end and check the mirror turn.
    center->transform()->SetLocalPosition({-c.turnX + 0.05f, 0, 5});
    Step(1, 0.1f);
    EXPECT_FLOAT_EQ(CenterX(), -c.turnX);
    EXPECT_FALSE(hole->isleftright);
    // The side piece on the hole's side closes to nothing.
    EXPECT_NEAR(left->transform()->localScale().x, 0, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Widths, FinishHoleTurnTest,
                         ::testing::Values(TurnCase{"Width6", 1, 6}, TurnCase{"Width12", 2, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FinishHoleTest, AutoResizeOffLeavesEverythingAlone) {
    Build(1, 2, true);
    hole->IsAutoReSize = false;
    Step(5, 0.1f);
    EXPECT_FLOAT_EQ(CenterX(), 2);
    EXPECT_FLOAT_EQ(left->transform()->localPosition().x, -6);
    EXPECT_FLOAT_EQ(left->transform()->localScale().x, 1);
    EXPECT_FLOAT_EQ(right->transform()->localScale().y, 3);
}

TEST_F(FinishHoleTest, ThreeBallsInTwoSecondsPlayTheEffectOnce) {
    Build(1, 0, false);
    Step(1);
    hole->HoleInEffectPlay();
    EXPECT_TRUE(fx->activeSelf());
    EXPECT_EQ(hole->runningCoroutineCount(), 1);
    Step(30, 1.0f / 60);  // 0.5 s
    hole->HoleInEffectPlay();
    Step(60, 1.0f / 60);  // 1.5 s
    hole->HoleInEffectPlay();
    EXPECT_EQ(hole->runningCoroutineCount(), 1);
    EXPECT_TRUE(fx->activeSelf());
    Step(31, 1.0f / 60);  // past 2 s since the first ball
    EXPECT_FALSE(fx->activeSelf());
    EXPECT_EQ(hole->runningCoroutineCount(), 0);
    // A ball after the effect ended plays it again.
    hole->HoleInEffectPlay();
    EXPECT_TRUE(fx->activeSelf());
}

struct HoleMaterialCase {
    const char* name;
    int skin;
    bool skinHasMaterial;
    bool takesSkinMaterial;
};
void PrintTo(const HoleMaterialCase& c, std::ostream* os) {
    *os << c.name;
}

class HoleEffectMaterialTest : public FinishHoleTest,
                               public ::testing::WithParamInterface<HoleMaterialCase> {};

// The burst takes the selected skin's material, but keeps its own for the plain look and for
// a skin the theme catalogue has no material for.
TEST_P(HoleEffectMaterialTest, BurstMaterialFollowsTheSkin) {
    const HoleMaterialCase c = GetParam();
    GameManager* gm = Manager();
    bh::Material own;
    bh::Material skin;
    gm->IsSkinSystem = true;
    gm->BallSkinIndex = c.skin;
    gm->GoalParticleSkinMaterial = c.skinHasMaterial ? &skin : nullptr;
    Build(1, 0, false);
    auto* burst = fx->AddComponent<bh::ParticleSystemRenderer>();
    burst->sharedMaterial = &own;
    burst->trailMaterial = &own;
    Step(1);
    hole->HoleInEffectPlay();
    bh::Material* expected = c.takesSkinMaterial ? &skin : &own;
    EXPECT_EQ(burst->sharedMaterial, expected);
    EXPECT_EQ(burst->trailMaterial, expected);
}

INSTANTIATE_TEST_SUITE_P(Skins, HoleEffectMaterialTest,
                         ::testing::Values(HoleMaterialCase{"Plain", 1, true, false},
                                           HoleMaterialCase{"Skin", 3, true, true},
                                           HoleMaterialCase{"SkinWithoutMaterial", 3, false,
                                                            false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace track_test
