#include <gtest/gtest.h>

#include <functional>

#include "PhysicsTestSupport.h"
#include "engine/physics/Physics.h"

// What the physics world takes in between two steps: every change a component makes is seen
// by the next query, however many queries and changes follow each other, and only then.
namespace bh::test {
namespace {

using Lines_ = std::vector<std::string>;
using SyncTest = PhysicsTest;

// A ray along +x from the origin, at height y: how far until it meets something, or -1.
float RayFromOrigin(float y = 0.0f) {
    RaycastHit hit;
    return Physics::Raycast({0, y, 0}, {1, 0, 0}, hit, 100.0f) ? hit.distance : -1.0f;
}

struct ChangeCase {
    const char* name;
    // Applied to a unit box at x = 5 that is the child of a parent at the origin.
    std::function<void(GameObject& parent, GameObject& box)> change;
    float distance;  // the ray's distance to the box after the change, or -1
};

class SyncChangeTest : public PhysicsTest, public ::testing::WithParamInterface<ChangeCase> {};

// Each change is seen by the query right after it, also when the same change comes again after
// a query (the box is queued anew once the world has taken it in), and still after a step.
TEST_P(SyncChangeTest, NextQuerySeesTheChange) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* box = Box("box", {5, 0, 0}, {1, 1, 1}, parent->transform());
    Steps(1);
    ASSERT_NEAR(RayFromOrigin(), 4.5f, 1e-4f);
    const float expected = GetParam().distance;
    GetParam().change(*parent, *box);
    EXPECT_NEAR(RayFromOrigin(), expected, 1e-4f);
    EXPECT_NEAR(RayFromOrigin(), expected, 1e-4f);  // a second query changes nothing
    Steps(1);
    EXPECT_NEAR(RayFromOrigin(), expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, SyncChangeTest,
    ::testing::Values(ChangeCase{"OwnMove",
                                 [](GameObject&, GameObject& box) {
                                     box.transform()->SetPosition({8, 0, 0});
                                 },
                                 7.5f},
                      ChangeCase{"ParentMove",
                                 [](GameObject& parent, GameObject&) {
                                     parent.transform()->SetPosition({2, 0, 0});
                                 },
                                 6.5f},
                      ChangeCase{"TwoMovesBetweenQueries",
                                 [](GameObject& parent, GameObject& box) {
                                     parent.transform()->SetPosition({2, 0, 0});
                                     ASSERT_NEAR(RayFromOrigin(), 6.5f, 1e-4f);
                                     box.transform()->SetLocalPosition({1, 0, 0});
                                 },
                                 2.5f},
                      ChangeCase{"ParentScale",
                                 [](GameObject& parent, GameObject&) {
                                     parent.transform()->SetLocalScale({2, 2, 2});
                                 },
                                 9.0f},
                      ChangeCase{"SizeField",
                                 [](GameObject&, GameObject& box) {
                                     box.GetComponent<BoxCollider>()->size = {3, 1, 1};
                                 },
                                 3.5f},
                      ChangeCase{"CentreField",
                                 [](GameObject&, GameObject& box) {
                                     box.GetComponent<BoxCollider>()->center = {-1, 0, 0};
                                 },
                                 3.5f},
                      ChangeCase{"TurnedIntoATrigger",
                                 [](GameObject&, GameObject& box) {
                                     Physics::SetQueriesHitTriggers(false);
                                     box.GetComponent<BoxCollider>()->isTrigger = true;
                                 },
                                 -1.0f},
                      ChangeCase{"Disabled",
                                 [](GameObject&, GameObject& box) {
                                     box.GetComponent<BoxCollider>()->SetEnabled(false);
                                 },
                                 -1.0f},
                      ChangeCase{"MovedThenReplacedByANewcomer",
                                 [](GameObject&, GameObject& box) {
                                     // Leaves while it waits to be taken in; the newcomer takes its
                                     // entry.
                                     box.transform()->SetPosition({8, 0, 0});
                                     box.SetActive(false);
                                     GameObject* other = GameObject::Create("other");
                                     other->AddComponent<BoxCollider>();
                                     other->transform()->SetPosition({3, 0, 0});
                                 },
                                 2.5f}),
    [](const auto& info) { return std::string(info.param.name); });

// A collider below a body moves with what the body does in the step, and a query between steps
// sees the body's children where the body took them.
TEST_F(SyncTest, QueriesFollowChildrenOfAFallingBody) {
    Floor();
    GameObject* crate = GameObject::Create("crate");
    crate->transform()->SetPosition({5, 3, 0});
    Body(crate);
    Box("lid", {5, 3.5f, 0}, {1, 0.2f, 1}, crate->transform());
    Box("base", {5, 3, 0}, {1, 0.8f, 1}, crate->transform());
    Steps(60);
    const float lidY = crate->transform()->Find("lid")->position().y;
    ASSERT_LT(lidY, 2.0f);  // it fell and rests on the floor
    EXPECT_NEAR(RayFromOrigin(lidY), 4.5f, 0.01f);
    EXPECT_EQ(RayFromOrigin(lidY + 0.3f), -1.0f);
}

// A body joining above colliders that are already in the world takes them along, and a
// collider that asks for its body before the world has looked still names the one it had.
TEST_F(SyncTest, BodyAddedAboveCollidersTakesThemAlong) {
    Floor();
    GameObject* group = GameObject::Create("group");
    group->transform()->SetPosition({0, 3, 0});
    GameObject* a = Box("a", {-1, 3, 0}, {1, 1, 1}, group->transform());
    GameObject* b = Box("b", {1, 3, 0}, {1, 1, 1}, group->transform());
    Steps(1);
    Rigidbody* body = Body(group);
    EXPECT_EQ(a->GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    Steps(60);
    EXPECT_EQ(a->GetComponent<BoxCollider>()->attachedRigidbody(), body);
    EXPECT_EQ(b->GetComponent<BoxCollider>()->attachedRigidbody(), body);
    EXPECT_NEAR(a->transform()->position().y, 0.5f, 0.05f);
    EXPECT_NEAR(b->transform()->position().y, 0.5f, 0.05f);
}

// Room declared for fewer than join: the rest still join and move like the others.
TEST_F(SyncTest, JoinsBeyondTheDeclaredRoomStillWork) {
    Physics::Reserve(1, 2, 2);
    Floor();
    std::vector<GameObject*> balls;
    for (int i = 0; i < 8; ++i) {
        balls.push_back(Ball("ball" + std::to_string(i), {i * 2.0f, 2, 0}));
        Body(balls.back());
    }
    Steps(60);
    for (GameObject* ball : balls) EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.05f);
}

// Events reach whatever behaviours an object has at the time: one replaced between two events
// is not called again, its successor is.
TEST_F(SyncTest, EventsReachTheBehavioursTheObjectHasNow) {
    GameObject* zone = Box("zone", {0, 0, 0}, {2, 2, 2});
    zone->GetComponent<BoxCollider>()->isTrigger = true;
    GameObject* visitor = Box("visitor", {0, 0, 0});
    Rigidbody* body = Body(visitor, true, false);
    Steps(1);
    ASSERT_EQ(Lines(), (Lines_{"zone<-visitor", "visitor<-zone"}));

    // The successor is made first, so the one it replaces leaves from in front of it.
    ContactLog* old = zone->GetComponent<ContactLog>();
    zone->AddComponent<ContactLog>()->onTrigger = [](Collider& other) {
        ContactLog::Entry e;
        e.receiver = "new";
        e.other = other.gameObject()->name;
        ContactLog::Journal().push_back(e);
    };
    Object::Destroy(old);
    Steps(1);  // gone at the end of the frame
    ContactLog::Journal().clear();
    // Out of the zone and back in: a new entry.
    body->MovePosition({10, 0, 0});
    Steps(2);
    body->MovePosition({0, 0, 0});
    Steps(2);
    EXPECT_EQ(Lines(), (Lines_{"zone<-visitor", "new<-visitor", "visitor<-zone"}));
}

}  // namespace
}  // namespace bh::test
