#include "game/track/Player.h"

#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Transform.h"
#include "game/track/Block.h"
#include "game/track/TrackStage.h"

BH_REFLECT(Player) {
    b.Field("extend", &Player::extend);
    b.Field("meshrenderer", &Player::meshrenderer);
    b.Field("FinishBallCount", &Player::FinishBallCount, {0, Block::kMaxFinishBalls});
    b.Field("_pAnim", &Player::_pAnim);
    b.Field("_rigidbody", &Player::_rigidbody);
}

void Player::Awake() {
    meshrenderer = GetComponent<bh::MeshRenderer>();
    _rigidbody = GetComponent<bh::Rigidbody>();
    if (bh::MeshRenderer* r = meshrenderer.get()) extend = r->bounds().extents;
    _pAnim = GetComponentInChildren<bh::Animator>();
}

void Player::Start() {
    bh::MeshRenderer* r = meshrenderer.get();
    if (bh::Animator* anim = _pAnim.get()) {
        anim->SetBool("Run", true);
        if (r) r->SetEnabled(false);
    }
    // A skin model under the cube replaces the plain mesh.
    if (transform()->childCount() > 0 && r) r->SetEnabled(false);
}

void Player::OnCollisionEnter(const bh::Collision& collision) {
    TrackStage* stage = TrackStage::Current();
    if (!stage) return;
    Block::Attach(collision, *gameObject(), extend, stage->GroupRoot(), meshrenderer.get());
}

void Player::SetColor(const bh::Color& color) {
    if (bh::MeshRenderer* r = meshrenderer.get()) r->material()->color = color;
}

void Player::AddSkinObject(const bh::Color& color) {
    _pAnim = GetComponentInChildren<bh::Animator>();
    if (bh::Animator* anim = _pAnim.get()) anim->SetBool("Run", true);
    // An animated model keeps its own material, in the theme's cube colour.
    if (auto* skinned = GetComponentInChildren<bh::SkinnedMeshRenderer>()) {
        skinned->material()->color = color;
    }
    meshrenderer = GetComponent<bh::MeshRenderer>();
    if (bh::MeshRenderer* r = meshrenderer.get()) r->SetEnabled(false);
    const TrackStage* stage = TrackStage::Current();
    if (!stage) return;
    // No skin material for the skin (a short list in the theme catalogue): the model keeps
    // its own.
    const GroupLook look = stage->Look();
    if (!look.skinSystem || !look.skinMaterial) return;
    for (bh::MeshRenderer* r : GetComponentsInChildren<bh::MeshRenderer>()) {
        // A skinned renderer is a mesh renderer too; it was coloured above and stays so.
        if (dynamic_cast<bh::SkinnedMeshRenderer*>(r)) continue;
        r->SetMaterial(look.skinMaterial);
    }
}
