/*
 * Builds small physics scenes for the track tests and swaps the phone for a fake whose vibrations
 * can be counted. SetUp must run first, since Manager and vibrationCount rely on the fake it
 * installs. Scene helpers build on Cube, which gives renderer and collider, and Body adds physics
 * where a test needs it. GroupOnFloorTest puts these together: controller, group root and floor
 * first, then cubes registered with that controller.
 */
#include "TrackFixture.h"

#include "engine/input/InputSystem.h"
#include "engine/scene/Transform.h"
#include "engine/services/FakeAndroidBridge.h"
#include "engine/services/Services.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/content/SaveKeys.h"
#include "game/play/GameManager.h"
#include "game/track/BombBlock.h"
#include "game/track/InputController.h"

namespace track_test {

void TrackTest::SetUp() {
    WorldTest::SetUp();
    bh::PlayerPrefs::Install(nullptr);
    quiet_ = std::make_unique<bh::test::LogCapture>();
    auto phone = std::make_unique<bh::FakeAndroidBridge>();
    // Services takes ownership on the move below, so the plain pointer is kept here for reading
    // the count later.
    phone_ = phone.get();
    bh::Services::SetAndroid(std::move(phone));
}

void TrackTest::TearDown() {
    // The world goes down while the log capture and fake phone still exist; phone_ is cleared last
    // because Reset ends its use.
    WorldTest::TearDown();
    quiet_.reset();
    bh::Services::Reset();
    phone_ = nullptr;
}

InputController* TrackTest::SteeringFor(GameManager* gm, bh::GameObject*& root, int wallLayer) {
    root = bh::GameObject::Create("Group");
    gm->playerObject = root;
    auto* input = bh::GameObject::Create("Input")->AddComponent<InputController>();
    input->holeObject = root;
    input->touchvalue = 0.03f;
    // The field is a bit mask, not an index: layer 9 becomes 512.
    input->walllayer = 1u << wallLayer;
    return input;
}

GameManager* TrackTest::Manager(bool vibration) {
    bh::GameObject* go = bh::GameObject::Create("GameManager");
    // Kept inactive until the fields and the stored vibration setting are in place, so activation
    // sees them.
    go->SetActive(false);
    auto* gm = go->AddComponent<GameManager>();
    // A record number no content has, so set-up stops after loading nothing.
    gm->isDebug = true;
    gm->StageNum = 987654;
    bh::PlayerPrefs::SetInt(SaveKeys::Vibration, vibration ? 1 : 0);
    go->SetActive(true);
    Step(1);  // the controller's first frame sets up the vibrator
    return gm;
}

int TrackTest::vibrationCount() const {
    return phone_ ? static_cast<int>(phone_->vibrations.size()) : 0;
}

bh::GameObject* TrackTest::Cube(const std::string& name, const bh::Vector3& position,
                                const bh::Vector3& size, bh::Transform* parent) {
    bh::GameObject* go = bh::GameObject::Create(name, parent);
    go->transform()->SetPosition(position);
    // Position is in world space but scale is local, so a parent scaled 2 across makes a cube of
    // size 1 two wide.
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
    // Centre -0.5 with height 1 puts the top at 0; the length of 400 runs from z = -200 to 200.
    bh::GameObject* go = Cube("Floor", {0, -0.5f, 0}, {halfWidth * 2, 1, 400});
    go->tag = "Floor";
    return go;
}

bh::GameObject* TrackTest::Wall(float x, int layer, float width) {
    // Spans y from -0.5 to 2.5; at x = 9.5 and width 1 the inner face is at 9.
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

void GroupOnFloorTest::SetUp() {
    TrackTest::SetUp();
    gm = Manager();
    root = bh::GameObject::Create("Group");
    gm->playerObject = root;
    Floor();
}

bh::GameObject* GroupOnFloorTest::GroupCube(float x, float z, bh::Material* look) {
    bh::GameObject* go = Cube("Cube", {x, 0.5f, z}, {1, 1, 1}, root->transform());
    go->tag = "Player";
    if (look) go->GetComponent<bh::MeshRenderer>()->SetMaterial(look);
    gm->AddBlockObject(go, Body(go, true));
    return go;
}

BombBlock* GroupOnFloorTest::Bomb(const bh::Vector3& at) {
    bh::GameObject* go = Cube("Bomb", at);
    Body(go, false, true)->constraints = bh::RigidbodyConstraints::FreezeAll;
    return go->AddComponent<BombBlock>();
}

}  // namespace track_test
