// A box dropped from 10 m falls under gravity through a trigger zone at 5 m and lands on the
// ground. Shows: a world, objects and components, a rigid body, a trigger and its callback,
// and the frame loop driven by hand (headless: 60 frames a second, no window).
#include <cstdio>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace demo {

// Counts what passes through the zone it sits on.
class TriggerZone : public bh::Behaviour {
    BH_TYPE(TriggerZone, bh::Behaviour)
public:
    void OnTriggerEnter(bh::Collider& other) override {
        ++entered;
        std::printf("t=%.2f s: '%s' entered the zone\n", bh::Time::time(),
                    other.gameObject()->name.c_str());
    }
    int entered = 0;
};

BH_REFLECT(TriggerZone) {}

}  // namespace demo

int main() {
    bh::World world;  // one world at a time; it owns every object made below

    // The ground: a static box (no body), its top face at y = 0.
    bh::GameObject* ground = bh::GameObject::Create("Ground");
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<bh::BoxCollider>()->size = {20, 1, 20};

    // The zone: a trigger collider that reports entries but stops nothing.
    bh::GameObject* zone = bh::GameObject::Create("Zone");
    zone->transform()->SetPosition({0, 5, 0});
    auto* zoneBox = zone->AddComponent<bh::BoxCollider>();
    zoneBox->size = {4, 1, 4};
    zoneBox->isTrigger = true;
    auto* counter = zone->AddComponent<demo::TriggerZone>();

    // The box: a collider plus a dynamic body, so gravity moves it.
    bh::GameObject* box = bh::GameObject::Create("Box");
    box->transform()->SetPosition({0, 10, 0});
    box->AddComponent<bh::BoxCollider>();
    box->AddComponent<bh::Rigidbody>();

    // Three seconds of game time, one frame at a time, as a host would drive it.
    for (int frame = 0; frame < 180; ++frame) world.Frame(1.0f / 60.0f);

    const float y = box->transform()->position().y;
    std::printf("after %.2f s the box rests at y=%.2f m\n", bh::Time::time(), y);
    // Its centre sits half a metre above the ground once it has landed.
    const bool landed = y > 0.4f && y < 0.6f;
    const bool ok = counter->entered == 1 && landed;
    std::printf("%s\n", ok ? "ok: one trigger entry, landed on the ground" : "FAILED");
    return ok ? 0 : 1;
}
