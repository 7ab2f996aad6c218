/*
 * Hands a stopped clash particle back to the EffectPoolController queue, which hides it for reuse;
 * without a pool or a renderer the stop is ignored.
 */
#include "game/play/FXBlockClash.h"

#include "engine/render/ParticleSystemRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflect.h"
#include "game/play/EffectPoolController.h"

BH_REFLECT(FXBlockClash) {
    b.Field("ps", &FXBlockClash::ps);
}

void FXBlockClash::Awake() {
    if (!ps) ps = GetComponent<bh::ParticleSystemRenderer>();
}

void FXBlockClash::OnParticleSystemStopped() {
    if (EffectPoolController* pool = EffectPoolController::Instance(); pool && ps)
        pool->EnqueBlockClashParticle(ps.get());
}
