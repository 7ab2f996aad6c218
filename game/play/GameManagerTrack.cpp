// The stage controller: what the track's objects ask of the stage besides its register, the
// goal and the count (TrackStage). The class is spread over a few files by concern.
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"
#include "game/play/EffectPoolController.h"
#include "game/play/FeedbackEffects.h"
#include "game/play/GameManager.h"

bh::Transform* GameManager::GroupRoot() const {
    return playerObject ? playerObject->transform() : nullptr;
}

GroupLook GameManager::Look() const {
    return skins_.Look(playerMat);
}

void GameManager::CubeJoined(bh::GameObject& cube) {
    FeedbackEffects::CubeJoined(cube);
}

void GameManager::ShowBombHit(const bh::Vector3& at) {
    FeedbackEffects::BombHit(at);
}

bh::ParticleSystemRenderer* GameManager::GetBlckClashParticle() {
    EffectPoolController* pool = EffectPoolController::Instance();
    return pool ? pool->GetBlckClashParticle() : nullptr;
}

// From the effect rings when the scene has them: no clone in the frame of the smash or the
// count.
void GameManager::ShowBoostSmash(const bh::Vector3& at) {
    if (bh::GameObject* fx = Fx_BlockGimickClash.get(); fx && !FeedbackEffects::BoostSmash(at))
        bh::Instantiate(fx, at, bh::Quaternion::identity());
}

void GameManager::ShowPlusOne(const bh::Vector3& at, bool gem) {
    bh::GameObject* fx = gem ? Fx_GemPlusOneObject.get() : Fx_PlusOneObject.get();
    if (fx && !FeedbackEffects::PlusOne(at, gem))
        bh::Instantiate(fx, at, bh::Quaternion::identity());
}

void GameManager::SpeedUpPad() {
    mapSpeed *= 2.0f;
}
