#include "support/BusyStage.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Transform.h"

namespace bh {

void BenchBall::OnCollisionEnter(const Collision& c) {
    events += c.contacts.size() > 0;
}

BH_REFLECT(BenchBall) {}

}  // namespace bh

namespace benchsupport {

namespace {

bh::GameObject* MakeBox(const char* name, const bh::Vector3& p, const bh::Vector3& size,
                        bh::Transform* parent = nullptr) {
    bh::GameObject* go = bh::GameObject::Create(name, parent);
    go->transform()->SetPosition(p);
    go->AddComponent<bh::BoxCollider>()->size = size;
    return go;
}

}  // namespace

BusyStage::BusyStage(int groupCubes) {
    using namespace busy;
    physics_ = world_.GetOrAddSystem<bh::PhysicsWorld>();
    MakeBox("ground", {0, -0.5f, 2000}, {400, 1, 5000});
    // Sensors across the ball lane every 10 units.
    for (int i = 0; i < kSensors; ++i) {
        bh::GameObject* s = MakeBox("sensor", {37, 0.5f, 10.0f * i}, {20, 1, 0.5f});
        s->GetComponent<bh::BoxCollider>()->isTrigger = true;
    }
    group_ = bh::GameObject::Create("group");
    group_->transform()->SetPosition({GroupX(0), 0.5f, 0});
    for (int i = 0; i < groupCubes; ++i) {
        const int x = i % kGroupColumns, z = i / kGroupColumns;
        bh::GameObject* cube = MakeBox("member", {-61.0f + x * kGroupPitch, 0.5f, z * kGroupPitch},
                                       {1, 1, 1}, group_->transform());
        auto* rb = cube->AddComponent<bh::Rigidbody>();
        rb->isKinematic = true;
        rb->useGravity = false;
    }
    for (int x = 0; x < kCrateSide; ++x) {
        for (int z = 0; z < kCrateSide; ++z) {
            bh::GameObject* cube = MakeBox("crate", {x * 1.5f, 0.5f, z * 1.5f}, {1, 1, 1});
            cube->AddComponent<bh::Rigidbody>();
        }
    }
    for (int x = 0; x < kBallColumns; ++x) {
        for (int z = 0; z < kBallRows; ++z) {
            bh::GameObject* ball = bh::GameObject::Create("ball");
            ball->transform()->SetPosition({30.0f + x * 1.5f, 0.5f, z * 1.5f});
            ball->AddComponent<bh::SphereCollider>()->radius = 0.5f;
            ball->AddComponent<bh::BenchBall>();
            auto* rb = ball->AddComponent<bh::Rigidbody>();
            rb->collisionDetectionMode = bh::CollisionDetectionMode::ContinuousSpeculative;
            rb->angularDrag = 0;
            rb->SetVelocity({0, 0, kSpeed});
            rb->SetAngularVelocity({kSpeed / 0.5f, 0, 0});
        }
    }
}

void BusyStage::Step() {
    ++step_;
    group_->transform()->SetPosition({busy::GroupX(step_), 0.5f, busy::GroupZ(step_)});
    physics_->FixedStep(busy::kDt);
}

}  // namespace benchsupport
