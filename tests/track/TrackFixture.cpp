#include "TrackFixture.h"

#include "engine/input/InputSystem.h"
#include "engine/scene/Transform.h"

namespace track_test {

bh::GameObject* TrackTest::Cube(const std::string& name, const bh::Vector3& position,
                                const bh::Vector3& size, bh::Transform* parent) {
    bh::GameObject* go = bh::GameObject::Create(name, parent);
    go->transform()->SetPosition(position);
    go->transform()->SetLocalScale(size);
    go->AddComponent<bh::MeshRenderer>()->mesh = "Cube";
    go->AddComponent<bh::BoxCollider>();
    return go;
}

bh::Rigidbody* TrackTest::Body(bh::GameObject* go, bool kinematic, bool gravity) {
    auto* body = go->AddComponent<bh::Rigidbody>();
    body->isKinematic = kinematic;
    body->useGravity = gravity;
    return body;
}

bh::GameObject* TrackTest::Floor(float halfWidth) {
    bh::GameObject* go = Cube("Floor", {0, -0.5f, 0}, {halfWidth * 2, 1, 400});
    go->tag = "Floor";
    return go;
}

bh::GameObject* TrackTest::Wall(float x, int layer, float width) {
    bh::GameObject* go = Cube("Wall", {x, 1, 0}, {width, 3, 400});
    go->SetLayer(layer);
    return go;
}

void TrackTest::Pointer(bool down, bool held, bool up, float x, float y) {
    bh::PointerFrame& f = bh::InputSystem::Get().frame();
    f.down = down;
    f.held = held;
    f.up = up;
    f.position = {x, y};
    f.consumedByUi = false;
}

}  // namespace track_test
