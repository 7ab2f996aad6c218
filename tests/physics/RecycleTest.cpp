// Colliders and bodies that leave the world are kept and handed to the next ones to join.
// These tests look for anything of a previous life leaking into the next one.
#include <gtest/gtest.h>

#include <LinearMath/btAlignedAllocator.h>

#include <cstdint>
#include <cstring>
#include <functional>

#include "PhysicsTestSupport.h"
#include "engine/physics/Physics.h"
#include "engine/physics/detail/BulletAllocator.h"

namespace bh::test {
namespace {

// What the body had before it was hidden; the next body to join reuses its Bullet object.
struct PreviousLife {
    const char* name;
    std::function<void(Rigidbody&)> live;  // done while it is in the world, before hiding
};

class RecycledBodyTest : public PhysicsTest, public ::testing::WithParamInterface<PreviousLife> {};

// A newcomer that takes a recycled body must move exactly like one that takes a fresh one,
// under gravity and a force of its own, whatever the body's last owner left behind.
TEST_P(RecycledBodyTest, NewcomerMovesLikeAFreshBody) {
    GameObject* old = Ball("old", {0, 20, 0});
    Rigidbody* oldBody = Body(old);
    Steps(1);
    GetParam().live(*oldBody);
    old->SetActive(false);

    // Built now, so both take bodies from the spares: the newcomer (enabled first) the one
    // just given up, the control one made fresh.
    GameObject* newcomer = Ball("newcomer", {-10, 50, 0});
    GameObject* control = Ball("control", {10, 50, 0});
    Rigidbody* a = Body(newcomer);
    Rigidbody* b = Body(control);
    a->mass = b->mass = 2.0f;
    Steps(1);
    for (Rigidbody* rb : {a, b}) rb->AddForce({4, 0, 2}, ForceMode::Force);
    Steps(10);

    const Vector3 movedA = newcomer->transform()->position() - Vector3{-10, 50, 0};
    const Vector3 movedB = control->transform()->position() - Vector3{10, 50, 0};
    EXPECT_NEAR(movedA.x, movedB.x, 1e-4f);
    EXPECT_NEAR(movedA.y, movedB.y, 1e-4f);
    EXPECT_NEAR(movedA.z, movedB.z, 1e-4f);
    EXPECT_LT(movedA.y, -0.2f);  // it falls
    EXPECT_NEAR((a->velocity() - b->velocity()).magnitude(), 0.0f, 1e-4f);
    EXPECT_NEAR((a->angularVelocity() - b->angularVelocity()).magnitude(), 0.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Lives, RecycledBodyTest,
    ::testing::Values(PreviousLife{"Moving",
                                   [](Rigidbody& rb) {
                                       rb.SetVelocity({30, 5, -7});
                                       rb.SetAngularVelocity({3, 1, 2});
                                   }},
                      PreviousLife{"ForcePending",
                                   [](Rigidbody& rb) {
                                       rb.AddForce({5000, 0, 0});
                                       rb.AddTorque({0, 500, 0});
                                   }},
                      PreviousLife{"Kinematic", [](Rigidbody& rb) { rb.isKinematic = true; }},
                      PreviousLife{
                          "Frozen",
                          [](Rigidbody& rb) { rb.constraints = RigidbodyConstraints::FreezeAll; }},
                      PreviousLife{"Heavy", [](Rigidbody& rb) { rb.mass = 50; }},
                      PreviousLife{"NoGravity", [](Rigidbody& rb) { rb.useGravity = false; }},
                      PreviousLife{"Swept",
                                   [](Rigidbody& rb) {
                                       rb.collisionDetectionMode =
                                           CollisionDetectionMode::Continuous;
                                       rb.drag = 5;
                                   }}),
    [](const auto& info) { return std::string(info.param.name); });

// A body shown again takes a fresh Bullet object but resumes its own velocity, lands again and
// is told so again.
TEST_F(RecycledBodyTest, BodyShownAgainKeepsItsOwnStateAndReportsTheFloorAgain) {
    Floor();
    GameObject* ball = Ball("ball", {0, 0.5f, 0});
    Rigidbody* rb = Body(ball);
    Steps(5);
    ASSERT_EQ(For("ball").size(), 1u);

    ball->SetActive(false);
    Steps(2);
    ball->transform()->SetPosition({0, 2, 0});
    rb->SetVelocity({0, 0, 3});  // set while hidden: kept for its return
    ball->SetActive(true);
    Steps(1);
    EXPECT_NEAR(rb->velocity().z, 3.0f, 1e-3f);
    EXPECT_GT(ball->transform()->position().z, 0.0f);
    Steps(40);
    EXPECT_EQ(For("ball").size(), 2u);
    EXPECT_EQ(For("floor").size(), 2u);
}

// The layer and kinematic state of the newcomer decide, not its predecessor's.
TEST_F(RecycledBodyTest, NewcomerTakesItsOwnLayerAndKinematicState) {
    Floor();
    constexpr int kGhost = 9;
    physics->IgnoreLayerCollision(0, kGhost);
    GameObject* old = Ball("old", {0, 0.5f, 0});
    Body(old, /*kinematic=*/true);
    Steps(2);
    old->SetActive(false);

    GameObject* ghost = Ball("ghost", {0, 0.5f, 0});
    ghost->SetLayer(kGhost);
    Body(ghost);
    Steps(30);
    EXPECT_LT(ghost->transform()->position().y, -1.0f);  // dynamic, and passes the floor
    EXPECT_TRUE(For("ghost").empty());
}

// A recycled entry and actor carry no contact of their previous life: the pair they touched
// in is gone, and a newcomer far from everything reports nothing.
TEST_F(RecycledBodyTest, ReusedColliderReportsNoContactOfItsPreviousLife) {
    Floor();
    GameObject* old = Ball("old", {0, 0.5f, 0});
    Body(old);
    Steps(5);
    ASSERT_EQ(For("old").size(), 1u);
    old->SetActive(false);

    GameObject* far = Ball("far", {0, 30, 0});
    Body(far, false, /*gravity=*/false);
    Steps(5);
    EXPECT_TRUE(For("far").empty());
    EXPECT_EQ(For("floor").size(), 1u);  // only the old ball's landing
    EXPECT_EQ(physics->counts().contactPairs, 0);
}

// Bodies shown again join anew: the one shown first now counts as the earlier one, so its
// contacts come first, whatever order they first joined in.
TEST_F(RecycledBodyTest, ContactsFollowTheNewJoiningOrder) {
    Floor();
    GameObject* first = Ball("first", {-3, 3, 0});
    GameObject* second = Ball("second", {3, 3, 0});
    Body(first);
    Body(second);
    Steps(60);
    ASSERT_EQ(Lines().front(), "floor<-first");
    first->SetActive(false);
    second->SetActive(false);
    Steps(1);
    ContactLog::Journal().clear();

    for (GameObject* go : {first, second}) {
        go->transform()->SetPosition({go->transform()->position().x, 3, 0});
    }
    second->SetActive(true);
    first->SetActive(true);
    Steps(60);
    const std::vector<std::string> expected = {"floor<-second", "second<-floor", "floor<-first",
                                               "first<-floor"};
    EXPECT_EQ(Lines(), expected);
}

// ---- shapes ------------------------------------------------------------------------------

struct ShapeSwap {
    const char* name;
    bool oldSphere;
    float oldSize;  // box edge or sphere radius of the collider that left
    bool newSphere;
    // Rays straight down at these x offsets from the new collider's centre, and whether each
    // must hit it: a unit box reaches 0.5 at its corner, a ball of radius 0.5 not at (0.45, 0.45).
    bool hitsNearCorner;
};

class RecycledShapeTest : public PhysicsTest, public ::testing::WithParamInterface<ShapeSwap> {};

TEST_P(RecycledShapeTest, NewColliderHasItsOwnShapeAndSize) {
    const ShapeSwap& p = GetParam();
    GameObject* old = p.oldSphere ? Ball("old", {0, 0, 0}, p.oldSize)
                                  : Box("old", {0, 0, 0}, {p.oldSize, p.oldSize, p.oldSize});
    Steps(1);
    old->SetActive(false);
    Steps(1);
    GameObject* shown = p.newSphere ? Ball("new", {0, 0, 0}, 0.5f) : Box("new", {0, 0, 0});
    Steps(1);

    RaycastHit hit;
    const bool corner = Physics::Raycast({0.45f, 10, 0.45f}, {0, -1, 0}, hit);
    EXPECT_EQ(corner, p.hitsNearCorner);
    // Beyond a unit shape, inside the old, larger one.
    EXPECT_FALSE(Physics::Raycast({1.0f, 10, 0}, {0, -1, 0}, hit));
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject(), shown);
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Swaps, RecycledShapeTest,
                         ::testing::Values(ShapeSwap{"BigBoxThenBall", false, 3, true, false},
                                           ShapeSwap{"BigBallThenBox", true, 1.5f, false, true},
                                           ShapeSwap{"BigBoxThenBox", false, 3, false, true},
                                           ShapeSwap{"BigBallThenBall", true, 1.5f, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Bullet's allocator ------------------------------------------------------------------

using phys::BulletAllocator;

struct BlockCase {
    std::size_t size;
    int alignment;
    bool shelved;
};

class BulletAllocatorTest : public ::testing::TestWithParam<BlockCase> {};

TEST_P(BulletAllocatorTest, BlocksAreAlignedWritableAndShelvedByTheirSize) {
    const BlockCase& c = GetParam();
    void* p = BulletAllocator::Allocate(c.size, c.alignment);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % static_cast<std::uintptr_t>(c.alignment), 0u);
    std::memset(p, 0xab, c.size);
    const std::size_t before = BulletAllocator::Shelved(c.size);
    BulletAllocator::Free(p);
    EXPECT_EQ(BulletAllocator::Shelved(c.size), before + (c.shelved ? 1 : 0));
    void* again = BulletAllocator::Allocate(c.size, c.alignment);
    // A shelved size gets the block just given back; other sizes of its shelf would too.
    if (c.shelved) {
        EXPECT_EQ(again, p);
    }
    EXPECT_EQ(BulletAllocator::Shelved(c.size), before);
    BulletAllocator::Free(again);
}

INSTANTIATE_TEST_SUITE_P(Sizes, BulletAllocatorTest,
                         ::testing::Values(BlockCase{1, 16, true}, BlockCase{16, 16, true},
                                           BlockCase{17, 16, true}, BlockCase{100, 4, true},
                                           BlockCase{2048, 16, true}, BlockCase{2049, 16, false},
                                           BlockCase{100000, 16, false}, BlockCase{200, 64, false},
                                           BlockCase{200, 128, false}));

TEST(BulletAllocatorShelves, SizesOfOneShelfShareBlocksAndOthersDoNot) {
    void* a = BulletAllocator::Allocate(40, 16);
    BulletAllocator::Free(a);
    EXPECT_EQ(BulletAllocator::Allocate(33, 16), a);  // 33..48 bytes share a shelf
    void* b = BulletAllocator::Allocate(24, 16);
    EXPECT_NE(b, a);
    BulletAllocator::Free(a);
    BulletAllocator::Free(b);
}

TEST(BulletAllocatorShelves, StockFillsAShelfAndBulletDrawsFromIt) {
    ASSERT_TRUE(BulletAllocator::Installed());
    constexpr std::size_t kSize = 1000;
    const std::size_t want = BulletAllocator::Shelved(kSize) + 5;
    BulletAllocator::Stock(kSize, want);
    EXPECT_EQ(BulletAllocator::Shelved(kSize), want);
    BulletAllocator::Stock(kSize, 1);  // never takes blocks away
    EXPECT_EQ(BulletAllocator::Shelved(kSize), want);
    // Bullet's own entry point goes through the shelves.
    void* p = btAlignedAlloc(kSize, 16);
    EXPECT_EQ(BulletAllocator::Shelved(kSize), want - 1);
    btAlignedFree(p);
    EXPECT_EQ(BulletAllocator::Shelved(kSize), want);
    EXPECT_EQ(BulletAllocator::Shelved(100000), 0u);
}

}  // namespace
}  // namespace bh::test
