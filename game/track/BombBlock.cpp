#include "game/track/BombBlock.h"

#include <cmath>

#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/content/MaterialData.h"
#include "game/sound/GameSounds.h"
#include "game/track/BlockRotate.h"
#include "game/track/TrackStage.h"

BH_REFLECT(BombBlock) {
    b.Field("isDestroy", &BombBlock::isDestroy);
    b.Field("isBomb", &BombBlock::isBomb);
    b.Field("rigid", &BombBlock::rigid);
    b.Field("power", &BombBlock::power);
    b.Field("isMoveBlock", &BombBlock::isMoveBlock);
    b.Field("WayPoint_Start", &BombBlock::WayPoint_Start);
    b.Field("WayPoint_End", &BombBlock::WayPoint_End);
    b.Field("fMoveSpeed", &BombBlock::fMoveSpeed);
    b.Field("fMoveTime", &BombBlock::fMoveTime);
    b.Field("beginPosition", &BombBlock::beginPosition);
    b.Field("isMoveDirection", &BombBlock::isMoveDirection);
    b.Field("movetype", &BombBlock::movetype, {0, 1});
    b.Field("moveradius", &BombBlock::moveradius);
}

namespace {
constexpr float kExplosionRadius = 10.0f;
constexpr float kFloorRay = 3.0f;
}  // namespace

void BombBlock::Awake() {
    rigid = GetComponent<bh::Rigidbody>();
}

void BombBlock::Start() {
    if (!isMoveBlock) return;
    if (bh::Rigidbody* body = rigid.get()) body->useGravity = false;
    beginPosition = transform()->position();
}

void BombBlock::Update() {
    bh::Rigidbody* body = rigid.get();
    if (isMoveBlock) {
        if (movetype == MoveType::Rotation) {
            fMoveTime += bh::Time::deltaTime() * fMoveSpeed;
            transform()->SetPosition(beginPosition + bh::Vector3{std::cos(fMoveTime) * moveradius,
                                                                 0,
                                                                 std::sin(fMoveTime) * moveradius});
        } else if (movetype == MoveType::Line && body) {
            const bh::Vector3 target = isMoveDirection ? WayPoint_End : WayPoint_Start;
            const bh::Vector3 next = bh::Vector3::MoveTowards(body->position(), target,
                                                              bh::Time::deltaTime() * fMoveSpeed);
            body->MovePosition(next);
            // Arrival is judged where the body is, not where it is headed: a frame without a
            // physics step replaces the pending move, so turning on `next` could leave the
            // bomb short of its end.
            if (bh::Vector3::Distance(body->position(), target) < 0.1f) {
                isMoveDirection = !isMoveDirection;
            }
        }
    }
    // Pushed off the floor: fall and tumble freely. A bomb already free needs no ray.
    if (body && body->constraints != bh::RigidbodyConstraints::None &&
        !bh::Physics::Raycast(transform()->position(), bh::Vector3::down(), kFloorRay,
                              bh::Physics::kAllLayers)) {
        body->constraints = bh::RigidbodyConstraints::None;
    }
}

void BombBlock::OnCollisionEnter(const bh::Collision& collision) {
    bh::GameObject* cube = collision.gameObject;
    if (!cube || !cube->CompareTag("Player")) return;
    TrackStage* stage = TrackStage::Current();
    if (!stage) return;
    const bh::Vector3 at =
        collision.contacts.empty() ? transform()->position() : collision.contacts[0].point;
    if (stage->IsBoost()) {
        stage->ShowBoostSmash(at);
        stage->PlayVibration();
        GameSounds::BombHit(at.x, GetComponent<BlockRotate>() != nullptr);
        bh::Object::Destroy(gameObject());
        return;
    }

    // The burst takes the colour the cube showed (the group's, or a gem's own).
    bh::Color cubeColor = stage->CurrentMaterialData().playerColor;
    if (const auto* r = cube->GetComponent<bh::MeshRenderer>(); r && r->sharedMaterial)
        cubeColor = r->sharedMaterial->color;
    const int before = stage->BlockCount();
    stage->BlockRemove(cube, collision.rigidbody);
    if (!tookCube_ && stage->BlockCount() < before) {
        tookCube_ = true;
        stage->CountBombHit();
    }
    bh::Object::Destroy(cube);
    stage->ShowBombHit(at);
    GameSounds::BombHit(at.x, GetComponent<BlockRotate>() != nullptr);

    if (bh::ParticleSystemRenderer* ps = stage->GetBlckClashParticle()) {
        ps->transform()->SetPosition(at);
        ps->gameObject()->SetActive(true);
        const GroupLook look = stage->Look();
        ps->material()->color = look.skinned() ? look.particleColor : cubeColor;
    }

    bh::Rigidbody* body = rigid.get();
    if (isDestroy) bh::Object::Destroy(gameObject());
    if (isBomb && body) body->AddExplosionForce(power, at, kExplosionRadius);
    if (isMoveBlock) {
        isMoveBlock = false;
        if (body) {
            body->useGravity = true;
            body->AddExplosionForce(power, at, kExplosionRadius);
        }
    }
}
