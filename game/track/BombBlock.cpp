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
#include "game/play/EffectPoolController.h"
#include "game/play/FeedbackEffects.h"
#include "game/play/GameManager.h"
#include "game/sound/GameSounds.h"
#include "game/track/BlockRotate.h"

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
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    const bh::Vector3 at =
        collision.contacts.empty() ? transform()->position() : collision.contacts[0].point;
    if (gm->IsBoost()) {
        // From the pool when the scene has one: no clone in the frame of the smash.
        if (bh::GameObject* fx = gm->Fx_BlockGimickClash.get();
            fx && !FeedbackEffects::BoostSmash(at)) {
            bh::Instantiate(fx, at, bh::Quaternion::identity());
        }
        gm->PlayVibration();
        GameSounds::BombHit(at.x, GetComponent<BlockRotate>() != nullptr);
        bh::Object::Destroy(gameObject());
        return;
    }

    // The burst takes the colour the cube showed (the group's, or a gem's own).
    bh::Color cubeColor = gm->CurrentMaterialData().playerColor;
    if (const auto* r = cube->GetComponent<bh::MeshRenderer>(); r && r->sharedMaterial)
        cubeColor = r->sharedMaterial->color;
    const int before = gm->blockcount;
    gm->BlockRemove(cube, collision.rigidbody);
    if (!tookCube_ && gm->blockcount < before) {
        tookCube_ = true;
        gm->CountBombHit();
    }
    bh::Object::Destroy(cube);
    FeedbackEffects::BombHit(at);
    GameSounds::BombHit(at.x, GetComponent<BlockRotate>() != nullptr);

    if (EffectPoolController* pool = EffectPoolController::Instance()) {
        if (bh::ParticleSystemRenderer* ps = pool->GetBlckClashParticle()) {
            ps->transform()->SetPosition(at);
            ps->gameObject()->SetActive(true);
            const bool skinned = gm->IsSkinSystem && gm->BallSkinIndex != 1;
            ps->material()->color = skinned ? gm->particleSkinColor : cubeColor;
        }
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
