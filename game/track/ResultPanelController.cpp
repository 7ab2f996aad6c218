#include "game/track/ResultPanelController.h"

#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/scene/Mathf.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "game/track/GoalChecker.h"
#include "game/track/TrackStage.h"

BH_REFLECT(ResultPanelController) {
    b.Field("centerHoletrans", &ResultPanelController::centerHoletrans);
    b.Field("leftHoletrans", &ResultPanelController::leftHoletrans);
    b.Field("rightHoletrans", &ResultPanelController::rightHoletrans);
    b.Field("IsAutoReSize", &ResultPanelController::IsAutoReSize);
    b.Field("isPingPong", &ResultPanelController::isPingPong);
    b.Field("isleftright", &ResultPanelController::isleftright);
    b.Field("moveSpeed", &ResultPanelController::moveSpeed);
    b.Field("goalLabel", &ResultPanelController::goalLabel);
    b.Field("holewidth", &ResultPanelController::holewidth);
    b.Field("sidehalfwidth", &ResultPanelController::sidehalfwidth);
    b.Field("fx_HoleInObject", &ResultPanelController::fx_HoleInObject);
    b.Field("fx_HoleInLifeTime", &ResultPanelController::fx_HoleInLifeTime);
}

void ResultPanelController::Start() {
    if (GoalChecker* checker = GetComponentInChildren<GoalChecker>(true)) {
        checker->resultcontroller = this;
    }
}

void ResultPanelController::Update() {
    if (!IsAutoReSize) return;
    bh::GameObject* hole = centerHoletrans.get();
    if (!hole) return;
    bh::Transform* ht = hole->transform();
    const float W = holewidth;
    const float S = sidehalfwidth;
    const float a = ht->localScale().x * W;

    if (isPingPong) {
        const bh::Vector3 p = ht->localPosition();
        bh::Vector3 d = ht->right();
        if (isleftright) d = -d;
        const float f = bh::Time::deltaTime() * moveSpeed;
        bh::Vector3 next = bh::Vector3::Lerp(p, p + d * f, f);
        if (isleftright) {
            if (next.x <= a / 2 - S) {
                isleftright = false;
                next.x = a / 2 - S;
            }
        } else if (next.x >= S - a / 2) {
            isleftright = true;
            next.x = S - a / 2;
        }
        ht->SetLocalPosition(next);
    }

    const float c = ht->localPosition().x;
    const float z = ht->localScale().z;
    float leftY = 1.0f;
    if (bh::GameObject* left = leftHoletrans.get()) {
        bh::Transform* lt = left->transform();
        bh::Vector3 lp = lt->localPosition();
        lp.x = ((c - a / 2) + (-S)) * 0.5f;
        lt->SetLocalPosition(lp);
        leftY = lt->localScale().y;
        lt->SetLocalScale({std::fabs(-S - (c - a / 2)) / W, leftY, z});
    }
    if (bh::GameObject* right = rightHoletrans.get()) {
        bh::Transform* rt = right->transform();
        bh::Vector3 rp = rt->localPosition();
        rp.x = (S + (c + a / 2)) * 0.5f;
        rt->SetLocalPosition(rp);
        // The right piece follows the left piece's height.
        if (!leftHoletrans.get()) leftY = rt->localScale().y;
        rt->SetLocalScale({std::fabs(S - (c + a / 2)) / W, leftY, z});
    }
}

void ResultPanelController::HoleInEffectPlay() {
    bh::GameObject* fx = fx_HoleInObject.get();
    if (!fx || fx->activeSelf()) return;
    // Without the skin's material (a short list in the theme catalogue) the effect keeps
    // its own.
    if (const TrackStage* stage = TrackStage::Current()) {
        const GroupLook look = stage->Look();
        if (look.skinned() && look.goalParticleMaterial) {
            if (auto* ps = fx->GetComponentInChildren<bh::ParticleSystemRenderer>(true)) {
                ps->sharedMaterial = look.goalParticleMaterial;
                ps->trailMaterial = look.goalParticleMaterial;
            }
        }
    }
    StartCoroutine(HoleInEffect());
}

bh::Coroutine ResultPanelController::HoleInEffect() {
    bh::GameObject* fx = fx_HoleInObject.get();
    if (fx) fx->SetActive(true);
    co_await bh::WaitForSeconds(fx_HoleInLifeTime);
    if (bh::GameObject* still = fx_HoleInObject.get()) still->SetActive(false);
}
