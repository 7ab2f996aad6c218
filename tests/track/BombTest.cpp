// Bombs: knocking a cube off, being smashed by a boosted group, their paths, and falling
// once the floor is gone. Also the boost item and the speed pad.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TrackFixture.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/scene/Transform.h"
#include "game/play/EffectPoolController.h"
#include "game/play/GameManager.h"
#include "game/track/BombBlock.h"
#include "game/track/BoostItem.h"
#include "game/track/SpeedUp.h"

namespace track_test {
namespace {

using BombTest = GroupOnFloorTest;

TEST_F(BombTest, HitWithoutBoostKnocksOutTheTouchedCubeOnly) {
    bh::GameObject* a = GroupCube(0);
    bh::GameObject* b = GroupCube(3);
    bh::Ref<bh::GameObject> hit = a;
    BombBlock* bomb = Bomb({0, 0.5f, 0.95f});  // overlaps a's front face
    bh::Ref<BombBlock> bombRef = bomb;
    Steps(2);
    EXPECT_EQ(hit.get(), nullptr);
    ASSERT_EQ(gm->m_AddBlockList.size(), 1u);
    EXPECT_EQ(gm->m_AddBlockList[0], b);
    EXPECT_EQ(gm->BlockCount(), 1);
    EXPECT_NE(bombRef.get(), nullptr) << "a bomb without isDestroy stays";
}

TEST_F(BombTest, IsDestroyTakesTheBombWithTheCube) {
    GroupCube(0);
    GroupCube(3);
    BombBlock* bomb = Bomb({0, 0.5f, 0.95f});
    bomb->isDestroy = true;
    bh::Ref<BombBlock> bombRef = bomb;
    Steps(2);
    EXPECT_EQ(bombRef.get(), nullptr);
    EXPECT_EQ(gm->BlockCount(), 1);
}

struct ClashColourCase {
    const char* name;
    int skin;
    bool skinnedColour;  // the skin's particle colour rather than the theme's cube colour
};

class ClashColourTest : public BombTest, public ::testing::WithParamInterface<ClashColourCase> {};

TEST_P(ClashColourTest, ClashParticleComesFromThePoolAtTheContactInTheGroupsColour) {
    const ClashColourCase& c = GetParam();
    gm->IsSkinSystem = true;
    gm->BallSkinIndex = c.skin;
    gm->particleSkinColor = bh::Color{0.9f, 0.8f, 0.1f, 1};
    bh::GameObject* fx = bh::GameObject::CreateTemplate("Clash");
    fx->AddComponent<bh::ParticleSystemRenderer>();
    gm->FXblockClash = fx;
    auto* pool = bh::GameObject::Create("Pool")->AddComponent<EffectPoolController>();
    Materials theme;
    theme.playerColor = bh::Color{0.2f, 0.4f, 0.6f, 1};
    gm->SetCurrentMaterialData(theme);
    Step(1);  // the pool fills before its first frame
    ASSERT_EQ(pool->BlockClashQueue.size(), 50u);
    GroupCube(0);
    GroupCube(3);
    Bomb({0, 0.5f, 0.95f});
    Steps(2);
    ASSERT_EQ(pool->BlockClashQueue.size(), 49u);
    // The particle taken out is the active one.
    bh::ParticleSystemRenderer* shown = nullptr;
    for (bh::Transform* t : pool->transform()->children()) {
        if (t->gameObject()->activeSelf())
            shown = t->gameObject()->GetComponent<bh::ParticleSystemRenderer>();
    }
    ASSERT_NE(shown, nullptr);
    EXPECT_NEAR(shown->transform()->position().z, 0.45f, 0.06f);
    EXPECT_EQ(shown->material()->color,
              c.skinnedColour ? gm->particleSkinColor : theme.playerColor);
}

INSTANTIATE_TEST_SUITE_P(Skins, ClashColourTest,
                         ::testing::Values(ClashColourCase{"PlainCubes", 1, false},
                                           ClashColourCase{"BallSkin", 3, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BombTest, BoostedGroupSmashesTheBombAndKeepsItsCubes) {
    bh::GameObject* smash = bh::GameObject::CreateTemplate("Smash");
    smash->tag = "SmashFx";
    gm->Fx_BlockGimickClash = smash;
    gm->SetIsBoost(true);
    GroupCube(0);
    BombBlock* bomb = Bomb({0, 0.5f, 0.95f});
    bh::Ref<BombBlock> bombRef = bomb;
    Steps(2);
    EXPECT_EQ(bombRef.get(), nullptr);
    EXPECT_EQ(gm->BlockCount(), 1);
    EXPECT_EQ(bh::GameObject::FindGameObjectsWithTag("SmashFx").size(), 1u);
}

// What the play check reports of a run: every cube a hazard takes is lost, and a hazard is
// one bomb hit however many cubes it takes; a boosted group loses nothing.
struct HitTallyCase {
    const char* name;
    std::vector<bh::Vector3> bombs;
    bool boost;
    int cubesLost;
    int bombHits;
};

class HitTallyTest : public BombTest, public ::testing::WithParamInterface<HitTallyCase> {};

TEST_P(HitTallyTest, CountsCubesLostAndTheBombsThatTookThem) {
    const HitTallyCase& c = GetParam();
    gm->SetIsBoost(c.boost);
    // Cubes side by side at x = 0, 1 and one apart at x = 4.
    GroupCube(0);
    GroupCube(1);
    GroupCube(4);
    for (const bh::Vector3& at : c.bombs) Bomb(at);
    Steps(3);
    EXPECT_EQ(gm->cubesLost(), c.cubesLost);
    EXPECT_EQ(gm->bombHits(), c.bombHits);
    EXPECT_EQ(gm->BlockCount(), 3 - c.cubesLost);
}

INSTANTIATE_TEST_SUITE_P(
    Hits, HitTallyTest,
    ::testing::Values(HitTallyCase{"NoBomb", {}, false, 0, 0},
                      // Off to the left: clear of the neighbour at x = 1.
                      HitTallyCase{"OneCube", {{-0.3f, 0.5f, 0.95f}}, false, 1, 1},
                      // Across the front faces of the two neighbours.
                      HitTallyCase{"OneBombTwoCubes", {{0.5f, 0.5f, 0.95f}}, false, 2, 1},
                      HitTallyCase{
                          "TwoBombs", {{-0.3f, 0.5f, 0.95f}, {4, 0.5f, 0.95f}}, false, 2, 2},
                      HitTallyCase{"Boosted", {{-0.3f, 0.5f, 0.95f}}, true, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BombTest, LastCubeLostFailsTheStage) {
    gm->_state = GameState::Playing;
    GroupCube(0);
    Bomb({0, 0.5f, 0.95f});
    Steps(2);
    EXPECT_EQ(gm->BlockCount(), 0);
    EXPECT_EQ(gm->_state, GameState::End);
}

TEST_F(BombTest, LineBombShuttlesAboutOnceASecond) {
    BombBlock* bomb = Bomb({0, 0.5f, 20});
    bomb->isMoveBlock = true;
    bomb->movetype = BombBlock::MoveType::Line;
    bomb->WayPoint_Start = {-5, 0.5f, 20};
    bomb->WayPoint_End = {5, 0.5f, 20};
    bomb->isMoveDirection = true;
    bomb->rigid->isKinematic = true;
    int flips = 0;
    bool dir = bomb->isMoveDirection;
    float maxX = -100, minX = 100;
    for (int i = 0; i < 180; ++i) {  // three seconds at 60 frames per second
        Step(1, 1.0f / 60);
        if (bomb->isMoveDirection != dir) ++flips;
        dir = bomb->isMoveDirection;
        maxX = std::max(maxX, bomb->transform()->position().x);
        minX = std::min(minX, bomb->transform()->position().x);
    }
    EXPECT_GE(flips, 2);
    EXPECT_LE(flips, 4);
    EXPECT_NEAR(maxX, 5, 0.2f);
    EXPECT_NEAR(minX, -5, 0.2f);
}

// A line bomb turns only once it stands at the end it was heading for. Frames of 1/60 s
// against 0.02 s physics steps leave some frames without a step, where a turn decided on
// the position it was only heading for would cut the path short.
TEST_F(BombTest, LineBombTurnsAtItsEndsAtEverySpeed) {
    for (const float speed : {6.0f, 7.5f, 10.0f, 13.0f}) {
        SCOPED_TRACE(speed);
        BombBlock* bomb = Bomb({-4.97f, 0.5f, 20});
        bomb->isMoveBlock = true;
        bomb->movetype = BombBlock::MoveType::Line;
        bomb->fMoveSpeed = speed;
        bomb->WayPoint_Start = {-5, 0.5f, 20};
        bomb->WayPoint_End = {5, 0.5f, 20};
        bomb->isMoveDirection = true;
        bomb->rigid->isKinematic = true;
        int flips = 0;
        for (int i = 0; i < 240; ++i) {
            const bool heading = bomb->isMoveDirection;
            Step(1, 1.0f / 60);
            if (bomb->isMoveDirection == heading) continue;
            ++flips;
            const bh::Vector3 end = heading ? bomb->WayPoint_End : bomb->WayPoint_Start;
            EXPECT_LT(bh::Vector3::Distance(bomb->rigid->position(), end), 0.1f)
                << "turned at x " << bomb->rigid->position().x << " in frame " << i;
        }
        EXPECT_GE(flips, 2);
        bh::Object::Destroy(bomb->gameObject());
        Step(1);
    }
}

TEST_F(BombTest, RotationBombCirclesItsStartAtRadiusTwo) {
    BombBlock* bomb = Bomb({3, 0.5f, 20});
    bomb->isMoveBlock = true;
    bomb->movetype = BombBlock::MoveType::Rotation;
    bomb->rigid->isKinematic = true;
    for (int i = 0; i < 30; ++i) {
        Step(1, 1.0f / 60);
        const bh::Vector3 off = bomb->transform()->position() - bh::Vector3{3, 0.5f, 20};
        ASSERT_NEAR(off.magnitude(), 2, 1e-3f) << "frame " << i;
        ASSERT_NEAR(off.y, 0, 1e-5f);
    }
    EXPECT_NEAR(bomb->fMoveTime, 5, 1e-3f);  // 10 radians per second for half a second
    EXPECT_FALSE(bomb->rigid->useGravity);
}

TEST_F(BombTest, FloorGoneReleasesConstraintsInTheSameFrame) {
    BombBlock* bomb = Bomb({0, 0.5f, 0});
    Step(1);
    EXPECT_EQ(bomb->rigid->constraints, bh::RigidbodyConstraints::FreezeAll);
    // Far beyond the floor's end: nothing within three units below.
    bomb->transform()->SetPosition({0, 0.5f, 500});
    Step(1);
    EXPECT_EQ(bomb->rigid->constraints, bh::RigidbodyConstraints::None);
}

TEST_F(BombTest, MovingBombStopsItsPathAndFallsAfterItsFirstHit) {
    GroupCube(0);
    GroupCube(3);
    BombBlock* bomb = Bomb({0, 0.5f, 0.95f});
    bomb->isMoveBlock = true;
    bomb->movetype = BombBlock::MoveType::Rotation;
    bomb->moveradius = 0;
    Steps(2);
    EXPECT_FALSE(bomb->isMoveBlock);
    EXPECT_TRUE(bomb->rigid->useGravity);
}

class PickupTest : public BombTest {
protected:
    // A trigger pad at z that the group's cube crosses when the root moves forward.
    bh::GameObject* Pad(float z) {
        bh::GameObject* go = bh::GameObject::Create("Pad");
        go->transform()->SetPosition({0, 0.5f, z});
        auto* c = go->AddComponent<bh::BoxCollider>();
        c->isTrigger = true;
        c->size = {6, 1, 1};
        return go;
    }
    void Drive(float distance, int steps) {
        for (int i = 0; i < steps; ++i) {
            root->transform()->SetPosition(root->transform()->position() +
                                           bh::Vector3{0, 0, distance / steps});
            Steps(1);
        }
    }
};

TEST_F(PickupTest, SpeedPadDoublesOncePerPad) {
    gm->mapSpeed = 5;
    GroupCube(0);
    GroupCube(1);
    GroupCube(0, -1);  // a cube behind reaches the pad later
    Pad(5)->AddComponent<SpeedUp>();
    Drive(8, 40);
    EXPECT_FLOAT_EQ(gm->mapSpeed, 10);
    Pad(12)->AddComponent<SpeedUp>();
    Drive(8, 40);
    EXPECT_FLOAT_EQ(gm->mapSpeed, 20);
}

TEST_F(PickupTest, SpeedPadIgnoresOtherTags) {
    gm->mapSpeed = 5;
    bh::GameObject* loose = Cube("Loose", {0, 0.5f, 0});
    loose->tag = "Block";
    Body(loose, true);
    Pad(0.5f)->AddComponent<SpeedUp>();
    Steps(2);
    EXPECT_FLOAT_EQ(gm->mapSpeed, 5);
}

TEST_F(PickupTest, BoostItemStartsABoostAndDisappears) {
    gm->_state = GameState::Playing;
    GroupCube(0);
    bh::GameObject* pad = Pad(3);
    auto* item = pad->AddComponent<BoostItem>();
    item->fspeed = 7;
    item->ftime = 1.5f;
    bh::Ref<bh::GameObject> ref = pad;
    Drive(4, 20);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_TRUE(gm->IsBoost());
    EXPECT_FLOAT_EQ(gm->fBoostSpeed, 7);
    EXPECT_FLOAT_EQ(gm->fBoostTime, 1.5f);
}

TEST_F(PickupTest, BoostItemIgnoresLooseCubes) {
    bh::GameObject* loose = Cube("Loose", {0, 0.5f, 0});
    loose->tag = "Block";
    Body(loose, true);
    bh::GameObject* pad = Pad(0.5f);
    pad->AddComponent<BoostItem>()->fspeed = 7;
    bh::Ref<bh::GameObject> ref = pad;
    Steps(2);
    EXPECT_NE(ref.get(), nullptr);
    EXPECT_FALSE(gm->IsBoost());
}

}  // namespace
}  // namespace track_test
