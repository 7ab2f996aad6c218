#pragma once
// Small track scenes built in code: cubes with renderers and bodies, walls, a floor, and the
// pointer set directly for the frame.
#include <memory>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "support/WorldFixture.h"

class GameManager;
namespace bh {
class FakeAndroidBridge;
}

class BombBlock;
class InputController;

namespace track_test {

class TrackTest : public bh::test::WorldTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A stage controller with no stage record behind it: empty register, state Ready,
    // "Vibration" stored as `vibration` (on unless told), the phone a fake that records
    // every vibration.
    GameManager* Manager(bool vibration = true);
    int vibrationCount() const;
    // The group root under `gm` and its steering: gain 0.03 as in play, walls on `wallLayer`.
    InputController* SteeringFor(GameManager* gm, bh::GameObject*& root, int wallLayer);

    // A unit cube (scaled by `size`) with a mesh renderer and a box collider.
    bh::GameObject* Cube(const std::string& name, const bh::Vector3& position,
                         const bh::Vector3& size = {1, 1, 1}, bh::Transform* parent = nullptr);
    bh::Rigidbody* Body(bh::GameObject* go, bool kinematic, bool gravity = false);
    // A static floor whose top face is at y = 0.
    bh::GameObject* Floor(float halfWidth = 50.0f);
    // A static wall on `layer`, `width` wide, centred at x.
    bh::GameObject* Wall(float x, int layer, float width = 1.0f);

    // The pointer as the next calls of the game code will read it.
    static void Pointer(bool down, bool held, bool up, float x, float y = 300.0f);

    // n frames of exactly one fixed step each.
    void Steps(int n) { Step(n, 0.02f); }

private:
    bh::FakeAndroidBridge* phone_ = nullptr;
    // Set-up of a controller without a stage record logs errors; keep them off the output.
    std::unique_ptr<bh::test::LogCapture> quiet_;
};

// A stage controller whose group root stands on a floor: the set-up of the tests where cubes
// of the group meet bombs and pickups.
class GroupOnFloorTest : public TrackTest {
protected:
    void SetUp() override;
    // A cube of the group at (x, 0.5, z), registered with its kinematic body; it wears
    // `look` when one is given.
    bh::GameObject* GroupCube(float x, float z = 0, bh::Material* look = nullptr);
    // A bomb held still by its constraints, as the track places them.
    BombBlock* Bomb(const bh::Vector3& at);

    GameManager* gm = nullptr;
    bh::GameObject* root = nullptr;
};

}  // namespace track_test
