#include "game/track/FinishBall.h"

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Transform.h"
#include "game/content/MaterialData.h"
#include "game/track/TrackStage.h"

BH_REFLECT(FinishBall) {
    b.Field("rigid", &FinishBall::rigid);
    b.Field("velocity", &FinishBall::velocity);
    b.Field("isFire", &FinishBall::isFire);
    b.Field("isGem", &FinishBall::isGem);
    b.Field("skins", &FinishBall::skins);
}

void FinishBall::Awake() {
    rigid = GetComponent<bh::Rigidbody>();
}

void FinishBall::Start() {
    // The first frame comes when the ball is first shown, so the theme is known by then.
    const TrackStage* stage = TrackStage::Current();
    if (!stage) return;
    if (auto* r = GetComponent<bh::Renderer>())
        r->material()->color = stage->CurrentMaterialData().FinishColor;
}

void FinishBall::Update() {
    // Off the ground for good, with nothing left to free: the ray could change nothing.
    const bool tumbles = (!skins.empty() || isGem) && rigid;
    if (!isFire && (!tumbles || rigid->constraints == bh::RigidbodyConstraints::None)) return;
    bh::RaycastHit hit;
    const bool ground = bh::Physics::Raycast(transform()->position(), bh::Vector3(0, -1, 0), hit,
                                             kGroundRayLength, bh::Physics::kAllLayers);
    if (ground && isFire) {
        if (rigid) rigid->SetVelocity(velocity);
        return;
    }
    isFire = false;
    // Plain balls keep the template's locks; gem and skinned ones tumble as they fall.
    if ((!skins.empty() || isGem) && rigid) rigid->constraints = bh::RigidbodyConstraints::None;
}

void FinishBall::Fire(bh::Vector3 _velocity, int skinIndex) {
    isFire = true;
    velocity = _velocity;
    if (rigid) rigid->useGravity = true;
    if (skinIndex != 1 && !skins.empty()) {
        const int i = skinIndex - 2;
        if (i >= 0 && i < static_cast<int>(skins.size()) && skins[i]) skins[i]->SetActive(true);
    }
}
