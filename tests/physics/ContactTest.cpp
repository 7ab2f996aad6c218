/*
 * Builds small worlds of boxes and balls, runs them for a set number of steps and checks which
 * contact reports the objects receive and what those carry. The ContactLog on an object notes each
 * report in one shared journal, which Lines() gives as text and For() filters by receiver. A
 * touching pair is told to both sides, so one meeting normally leaves two entries. Tests that
 * count from a later moment, or run twice, must clear the journal themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsTestSupport.h"
#include "engine/scene/Object.h"
#include "support/LogCapture.h"

namespace bh::test {
namespace {

using Lines_ = std::vector<std::string>;

struct ApproachCase {
    const char* name;
    Vector3 direction;  // the mover travels along this, towards the receiver at the origin
    bool ball;          // the mover is a ball rather than a box
};

class ContactNormalTest : public PhysicsTest, public ::testing::WithParamInterface<ApproachCase> {};

TEST_P(ContactNormalTest, NormalPointsFromTheOtherObjectTowardsTheReceiver) {
    // With dir (1, 0, 0) the mover starts at x = -3 and flies at +5 towards the origin. The
    // receiver must then see a normal near (1, 0, 0) and the mover one near (-1, 0, 0).
    const Vector3 dir = GetParam().direction;
    Box("receiver", {0, 0, 0});
    GameObject* mover = GetParam().ball ? Ball("mover", dir * -3.0f) : Box("mover", dir * -3.0f);
    Rigidbody* body = Body(mover, false, false);
    body->SetVelocity(dir * 5.0f);
    Steps(40);

    const auto atReceiver = For("receiver");
    const auto atMover = For("mover");
    // Exactly one report each, asserted before the entries are indexed.
    ASSERT_EQ(atReceiver.size(), 1u);
    ASSERT_EQ(atMover.size(), 1u);
    // The mover comes from the -dir side, so the receiver's normal points along dir.
    EXPECT_GT(Vector3::Dot(atReceiver[0].firstNormal, dir), 0.99f);
    // Both vectors have length one, so 0.99 allows the normal to lean about 8 degrees.
    EXPECT_GT(Vector3::Dot(atMover[0].firstNormal, dir * -1.0f), 0.99f);
    EXPECT_GE(atReceiver[0].contacts, 1);
    // The static receiver sees the mover's body; the mover sees no body on the static side.
    EXPECT_EQ(atReceiver[0].collision.rigidbody, body);
    EXPECT_EQ(atMover[0].collision.rigidbody, nullptr);
    EXPECT_EQ(atReceiver[0].collision.gameObject, mover);
    // The mover was closing in: it moves along dir relative to the receiver.
    EXPECT_GT(Vector3::Dot(atReceiver[0].collision.relativeVelocity, dir), 4.0f);
}

// The names say where the mover comes from, the opposite of the vector: FromRight travels along
// -x. They become part of the test name, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Directions, ContactNormalTest,
                         ::testing::Values(ApproachCase{"FromLeft", {1, 0, 0}, false},
                                           ApproachCase{"FromRight", {-1, 0, 0}, false},
                                           ApproachCase{"FromBehind", {0, 0, 1}, false},
                                           ApproachCase{"FromAhead", {0, 0, -1}, false},
                                           ApproachCase{"FromAbove", {0, -1, 0}, false},
                                           ApproachCase{"BallFromLeft", {1, 0, 0}, true},
                                           ApproachCase{"BallFromAhead", {0, 0, -1}, true},
                                           ApproachCase{"BallFromAbove", {0, -1, 0}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FloorCase {
    const char* name;
    float length;
    bool floorFirst;  // which of the two joins first decides Bullet's order for the pair
};

class BallOnFloorTest : public PhysicsTest, public ::testing::WithParamInterface<FloorCase> {};

TEST_P(BallOnFloorTest, BallRollsOnAFloorOfAnyLengthWithoutSinkingOrHopping) {
    // The floor's top lies at y = 0 and its near edge at z = -5 for any length: 20 reaches from -5
    // to 15, 5000 from -5 to 4995. The ball starts at z = 0 and must pass 10, which is still on
    // the short floor.
    const FloorCase& c = GetParam();
    GameObject* ball = nullptr;
    if (!c.floorFirst) ball = Ball("ball", {0, 0.5f, 0});
    Box("floor", {0, -0.5f, c.length * 0.5f - 5}, {20, 1, c.length});
    if (c.floorFirst) ball = Ball("ball", {0, 0.5f, 0});
    Rigidbody* body = Body(ball);
    body->SetVelocity({0, 0, 8});
    // Both start on the wrong side of the expected 0.5, so the first step replaces them. Sampling
    // after every step catches a brief hop that the final position would not show.
    float lowest = 1, highest = 0;
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        lowest = std::min(lowest, ball->transform()->position().y);
        highest = std::max(highest, ball->transform()->position().y);
    }
    EXPECT_NEAR(lowest, 0.5f, 2e-3f);
    EXPECT_NEAR(highest, 0.5f, 2e-3f);
    EXPECT_GT(ball->transform()->position().z, 10.0f);
    // A ball that left the floor and landed again would have a second report.
    EXPECT_EQ(For("ball").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Floors, BallOnFloorTest,
                         ::testing::Values(FloorCase{"ShortFloorFirst", 20, true},
                                           FloorCase{"ShortBallFirst", 20, false},
                                           FloorCase{"LongFloorFirst", 5000, true},
                                           FloorCase{"LongBallFirst", 5000, false}),
                         [](const auto& info) { return std::string(info.param.name); });

class ContactTest : public PhysicsTest {
protected:
    // A pile of boxes and balls dropped onto a floor, some over sensors; the journal of
    // everything they report.
    std::vector<std::string> RunPile() {
        // Object 0 is the floor, so everything that follows has something to land on.
        for (int i = 0; i < 24; ++i) MakePileObject(i);
        Steps(150);
        std::vector<std::string> log;
        for (const auto& e : ContactLog::Journal()) {
            log.push_back(e.receiver + "<-" + e.other + (e.trigger ? " T" : " C"));
        }
        return log;
    }
    void MakePileObject(int i) {
        if (i == 0) {
            Floor();
            return;
        }
        // Odd numbers are balls, even ones boxes, offset sideways so that they topple instead of
        // stacking. Number 5 is a ball at (1.4, 5.5, 0.4).
        const std::string name = "n" + std::to_string(i);
        const Vector3 p{static_cast<float>(i % 3) * 0.7f, 1.0f + i * 0.9f,
                        static_cast<float>(i % 2) * 0.4f};
        GameObject* go = i % 2 ? Ball(name, p, 0.45f) : Box(name, p, {0.9f, 0.9f, 0.9f});
        Body(go);
        // Numbers 5, 10, 15 and 20 get a sensor 3 units below their start, which adds trigger
        // entries to the log. It is given no body of its own.
        if (i % 5 == 0) {
            GameObject* sensor = Box(name + "s", p + Vector3{0, -3, 0}, {2, 0.5f, 2});
            sensor->GetComponent<BoxCollider>()->isTrigger = true;
        }
    }
};

TEST_F(ContactTest, EnterComesOncePerPairAndAgainAfterSeparation) {
    Floor();
    GameObject* ball = Ball("ball", {0, 2, 0});
    Body(ball);
    Steps(100);  // falls, lands, rests
    EXPECT_EQ(Lines(), (Lines_{"floor<-ball", "ball<-floor"}));

    // The journal is not cleared in between, so the second expectation holds the first landing
    // too. The many steps at rest must add nothing.
    ball->transform()->SetPosition({0, 3, 0});  // lifted clear, falls again
    Steps(100);
    EXPECT_EQ(Lines(), (Lines_{"floor<-ball", "ball<-floor", "floor<-ball", "ball<-floor"}));
}

TEST_F(ContactTest, KinematicCubeCarriedByItsParentPushesARestingCube) {
    Floor();
    GameObject* group = GameObject::Create("group");
    group->transform()->SetPosition({-3, 0.5f, 0});
    GameObject* carried = Box("carried", {-3, 0.5f, 0}, {1, 1, 1}, group->transform());
    Body(carried, true);
    GameObject* resting = Box("resting", {0, 0.5f, 0});
    Body(resting);
    Steps(30);  // settles
    // Drops the report of the resting cube landing on the floor, so only the push is counted
    // below.
    ContactLog::Journal().clear();
    const float restingX = resting->transform()->position().x;

    // 60 moves of 0.05 carry the parent 3 units, from x = -3 to 0. The child must follow exactly,
    // and since it ends where the other cube stood, that cube has to give way.
    for (int i = 0; i < 60; ++i) {
        group->transform()->Translate({0.05f, 0, 0}, Space::World);
        Steps(1);
    }
    EXPECT_NEAR(carried->transform()->position().x, 0.0f, 1e-4f);
    // The carried cube slides along the floor as well, but a kinematic body and a static one
    // report nothing, which leaves the one entry for the pushed cube.
    EXPECT_EQ(For("carried").size(), 1u);
    ASSERT_EQ(For("resting").size(), 1u);
    EXPECT_EQ(For("resting")[0].other, "carried");
    EXPECT_GT(resting->transform()->position().x, restingX + 0.5f);
}

struct PairingCase {
    const char* name;
    bool moverKinematic;
    int standing;  // 0 static, 1 kinematic, 2 dynamic
    size_t expected;
};

class ContactPairingTest : public PhysicsTest, public ::testing::WithParamInterface<PairingCase> {};

TEST_P(ContactPairingTest, OnlyPairsWithADynamicBodyReport) {
    const PairingCase& c = GetParam();
    GameObject* standing = Box("standing", {0, 0, 0});
    // A standing box of kind 0 gets no Rigidbody at all, which is what makes it static.
    if (c.standing > 0) Body(standing, c.standing == 1, false);
    GameObject* mover = Box("mover", {-3, 0, 0});
    Rigidbody* body = Body(mover, c.moverKinematic, false);
    // The motion is renewed at each step. A kinematic mover covers 40 times 0.1, from x = -3 to 1,
    // straight through the standing box, so an expected 0 means the pair was silent and not that
    // it never met.
    for (int i = 0; i < 40; ++i) {
        if (c.moverKinematic) {
            body->MovePosition(mover->transform()->position() + Vector3{0.1f, 0, 0});
        } else {
            body->SetVelocity({5, 0, 0});
        }
        Steps(1);
    }
    EXPECT_EQ(ContactLog::Journal().size(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ContactPairingTest,
                         ::testing::Values(PairingCase{"KinematicIntoStatic", true, 0, 0},
                                           PairingCase{"KinematicIntoKinematic", true, 1, 0},
                                           PairingCase{"KinematicIntoDynamic", true, 2, 2},
                                           PairingCase{"DynamicIntoStatic", false, 0, 2},
                                           PairingCase{"DynamicIntoKinematic", false, 1, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactTest, BallStartingInsideABoxLeavesThroughTheNearestFace) {
    Box("block", {0, 0, 0}, {4, 2, 4});
    // The top face at y = 1 is 0.3 away, the nearest side 1.7. Once out, the centre rests at least
    // 1 + 0.25 high, hence the limit of 1.2 below.
    GameObject* ball = Ball("ball", {0.2f, 0.7f, -0.3f}, 0.25f);  // nearest face: the top
    Body(ball, false, false);
    Steps(30);
    EXPECT_GT(ball->transform()->position().y, 1.2f);
    EXPECT_NEAR(ball->transform()->position().x, 0.2f, 0.05f);
    ASSERT_EQ(For("ball").size(), 1u);
    EXPECT_GT(For("ball")[0].firstNormal.y, 0.99f);
}

TEST_F(ContactTest, DestroyedObjectHasNoBodyLeft) {
    Floor();
    GameObject* ball = Ball("ball", {0, 1, 0});
    Body(ball);
    // Too short for the ball to reach the floor, so the journal is still empty when it is
    // destroyed. A body left behind would go on falling and report its landing.
    Steps(5);
    Object::Destroy(ball);
    Steps(100);
    EXPECT_TRUE(ContactLog::Journal().empty());
    EXPECT_EQ(physics->counts().bodies, 0);
}

TEST_F(ContactTest, ObjectSwitchedOffByAnEarlierCallbackOfTheStepHearsNothing) {
    GameObject* floor = Floor();
    GameObject* a = Ball("a", {-2, 1, 0});
    GameObject* b = Ball("b", {2, 1, 0});
    Body(a);
    Body(b);
    // Both land in the same step; the floor's first callback (for a, which joined first)
    // switches b off before b's contact is told.
    floor->GetComponent<ContactLog>()->onCollision = [&](const Collision& c) {
        if (c.gameObject == a) b->SetActive(false);
    };
    Steps(60);
    EXPECT_EQ(Lines(), (Lines_{"floor<-a", "a<-floor"}));
}

// A callback cannot run the world inside its own step: the nested step is refused, loudly,
// and the outer step's remaining callbacks still come.
TEST_F(ContactTest, AStepAskedForFromACallbackIsRefusedAndSaysSo) {
    GameObject* floor = Floor();
    GameObject* ball = Ball("ball", {0, 1, 0});
    Body(ball);
    floor->GetComponent<ContactLog>()->onCollision = [&](const Collision&) {
        physics->FixedStep(0.02f);
    };
    // Must be in place before the steps run. One landing asks for one nested step, so exactly one
    // error is expected.
    LogCapture log;
    Steps(60);
    // A nested step would have told the pair's other side from inside the first callback.
    EXPECT_EQ(Lines(), (Lines_{"floor<-ball", "ball<-floor"}));
    ASSERT_EQ(log.Errors().size(), 1u) << log.text();
    EXPECT_NE(log.Errors()[0].find("inside a step"), std::string::npos) << log.text();
}

TEST_F(ContactTest, ObjectDestroyedInACallbackGoesAtTheEndOfTheFrame) {
    GameObject* floor = Floor();
    GameObject* ball = Ball("ball", {0, 1, 0});
    Body(ball);
    // The raw pointer is useless once the object is gone; the Ref turns false then and can still
    // be asked.
    Ref<GameObject> ref = ball;
    floor->GetComponent<ContactLog>()->onCollision = [&](const Collision& c) {
        Object::Destroy(c.gameObject);
    };
    Steps(60);
    EXPECT_FALSE(ref);
    EXPECT_EQ(For("floor").size(), 1u);
    EXPECT_EQ(physics->counts().bodies, 0);
}

TEST_F(ContactTest, TwoIdenticalRunsReportIdentically) {
    const std::vector<std::string> first = RunPile();
    // The old world is destroyed before the new one is built; assigning directly would have both
    // alive for a moment. The physics pointer belonged to the old world and has to be fetched
    // again, and the journal outlives the world, so it is emptied by hand.
    world.reset();
    world = std::make_unique<World>();
    physics = world->GetOrAddSystem<PhysicsWorld>();
    ContactLog::Journal().clear();
    const std::vector<std::string> second = RunPile();
    // Two empty logs would be equal as well, so the pile must first have reported a good deal.
    EXPECT_GT(first.size(), 40u);
    EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace bh::test
