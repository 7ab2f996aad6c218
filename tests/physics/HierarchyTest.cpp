/*
 * Checks how colliders, bodies and the transform tree work together: which body a collider belongs
 * to, and how that changes when parents, bodies, scales or layers change. Each test builds a small
 * tree, steps the world or casts a ray, and then compares transforms, contact entries and the
 * physics world's counts of bodies, static colliders and triggers. Rays show where the collision
 * shapes really are, which the transforms alone cannot. The last test goes through content
 * instead, building a template from JSON and instantiating it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "PhysicsTestSupport.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/ObjectBuilder.h"

namespace bh::test {
namespace {

using Lines_ = std::vector<std::string>;

class HierarchyTest : public PhysicsTest {};

TEST_F(HierarchyTest, ChildCollidersMakeUpTheBodyOfTheirParent) {
    Floor();
    GameObject* group = GameObject::Create("group");
    group->transform()->SetPosition({0, 3, 0});
    // The group is made with GameObject::Create rather than the Box helper, so it needs its own
    // log to be heard.
    group->AddComponent<ContactLog>();
    // The body exists before the cubes do, so they join it as they are parented under the group.
    Rigidbody* body = Body(group);
    GameObject* left = Box("left", {-1, 3, 0}, {1, 1, 1}, group->transform());
    GameObject* right = Box("right", {1, 3, 0}, {1, 1, 1}, group->transform());
    Steps(100);
    EXPECT_EQ(physics->counts().bodies, 1);
    EXPECT_EQ(left->GetComponent<BoxCollider>()->attachedRigidbody(), body);
    // The pair lands as one flat piece on its two cubes.
    EXPECT_NEAR(group->transform()->position().y, 0.5f, 0.02f);
    // Equal heights show that the pair came down level, without tipping.
    EXPECT_NEAR(left->transform()->position().y, right->transform()->position().y, 1e-3f);
    // The floor hears each cube; each cube and the body's object hear the floor.
    const auto atFloor = For("floor");
    ASSERT_EQ(atFloor.size(), 2u);
    EXPECT_EQ(atFloor[0].other, "left");
    // The entry names the cube that touched, but its rigidbody is the one on the parent.
    EXPECT_EQ(atFloor[0].collision.rigidbody, body);
    EXPECT_EQ(atFloor[1].other, "right");
    EXPECT_EQ(For("left").size(), 1u);
    EXPECT_EQ(For("right").size(), 1u);
    // The body's object hears one entry for each of its cubes, hence two.
    EXPECT_EQ(For("group").size(), 2u);
}

TEST_F(HierarchyTest, GroupCubeTouchingAClusterCubeNamesThatCube) {
    // A cluster parent without a body; each loose cube has its own body, frozen in place.
    GameObject* cluster = GameObject::Create("cluster");
    cluster->tag = "BlockGroup";
    for (int i = 0; i < 3; ++i) {
        GameObject* cube =
            Box("loose" + std::to_string(i), {2.0f + i, 0, 0}, {1, 1, 1}, cluster->transform());
        // These bodies are frozen rather than kinematic because the member is kinematic, and two
        // kinematic bodies would report no contact.
        Body(cube, false, false)->constraints = RigidbodyConstraints::FreezeAll;
    }
    GameObject* root = GameObject::Create("root");
    GameObject* member = Box("member", {0, 0, 0}, {1, 1, 1}, root->transform());
    Body(member, true);
    // 20 steps of 0.05 move the member from x = 0 to 1, so its +X face reaches 1.5, just where the
    // first loose cube's near face lies (2 - 0.5).
    for (int i = 0; i < 20; ++i) {
        root->transform()->Translate({0.05f, 0, 0}, Space::World);
        Steps(1);
    }
    const auto atMember = For("member");
    ASSERT_EQ(atMember.size(), 1u);
    EXPECT_EQ(atMember[0].other, "loose0");
    EXPECT_EQ(atMember[0].collision.gameObject->transform()->parent(), cluster->transform());
    // From the loose cube towards the member: the loose cube lies on its +X side.
    EXPECT_LT(atMember[0].firstNormal.x, -0.9f);

    // Attach: the cube joins the group root as a kinematic member and rides along.
    GameObject* loose = atMember[0].collision.gameObject;
    auto* looseBody = loose->GetComponent<Rigidbody>();
    // The cube becomes kinematic before it is reparented, so from then on it follows its parent
    // instead of the simulation.
    looseBody->isKinematic = true;
    looseBody->constraints = RigidbodyConstraints::None;
    loose->transform()->SetParent(root->transform());
    root->transform()->Translate({0, 0, 4}, Space::World);
    Steps(1);
    EXPECT_NEAR(loose->transform()->position().z, 4.0f, 1e-5f);
    RaycastHit hit;
    // The ray comes down at the new z of 4, so a hit proves that the collision shape moved along
    // with the transform.
    ASSERT_TRUE(Physics::Raycast({loose->transform()->position().x, 5, 4}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.gameObject(), loose);
}

TEST_F(HierarchyTest, ColliderReparentedUnderABodyJoinsItAndLeavesItAgain) {
    GameObject* carrier = Box("carrier", {0, 10, 0});
    Rigidbody* body = Body(carrier);
    GameObject* crate = Box("crate", {3, 10, 0});
    Steps(1);
    // With no body on itself or a parent, the crate is a static collider.
    EXPECT_EQ(crate->GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);

    crate->transform()->SetParent(carrier->transform());
    Steps(20);  // falls with the carrier
    EXPECT_EQ(crate->GetComponent<BoxCollider>()->attachedRigidbody(), body);
    // Joining the carrier's body must also take the crate out of the static count, not list it
    // twice.
    EXPECT_EQ(physics->counts().staticColliders, 0);
    EXPECT_LT(crate->transform()->position().y, 9.5f);
    // The crate keeps its offset from the carrier while both fall.
    EXPECT_NEAR(crate->transform()->position().x, 3.0f, 1e-3f);

    crate->transform()->SetParent(nullptr);
    // Read after the release, as the height the crate must hold exactly from here on.
    const float y = crate->transform()->position().y;
    Steps(20);  // static again: it stays where it was let go
    EXPECT_EQ(crate->GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    EXPECT_EQ(physics->counts().staticColliders, 1);
    EXPECT_EQ(crate->transform()->position().y, y);
    // The carrier still has its body and falls on alone.
    EXPECT_LT(carrier->transform()->position().y, y - 1.0f);
}

TEST_F(HierarchyTest, RemovingTheBodyLeavesItsCollidersStatic) {
    GameObject* cube = Box("cube", {0, 5, 0});
    Rigidbody* body = Body(cube);
    Steps(5);
    // Destroys the component only; the cube and its collider stay.
    Object::Destroy(body);
    Steps(1);  // the body goes at the end of this frame
    // Taken after the step in which the body goes, because the cube may still fall during it.
    const float y = cube->transform()->position().y;
    Steps(20);
    EXPECT_EQ(cube->transform()->position().y, y);
    EXPECT_EQ(physics->counts().bodies, 0);
    EXPECT_EQ(physics->counts().staticColliders, 1);
}

TEST_F(HierarchyTest, ShapesTakeTheWorldScale) {
    GameObject* parent = GameObject::Create("parent");
    // Half sizes become 1, 1.5 and 0.5, so the rays below meet the box at x = -1 and y = 1.5. The
    // ball's radius of 0.5 times the largest scale, 3, is 1.5, which puts its far side at z =
    // 11.5.
    parent->transform()->SetLocalScale({2, 3, 1});
    GameObject* box = Box("box", {0, 0, 0}, {1, 1, 1}, parent->transform());
    GameObject* ball = Ball("ball", {0, 0, 10}, 0.5f, parent->transform());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-5, 0, 0}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.point.x, -1.0f, 1e-4f);
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 1.5f, 1e-4f);
    // A sphere takes the largest axis scale.
    ASSERT_TRUE(Physics::Raycast({0, 0, 20}, {0, 0, -1}, hit));
    EXPECT_NEAR(hit.point.z, 11.5f, 1e-4f);

    parent->transform()->SetLocalScale({1, 1, 1});  // scale changes reach the shape
    // No step lies between the change and the ray, so a query has to pick up new values by itself.
    ASSERT_TRUE(Physics::Raycast({-5, 0, 0}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.point.x, -0.5f, 1e-4f);
    box->GetComponent<BoxCollider>()->center = {0, 0, 0.25f};
    box->GetComponent<BoxCollider>()->size = {4, 1, 1};  // and so do field changes
    // At z = 0.6 the ray would miss a box centred on 0, which ends at 0.5; the new centre
    // stretches it to 0.75. The hit therefore proves both the centre and the size, whose half
    // width is 2.
    ASSERT_TRUE(Physics::Raycast({-5, 0, 0.6f}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.point.x, -2.0f, 1e-4f);
    (void)ball;
}

TEST_F(HierarchyTest, IgnoredLayersPassThroughEachOther) {
    constexpr int kBalls = 9, kFloors = 10;
    GameObject* floor = Floor();
    floor->SetLayer(kFloors);
    GameObject* ball = Ball("ball", {0, 1, 0});
    ball->SetLayer(kBalls);
    Body(ball);
    Physics::IgnoreLayerCollision(kBalls, kFloors);
    // Asked with the layers swapped, since the setting belongs to the pair and not to an order.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(kFloors, kBalls));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(kBalls, kBalls));
    Steps(50);
    EXPECT_LT(ball->transform()->position().y, -2.0f);
    EXPECT_TRUE(ContactLog::Journal().empty());

    Physics::IgnoreLayerCollision(kBalls, kFloors, false);
    ball->transform()->SetPosition({0, 1, 0});
    Steps(50);
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.02f);
    // Only the second landing is listed, as the ball's first pass through the floor reported
    // nothing.
    EXPECT_EQ(Lines(), (Lines_{"floor<-ball", "ball<-floor"}));
}

TEST_F(HierarchyTest, ObjectMovedToAnIgnoredLayerStopsColliding) {
    GameObject* floor = Floor();
    GameObject* ball = Ball("ball", {0, 0.5f, 0});
    Body(ball);
    // The ball is still on its first layer here, so it goes on resting until SetLayer moves it to
    // 9.
    Physics::IgnoreLayerCollision(0, 9);
    Steps(20);
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.02f);
    ball->SetLayer(9);
    Steps(30);
    EXPECT_LT(ball->transform()->position().y, -1.0f);
    (void)floor;
}

TEST_F(HierarchyTest, ContentSetsEveryBodyAndColliderField) {
    // Enums are written as numbers: 126 must read as FreezeAll and 3 as ContinuousSpeculative. The
    // decimals, such as 2.5 and 0.25, are exact in binary, so the checks can compare for equality.
    const nlohmann::json j = nlohmann::json::parse(R"({
        "name": "Cube",
        "p": [0, 5, 0],
        "components": [
            {"type": "Rigidbody", "mass": 2.5, "drag": 0.5, "angularDrag": 1,
             "useGravity": false, "isKinematic": true, "constraints": 126,
             "collisionDetectionMode": 3},
            {"type": "BoxCollider", "size": [2, 1, 1], "center": [0, 0.5, 0], "isTrigger": true},
            {"type": "SphereCollider", "radius": 0.25}
        ]
    })");
    GameObject* prefab = ObjectBuilder::BuildTemplate(j, "Prefabs/Cube.json");
    GameObject* cube = Instantiate(prefab);
    auto* rb = cube->GetComponent<Rigidbody>();
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->mass, 2.5f);
    EXPECT_EQ(rb->drag, 0.5f);
    EXPECT_EQ(rb->angularDrag, 1.0f);
    EXPECT_FALSE(rb->useGravity);
    EXPECT_TRUE(rb->isKinematic);
    EXPECT_EQ(rb->constraints, RigidbodyConstraints::FreezeAll);
    EXPECT_EQ(rb->collisionDetectionMode, CollisionDetectionMode::ContinuousSpeculative);
    auto* box = cube->GetComponent<BoxCollider>();
    EXPECT_EQ(box->size, (Vector3{2, 1, 1}));
    EXPECT_EQ(box->center, (Vector3{0, 0.5f, 0}));
    EXPECT_TRUE(box->isTrigger);
    EXPECT_EQ(cube->GetComponent<SphereCollider>()->radius, 0.25f);
    // Template and instance both carry a Rigidbody, so a count of 1 shows that only the instance
    // joined the world.
    EXPECT_EQ(physics->counts().bodies, 1);
    Steps(10);
    EXPECT_EQ(cube->transform()->position(), (Vector3{0, 5, 0}));  // kinematic: stays
    EXPECT_EQ(physics->counts().triggers, 1);  // the template itself never joined
}

}  // namespace
}  // namespace bh::test
