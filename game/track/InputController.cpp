#include "game/track/InputController.h"

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/track/CubeRegister.h"
#include "game/track/Goal.h"

BH_REFLECT(InputController) {
    b.Field("holeObject", &InputController::holeObject);
    b.Field("firstTouchPosition", &InputController::firstTouchPosition);
    b.Field("holeTouchPosition", &InputController::holeTouchPosition);
    b.Field("touchvalue", &InputController::touchvalue);
    b.Field("MinX", &InputController::MinX);
    b.Field("MaxX", &InputController::MaxX);
    b.Field("PlayerMoveSpeed", &InputController::PlayerMoveSpeed);
    b.Field("walllayer", &InputController::walllayer);
    b.Field("BallEndPower", &InputController::BallEndPower);
    b.Field("GoalScript", &InputController::GoalScript);
}

namespace {
constexpr float kWallRay = 50.0f;

// Half-width of the first renderer on the wall or below it.
float WallHalfWidth(bh::GameObject* wall) {
    bh::Renderer* r = wall ? wall->GetComponentInChildren<bh::Renderer>() : nullptr;
    return r ? r->bounds().extents.x : 0.0f;
}
}  // namespace

void InputController::Start() {
    FindWallLimits();
    renderers_.reserve(8);  // one object's renderers, for the group's centre asked in play
}

void InputController::FindWallLimits() {
    bh::GameObject* root = holeObject.get();
    if (!root) return;
    const bh::Vector3 from = root->transform()->position();
    bh::RaycastHit hit;
    if (bh::Physics::Raycast(from, bh::Vector3::left(), hit, kWallRay, walllayer)) {
        bh::GameObject* wall = hit.gameObject();
        MinX = wall->transform()->position().x + WallHalfWidth(wall);
    }
    if (bh::Physics::Raycast(from, bh::Vector3::right(), hit, kWallRay, walllayer)) {
        bh::GameObject* wall = hit.gameObject();
        MaxX = wall->transform()->position().x - WallHalfWidth(wall);
    }
}

void InputController::Anchor() {
    holeTouchPosition.clear();
    firstTouchPosition = bh::Input::mousePosition();
    for (bh::Rigidbody* body : bodies_) {
        holeTouchPosition.push_back(body ? body->position() : bh::Vector3{});
    }
}

bool InputController::InputUpdate(float rootz, const CubeRegister& group, GameState state,
                                  bool moveOnOff) {
    // As much room as the group's register has, taken before the run starts, so cubes
    // joining in play do not grow the steering's lists.
    const size_t room = group.room();
    if (bodies_.capacity() < room) {
        bodies_.reserve(room);
        targets_.reserve(room);
        holeTouchPosition.reserve(room);
        probe_.Reserve(room);
    }
    if (state == GameState::End) {
        holeTouchPosition.clear();
        firstTouchPosition = bh::Vector3{};
        return false;
    }
    if (state != GameState::Playing) return false;

    bh::GameObject* root = holeObject.get();
    if (root) {
        bh::Transform* rt = root->transform();
        rt->SetPosition(rt->position() + bh::Vector3{0, 0, rootz});
    }

    bodies_.clear();
    bodies_.assign(group.bodies.begin(), group.bodies.end());
    const size_t n = bodies_.size();

    if (bh::Input::GetMouseButtonDown(0)) Anchor();

    if (bh::Input::GetMouseButton(0)) {
        // The group changed (or the press came in a frame without a fixed step): start anew
        // from where the finger and the cubes are now, so nothing jumps.
        if (holeTouchPosition.size() != n) Anchor();
        const float s = (bh::Input::mousePosition() - firstTouchPosition).x * touchvalue;
        const float maxStep = bh::Time::fixedDeltaTime() * PlayerMoveSpeed;
        targets_.clear();
        probe_.Clear();
        for (size_t i = 0; i < n; ++i) {
            bh::Vector3& anchor = holeTouchPosition[i];
            float x = anchor.x + s;
            if (x <= MinX) {
                x = MinX;
            } else if (x >= MaxX) {
                x = MaxX;
            }
            const bh::Vector3 target{x, anchor.y, anchor.z};
            anchor.z += rootz;
            targets_.push_back(target);
            bh::Rigidbody* body = bodies_[i];
            if (!body) continue;
            bh::Renderer* r = body->gameObject()->GetComponent<bh::Renderer>();
            if (!r) continue;
            probe_.Add(bh::Vector3::MoveTowards(body->position(), target, maxStep),
                       r->bounds().extents, body->rotation());
        }
        // Blocked as soon as one cube's next place touches a wall; which one does not matter.
        const bool blocked = probe_.AnyTouches(walllayer);
        // One cube at a wall holds the whole group, so it keeps its shape.
        for (size_t i = 0; i < n; ++i) {
            bh::Rigidbody* body = bodies_[i];
            if (!body) continue;
            const bh::Vector3 p = body->position();
            const bh::Vector3 goal = blocked ? bh::Vector3{p.x, p.y, targets_[i].z} : targets_[i];
            body->MovePosition(bh::Vector3::MoveTowards(p, goal, maxStep));
        }
    }

    if (bh::Input::GetMouseButtonUp(0)) holeTouchPosition.clear();

    Goal* goal = GoalScript.get();
    bh::GameObject* line = goal ? goal->SpeedLineObject.get() : nullptr;
    if (root && line && moveOnOff &&
        root->transform()->position().z > line->transform()->position().z) {
        if (bh::BoxCollider* c = goal->colliders.get()) c->SetEnabled(false);
        return true;
    }
    return false;
}

namespace {

// The footprint's running extremes, fed renderer by renderer.
struct Footprint {
    float minX = 0, maxX = 0, minZ = 0, maxZ = 0;

    void Add(const bh::Renderer& r) {
        const bh::Vector3 p = r.transform()->position();
        const bh::Vector3 e = r.bounds().extents;
        if (minX > p.x - e.x) minX = p.x - e.x;
        if (maxX < p.x + e.x) maxX = p.x + e.x;
        if (minZ > p.z - e.z || minZ == 0) minZ = p.z - e.z;
        if (maxZ < p.z + e.z) maxZ = p.z + e.z;
    }
};

// The renderers of `go` and of its active descendants, in the order GetComponentsInChildren
// lists them, one object's at a time in `scratch`.
void AddRenderers(const bh::GameObject& go, Footprint& f, std::vector<bh::Renderer*>& scratch) {
    if (!go.activeInHierarchy()) return;
    scratch.clear();
    go.GetComponents(scratch);
    for (const bh::Renderer* r : scratch) f.Add(*r);
    for (const bh::Transform* child : go.transform()->children())
        AddRenderers(*child->gameObject(), f, scratch);
}

}  // namespace

bh::Vector3 InputController::GetPlayerCenterPosition() {
    bh::GameObject* root = holeObject.get();
    if (!root) return {};
    Footprint f;
    AddRenderers(*root, f, renderers_);
    return {(f.minX + f.maxX) * 0.5f, root->transform()->position().y,
            f.minZ + (f.maxZ - f.minZ) * 0.5f};
}
