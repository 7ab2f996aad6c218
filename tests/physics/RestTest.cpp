// Bodies locked on every axis rest once still (their pose is not written back, the sync passes
// them by, Bullet's passes that move bodies leave them out, and pairs of them and unchanged
// objects are not tested for contacts). The world must go on exactly as if they were stepped:
// the same poses and velocities, bit for bit, and the same contacts in the same order.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "PhysicsTestSupport.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "engine/scene/Transform.h"

namespace bh::test {
namespace {

// The bits of a vector, so that -0 and +0 or two NaNs count as what they are.
std::string Bits(const Vector3& v) {
    uint32_t b[3];
    std::memcpy(b, &v, sizeof(b));
    return std::to_string(b[0]) + "," + std::to_string(b[1]) + "," + std::to_string(b[2]);
}

std::string Bits(const Quaternion& q) {
    uint32_t b[4];
    std::memcpy(b, &q, sizeof(b));
    return std::to_string(b[0]) + "," + std::to_string(b[1]) + "," + std::to_string(b[2]) + "," +
           std::to_string(b[3]);
}

class RestTest : public PhysicsTest {
protected:
    // A stretch of track: a floor, rows of locked loose cubes (some touching, some apart), a
    // kinematic sweeper that moves down the lane through them, a ball rolled into the far
    // rows, a wall that is moved mid-run next to resting cubes, one cube unlocked and pushed,
    // one moved by its transform, one given a velocity. Every step, what a ray and a box query
    // found before it, every body's pose and velocity bits and the contact lines so far go
    // into the trace.
    struct Run {
        std::vector<std::string> trace;
        int mostResting = 0;
        int restingAtEnd = 0;
    };

    Run Play(bool resting) {
        world.reset();
        world = std::make_unique<World>();
        ContactLog::Journal().clear();
        physics = world->GetOrAddSystem<PhysicsWorld>();
        physics->SetResting(resting);
        Floor();
        std::vector<Rigidbody*> bodies;
        auto locked = [&](const std::string& name, const Vector3& at) {
            Rigidbody* rb = Body(Box(name, at));
            rb->constraints = RigidbodyConstraints::FreezeAll;
            bodies.push_back(rb);
            return rb;
        };
        for (int row = 0; row < 6; ++row) {
            for (int i = 0; i < 4; ++i) {
                // Rows 0-2 touch side by side; rows 3-5 stand apart.
                const float x = row < 3 ? static_cast<float>(i) : 2.0f * static_cast<float>(i);
                locked("c" + std::to_string(row) + "_" + std::to_string(i),
                       {x - 1.5f, 0.5f, 6.0f + 5.0f * static_cast<float>(row)});
            }
        }
        Rigidbody* unlocked = locked("unlocked", {8, 0.5f, 20});
        Rigidbody* moved = locked("moved", {-8, 0.5f, 24});
        Rigidbody* spun = locked("spun", {-8, 0.5f, 28});
        // Beside the last row's outer cube (x 4 to 5), then moved against it.
        GameObject* wall = Box("wall", {6, 0.5f, 31}, {0.2f, 1, 4});
        GameObject* sweeper = Box("sweeper", {0, 0.5f, -5}, {2, 1, 1});
        Rigidbody* sweeperBody = Body(sweeper, true, false);
        bodies.push_back(sweeperBody);
        GameObject* ball = Ball("ball", {0, 0.5f, 45});
        Rigidbody* ballBody = Body(ball);
        bodies.push_back(ballBody);

        Run run;
        std::vector<Collider*> found;
        for (int step = 0; step < 400; ++step) {
            sweeperBody->MovePosition({0, 0.5f, -5.0f + 0.12f * static_cast<float>(step)});
            if (step == 60) ballBody->SetVelocity({0, 0, -6});
            if (step == 90) wall->transform()->SetPosition({5.1f, 0.5f, 31});
            if (step == 120) {
                unlocked->constraints = RigidbodyConstraints::None;
                unlocked->AddForce({-40, 0, 0}, ForceMode::Impulse);
            }
            if (step == 150) moved->transform()->SetPosition({-8, 0.5f, 30.2f});
            if (step == 170) spun->SetVelocity({0, 0, 3});  // masked by its locks
            // Queries between steps bound the moved bodies again (resting ones are passed
            // over): a ray down the lane's rows and a box over the far rows.
            std::string seen;
            RaycastHit hit;
            const Vector3 from{0.25f * static_cast<float>(step % 16) - 2.0f, 3, 26};
            if (physics->Raycast(from, Vector3::forward(), &hit, 20.0f, Physics::kAllLayers,
                                 QueryTriggerInteraction::UseGlobal))
                seen +=
                    " ray:" + hit.collider->gameObject()->name + "@" + std::to_string(hit.distance);
            found.clear();
            physics->OverlapBox({0, 0.5f, 28}, {5, 0.6f, 4}, Quaternion::identity(),
                                Physics::kAllLayers, QueryTriggerInteraction::UseGlobal, found);
            for (const Collider* c : found) seen += " box:" + c->gameObject()->name;
            Steps(1);
            std::string line = std::to_string(step) + seen;
            for (Rigidbody* rb : bodies) {
                line += " " + Bits(rb->position()) + "/" + Bits(rb->rotation()) + "/" +
                        Bits(rb->velocity()) + "/" + Bits(rb->angularVelocity());
            }
            for (const std::string& contact : Lines()) line += " " + contact;
            line += " touching:" + std::to_string(physics->counts().contactPairs);
            // Bullet's own order of pairs and manifolds, which decides later solves.
            line += " |";
            for (uint64_t pair : physics->BulletOrder()) line += " " + std::to_string(pair);
            run.trace.push_back(line);
            const int now = physics->counts().resting;
            run.mostResting = std::max(run.mostResting, now);
            run.restingAtEnd = now;
        }
        return run;
    }
};

TEST_F(RestTest, ATrackWithRestingCubesPlaysExactlyAsOneSteppedInFull) {
    const Run stepped = Play(false);
    const Run rested = Play(true);
    EXPECT_EQ(stepped.mostResting, 0);
    // The test means something only if cubes did rest, and some were woken again.
    EXPECT_GE(rested.mostResting, 20);
    ASSERT_EQ(rested.trace.size(), stepped.trace.size());
    for (size_t i = 0; i < stepped.trace.size(); ++i) {
        ASSERT_EQ(rested.trace[i], stepped.trace[i]) << "first difference after step " << i;
    }
    // What the rows met was heard with resting on as well: the sweeper, the ball, the wall.
    for (const char* contact : {"c0_0<-sweeper", "c5_1<-ball", "c5_3<-wall"})
        EXPECT_NE(rested.trace.back().find(contact), std::string::npos) << contact;
}

TEST_F(RestTest, WhateverReachesARestingBodyEndsItsRest) {
    Floor();
    Rigidbody* rb = Body(Box("cube", {0, 0.5f, 0}));
    rb->constraints = RigidbodyConstraints::FreezeAll;
    Steps(5);
    ASSERT_EQ(physics->counts().resting, 1);

    // A released lock: lifted, it falls rather than hanging in the air.
    rb->constraints = RigidbodyConstraints::None;
    Steps(1);
    EXPECT_EQ(physics->counts().resting, 0);
    rb->transform()->SetPosition({0, 5, 0});
    Steps(20);
    EXPECT_LT(rb->position().y, 4.5f);

    // Locked again and still: it rests; a move wakes it and it goes where it was sent.
    rb->constraints = RigidbodyConstraints::FreezeAll;
    Steps(5);
    ASSERT_EQ(physics->counts().resting, 1);
    rb->MovePosition({3, 2, 0});
    Steps(1);
    EXPECT_EQ(physics->counts().resting, 0);
    EXPECT_NEAR(rb->position().x, 3.0f, 1e-5f);
    EXPECT_NEAR(rb->position().y, 2.0f, 1e-5f);

    // Switched off, nothing rests.
    physics->SetResting(false);
    Steps(10);
    EXPECT_EQ(physics->counts().resting, 0);
}

}  // namespace
}  // namespace bh::test
