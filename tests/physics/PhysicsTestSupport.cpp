#include "PhysicsTestSupport.h"

#include "engine/scene/Reflect.h"

namespace bh::test {

BH_REFLECT(ContactLog) {}

std::vector<ContactLog::Entry>& ContactLog::Journal() {
    static std::vector<Entry> journal;
    return journal;
}

void ContactLog::OnTriggerEnter(Collider& other) {
    Entry e;
    e.receiver = gameObject()->name;
    e.other = other.gameObject()->name;
    e.trigger = true;
    Journal().push_back(e);
    if (onTrigger) onTrigger(other);
}

void ContactLog::OnCollisionEnter(const Collision& c) {
    Entry e;
    e.receiver = gameObject()->name;
    e.other = c.gameObject->name;
    e.collision = c;
    e.collision.contacts = {};
    e.contacts = c.contactCount();
    if (!c.contacts.empty()) {
        e.firstNormal = c.contacts[0].normal;
        e.firstPoint = c.contacts[0].point;
    }
    Journal().push_back(e);
    if (onCollision) onCollision(c);
}

void PhysicsTest::SetUp() {
    WorldTest::SetUp();
    ContactLog::Journal().clear();
    physics = world->GetOrAddSystem<PhysicsWorld>();
}

GameObject* PhysicsTest::Box(const std::string& name, const Vector3& position, const Vector3& size,
                             Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetPosition(position);
    go->AddComponent<BoxCollider>()->size = size;
    go->AddComponent<ContactLog>();
    return go;
}

GameObject* PhysicsTest::Ball(const std::string& name, const Vector3& position, float radius,
                              Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetPosition(position);
    go->AddComponent<SphereCollider>()->radius = radius;
    go->AddComponent<ContactLog>();
    return go;
}

Rigidbody* PhysicsTest::Body(GameObject* go, bool kinematic, bool gravity) {
    auto* rb = go->AddComponent<Rigidbody>();
    rb->isKinematic = kinematic;
    rb->useGravity = gravity;
    return rb;
}

GameObject* PhysicsTest::Floor(const std::string& name) {
    return Box(name, {0, -0.5f, 0}, {100, 1, 100});
}

std::vector<std::string> PhysicsTest::Lines() {
    std::vector<std::string> out;
    for (const auto& e : ContactLog::Journal()) out.push_back(e.receiver + "<-" + e.other);
    return out;
}

std::vector<ContactLog::Entry> PhysicsTest::For(const std::string& receiver) {
    std::vector<ContactLog::Entry> out;
    for (const auto& e : ContactLog::Journal()) {
        if (e.receiver == receiver) out.push_back(e);
    }
    return out;
}

}  // namespace bh::test
