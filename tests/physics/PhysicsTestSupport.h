#pragma once
// Shared pieces of the physics tests: a behaviour that writes every physics callback into a
// journal, and a fixture that builds boxes and balls in one line.
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "support/WorldFixture.h"

namespace bh::test {

class ContactLog : public Behaviour {
    BH_TYPE(ContactLog, Behaviour)
public:
    struct Entry {
        std::string receiver;  // this object
        std::string other;     // the other collider's object
        bool trigger = false;
        Collision collision;  // contacts are not kept past the callback
        Vector3 firstNormal;
        Vector3 firstPoint;
        int contacts = 0;
    };
    static std::vector<Entry>& Journal();

    void OnTriggerEnter(Collider& other) override;
    void OnCollisionEnter(const Collision& c) override;

    std::function<void(const Collision&)> onCollision;
    std::function<void(Collider&)> onTrigger;
};

class PhysicsTest : public WorldTest {
protected:
    void SetUp() override;

    GameObject* Box(const std::string& name, const Vector3& position,
                    const Vector3& size = {1, 1, 1}, Transform* parent = nullptr);
    GameObject* Ball(const std::string& name, const Vector3& position, float radius = 0.5f,
                     Transform* parent = nullptr);
    // A dynamic (or kinematic) body on the object.
    Rigidbody* Body(GameObject* go, bool kinematic = false, bool gravity = true);
    // A large static floor whose top face is at y = 0.
    GameObject* Floor(const std::string& name = "floor");

    // n fixed steps, as whole frames of exactly one step each.
    void Steps(int n) { Step(n, 0.02f); }

    // "receiver<-other" for every journal entry, in order.
    static std::vector<std::string> Lines();
    // Journal entries received by `receiver`.
    static std::vector<ContactLog::Entry> For(const std::string& receiver);

    PhysicsWorld* physics = nullptr;
};

}  // namespace bh::test
