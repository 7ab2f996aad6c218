// Loose cubes joining the group: one cube, a cluster at once, gem cubes, and the cases that
// change nothing.
#include <gtest/gtest.h>

#include "TrackFixture.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Transform.h"
#include "game/play/GameManager.h"
#include "game/track/Block.h"
#include "game/track/Player.h"

namespace track_test {
namespace {

class AttachTest : public TrackTest {
protected:
    void SetUp() override {
        TrackTest::SetUp();
        gm = Manager();
        root = bh::GameObject::Create("Group");
        gm->playerObject = root;
        playerMat.color = bh::Color{0, 1, 0, 1};
        gemMat.color = bh::Color{1, 0, 1, 1};
        gm->playerMat = &playerMat;
        group = Cube("Start", {0, 0.5f, 0}, {1, 1, 1}, root->transform());
        group->tag = "Player";
        bh::Rigidbody* body = Body(group, true);
        player = group->AddComponent<Player>();
        gm->AddBlockObject(group, body);
        baseVibrations = Vibrations();
    }
    // A loose cube held still by its constraints.
    Block* Loose(const bh::Vector3& at, bh::Transform* parent = nullptr,
                 Block::BlockType type = Block::BlockType::normal) {
        bh::GameObject* go = Cube("Loose", at, {1, 1, 1}, parent);
        go->tag = "Block";
        Body(go, false, true)->constraints = bh::RigidbodyConstraints::FreezeAll;
        go->GetComponent<bh::MeshRenderer>()->SetMaterial(type == Block::BlockType::gem ? &gemMat
                                                                                        : nullptr);
        auto* b = go->AddComponent<Block>();
        b->blocktype = type;
        return b;
    }
    void ExpectJoined(Block* b) {
        bh::GameObject* go = b->gameObject();
        EXPECT_EQ(go->tag, "Player");
        EXPECT_EQ(go->transform()->parent(), root->transform());
        EXPECT_TRUE(b->_rigidbody->isKinematic);
        EXPECT_FALSE(b->_rigidbody->useGravity);
        EXPECT_EQ(b->_rigidbody->constraints, bh::RigidbodyConstraints::None);
        EXPECT_EQ(b->_rigidbody->collisionDetectionMode,
                  bh::CollisionDetectionMode::ContinuousSpeculative);
    }
    int Vibrations() const { return vibrationCount(); }

    GameManager* gm = nullptr;
    bh::GameObject* root = nullptr;
    bh::GameObject* group = nullptr;
    Player* player = nullptr;
    bh::Material playerMat, gemMat;
    int baseVibrations = 0;
};

TEST_F(AttachTest, OverlappingLeftFaceIsPushedOutAndJoins) {
    Block* b = Loose({-0.7f, 0.5f, 0});
    Steps(1);
    ExpectJoined(b);
    EXPECT_NEAR(b->transform()->position().x, -1, 1e-4f);
    EXPECT_NEAR(b->transform()->position().z, 0, 1e-4f);
    ASSERT_EQ(gm->m_AddBlockList.size(), 2u);
    EXPECT_EQ(gm->m_AddBlockList[1], b->gameObject());
    EXPECT_EQ(gm->m_AddBlockRigidbodyList[1], b->_rigidbody.get());
    EXPECT_EQ(gm->BlockCount(), 2);
    EXPECT_EQ(b->meshrenderer->sharedMaterial, &playerMat);
    EXPECT_EQ(Vibrations() - baseVibrations, 1);
}

// Joins come in bursts; the phone ticks at most once per 70 ms and drops what comes between.
TEST_F(AttachTest, TwoJoinsInOneFrameTickOnceAndAThirdATenthOfASecondLaterAgain) {
    Block* left = Loose({-0.7f, 0.5f, 0});
    Block* right = Loose({0.7f, 0.5f, 0});
    Steps(1);
    ExpectJoined(left);
    ExpectJoined(right);
    EXPECT_EQ(Vibrations() - baseVibrations, 1);
    Steps(5);  // 0.1 s
    Block* ahead = Loose({0, 0.5f, 0.7f});
    Steps(1);
    ExpectJoined(ahead);
    EXPECT_EQ(Vibrations() - baseVibrations, 2);
}

TEST_F(AttachTest, HitFromAheadIsPlacedFlushInFront) {
    Block* b = Loose({0.1f, 0.5f, 0.8f});
    Steps(1);
    ExpectJoined(b);
    EXPECT_NEAR(b->transform()->position().z, 1, 1e-4f);
    EXPECT_NEAR(b->transform()->position().x, 0.1f, 1e-4f);
}

TEST_F(AttachTest, GemKeepsItsMaterialAndIsCounted) {
    Block* b = Loose({-0.9f, 0.5f, 0}, nullptr, Block::BlockType::gem);
    Steps(1);
    ExpectJoined(b);
    EXPECT_EQ(b->meshrenderer->sharedMaterial, &gemMat);
    EXPECT_EQ(gm->BlockCount(), 2);
}

TEST_F(AttachTest, JoinedCubeAttachesTheNextOne) {
    Block* first = Loose({-0.9f, 0.5f, 0});
    Steps(1);
    ExpectJoined(first);
    Block* second = Loose({-1.9f, 0.5f, 0});
    Steps(1);
    ExpectJoined(second);
    EXPECT_NEAR(second->transform()->position().x, -2, 1e-4f);
    EXPECT_EQ(gm->BlockCount(), 3);
}

TEST_F(AttachTest, ClusterTouchingWithTwoCubesJoinsOnceWithOneVibration) {
    // Second group cube so two cluster cubes touch the group in the same step.
    bh::GameObject* g2 = Cube("Start2", {1, 0.5f, 0}, {1, 1, 1}, root->transform());
    g2->tag = "Player";
    bh::Rigidbody* b2 = Body(g2, true);
    g2->AddComponent<Player>();
    gm->AddBlockObject(g2, b2);
    bh::GameObject* cluster = bh::GameObject::Create("Cluster");
    cluster->tag = "BlockGroup";
    std::vector<Block*> cubes;
    for (int i = 0; i < 5; ++i)
        cubes.push_back(Loose({float(i), 0.5f, 0.9f}, cluster->transform()));
    const size_t before = gm->m_AddBlockList.size();
    Steps(2);
    EXPECT_EQ(gm->m_AddBlockList.size(), before + 5);
    EXPECT_EQ(gm->BlockCount(), int(before) + 5);
    EXPECT_EQ(Vibrations() - baseVibrations, 1);
    // Snapped flush in front as one piece: every cube moved by the same amount.
    for (int i = 0; i < 5; ++i) {
        ExpectJoined(cubes[i]);
        EXPECT_NEAR(cubes[i]->transform()->position().z, 1, 1e-4f) << i;
        EXPECT_NEAR(cubes[i]->transform()->position().x, float(i), 1e-4f) << i;
    }
    EXPECT_EQ(cluster->transform()->childCount(), 0) << "the emptied parent stays, empty";
}

// Cubes of a cluster may sit under other cubes of the same cluster (a chain two deep here,
// beside a flat sibling). The snap slides the whole cluster once: every cube keeps its place
// relative to the touched one.
TEST_F(AttachTest, NestedClusterKeepsEveryCubesPlaceRelativeToTheTouchedCube) {
    bh::GameObject* cluster = bh::GameObject::Create("Cluster");
    cluster->tag = "BlockGroup";
    Block* touched = Loose({0, 0.5f, 0.9f}, cluster->transform());  // overlaps by 0.1
    Block* child = Loose({0, 0.5f, 1.9f}, touched->transform());
    Block* grandchild = Loose({0, 0.5f, 2.9f}, child->transform());
    Block* sibling = Loose({1, 0.5f, 2.9f}, cluster->transform());
    const std::vector<Block*> cubes = {touched, child, grandchild, sibling};
    std::vector<bh::Vector3> offsets;
    for (Block* c : cubes)
        offsets.push_back(c->transform()->position() - bh::Vector3{0, 0.5f, 0.9f});
    Steps(2);
    EXPECT_EQ(gm->BlockCount(), 5);
    EXPECT_EQ(Vibrations() - baseVibrations, 1);
    const bh::Vector3 anchor = touched->transform()->position();
    EXPECT_NEAR(anchor.z, 1, 1e-4f) << "flush in front of the group cube";
    for (size_t i = 0; i < cubes.size(); ++i) {
        ExpectJoined(cubes[i]);
        const bh::Vector3 off = cubes[i]->transform()->position() - anchor;
        EXPECT_NEAR(off.x, offsets[i].x, 1e-4f) << i;
        EXPECT_NEAR(off.y, offsets[i].y, 1e-4f) << i;
        EXPECT_NEAR(off.z, offsets[i].z, 1e-4f) << i;
    }
}

// A loose cube already on its way out this frame (a colour ball's contact destroys it, and
// destroying waits for the end of the frame) is not taken into the group by a later contact
// of the same frame: the register would keep a cube that is gone. The rest of its cluster
// still joins.
TEST_F(AttachTest, CubeDestroyedThisFrameNeverJoins) {
    Block* alone = Loose({0, 0.5f, 0.9f});
    bh::Object::Destroy(alone->gameObject());
    Steps(1);
    EXPECT_EQ(gm->m_AddBlockList.size(), 1u);
    EXPECT_EQ(gm->m_AddBlockRigidbodyList.size(), 1u);
    EXPECT_EQ(gm->BlockCount(), 1);

    bh::GameObject* cluster = bh::GameObject::Create("Cluster");
    cluster->tag = "BlockGroup";
    Block* touched = Loose({0, 0.5f, 0.9f}, cluster->transform());
    Block* doomed = Loose({1, 0.5f, 0.9f}, cluster->transform());
    Block* kept = Loose({2, 0.5f, 0.9f}, cluster->transform());
    bh::Object::Destroy(doomed->gameObject());
    Steps(1);
    EXPECT_EQ(gm->BlockCount(), 3);
    ASSERT_EQ(gm->m_AddBlockList.size(), 3u);
    EXPECT_EQ(gm->m_AddBlockList[1], touched->gameObject());
    EXPECT_EQ(gm->m_AddBlockList[2], kept->gameObject());
    EXPECT_EQ(gm->m_AddBlockRigidbodyList.size(), 3u);
    ExpectJoined(kept);
}

TEST_F(AttachTest, LooseCubesTouchingEachOtherChangeNothing) {
    Block* a = Loose({5, 0.5f, 0});
    Block* b = Loose({5.9f, 0.5f, 0});
    Steps(2);
    EXPECT_EQ(a->gameObject()->tag, "Block");
    EXPECT_EQ(b->gameObject()->tag, "Block");
    EXPECT_EQ(gm->BlockCount(), 1);
}

TEST_F(AttachTest, StartingCubeTakesItsSizeAndColour) {
    EXPECT_EQ(player->extend, (bh::Vector3{0.5f, 0.5f, 0.5f}));
    player->SetColor(bh::Color{0.3f, 0.2f, 0.1f, 1});
    EXPECT_EQ(player->meshrenderer->material()->color, (bh::Color{0.3f, 0.2f, 0.1f, 1}));
}

TEST_F(AttachTest, SkinnedNormalCubeTakesTheSkinMaterialOnItsModel) {
    bh::Material skinMat;
    gm->IsSkinSystem = true;
    gm->BallSkinIndex = 3;
    gm->PlayerSkinMaterial = &skinMat;
    Block* normal = Loose({-0.9f, 0.5f, 0});
    bh::GameObject* model =
        Cube("Model", {-0.9f, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, normal->transform());
    model->GetComponent<bh::BoxCollider>()->SetEnabled(false);
    normal->skinmeshrenderers.push_back(model->GetComponent<bh::MeshRenderer>());
    Block* gem = Loose({0.9f, 0.5f, 0}, nullptr, Block::BlockType::gem);
    bh::GameObject* gemModel =
        Cube("GemModel", {0.9f, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, gem->transform());
    gemModel->GetComponent<bh::BoxCollider>()->SetEnabled(false);
    gem->skinmeshrenderers.push_back(gemModel->GetComponent<bh::MeshRenderer>());
    Steps(1);
    ExpectJoined(normal);
    ExpectJoined(gem);
    EXPECT_EQ(model->GetComponent<bh::MeshRenderer>()->sharedMaterial, &skinMat);
    EXPECT_NE(normal->meshrenderer->sharedMaterial, &playerMat) << "the plain look is for skin 1";
    EXPECT_NE(gemModel->GetComponent<bh::MeshRenderer>()->sharedMaterial, &skinMat);
}

TEST_F(AttachTest, SkinObjectHidesThePlainMeshAndDressesTheModel) {
    bh::Material skinMat;
    gm->IsSkinSystem = true;
    gm->PlayerSkinMaterial = &skinMat;
    bh::GameObject* model = Cube("Model", {0, 0.5f, 0}, {1, 1, 1}, group->transform());
    model->GetComponent<bh::BoxCollider>()->SetEnabled(false);
    player->AddSkinObject(bh::Color{1, 1, 0, 1});
    EXPECT_FALSE(player->meshrenderer->enabled());
    EXPECT_EQ(model->GetComponent<bh::MeshRenderer>()->sharedMaterial, &skinMat);
}

// A skinned renderer is a mesh renderer too, but the skin material is for the plain parts:
// the animated part keeps its own material and takes the colour it is given.
TEST_F(AttachTest, AnimatedPartOfASkinObjectKeepsItsOwnMaterialInTheGivenColour) {
    bh::Material skinMat;
    bh::Material partMat;
    gm->IsSkinSystem = true;
    gm->PlayerSkinMaterial = &skinMat;
    bh::GameObject* model = Cube("Model", {0, 0.5f, 0}, {1, 1, 1}, group->transform());
    model->GetComponent<bh::BoxCollider>()->SetEnabled(false);
    bh::GameObject* tail = bh::GameObject::Create("Tail", model->transform());
    auto* animated = tail->AddComponent<bh::SkinnedMeshRenderer>();
    animated->SetMaterial(&partMat);
    const bh::Color theme{1, 0.5f, 0, 1};
    player->AddSkinObject(theme);
    EXPECT_EQ(model->GetComponent<bh::MeshRenderer>()->sharedMaterial, &skinMat);
    ASSERT_NE(animated->sharedMaterial, nullptr);
    EXPECT_NE(animated->sharedMaterial, &skinMat);
    EXPECT_EQ(animated->sharedMaterial->color, theme);
}

// A skin the theme catalogue has no material for: the models keep their own, rather than
// being drawn with none.
TEST_F(AttachTest, WithoutASkinMaterialModelsKeepTheirOwn) {
    bh::Material modelMat;
    gm->IsSkinSystem = true;
    gm->BallSkinIndex = 3;
    gm->PlayerSkinMaterial = nullptr;
    Block* normal = Loose({-0.9f, 0.5f, 0});
    bh::GameObject* model =
        Cube("Model", {-0.9f, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, normal->transform());
    model->GetComponent<bh::BoxCollider>()->SetEnabled(false);
    model->GetComponent<bh::MeshRenderer>()->SetMaterial(&modelMat);
    normal->skinmeshrenderers.push_back(model->GetComponent<bh::MeshRenderer>());
    bh::GameObject* own = Cube("OwnModel", {0, 0.5f, 0}, {1, 1, 1}, group->transform());
    own->GetComponent<bh::BoxCollider>()->SetEnabled(false);
    own->GetComponent<bh::MeshRenderer>()->SetMaterial(&modelMat);
    player->AddSkinObject(bh::Color{1, 1, 0, 1});
    Steps(1);
    ExpectJoined(normal);
    EXPECT_EQ(model->GetComponent<bh::MeshRenderer>()->sharedMaterial, &modelMat);
    EXPECT_EQ(own->GetComponent<bh::MeshRenderer>()->sharedMaterial, &modelMat);
}

}  // namespace
}  // namespace track_test
