/*
 * Turns game events into short visual effects. Static calls reach the controller through the
 * pointer set in Awake, take a hidden clone from the matching ring, place it and show it. The
 * rings are filled in Start, so an event that comes earlier finds them empty and shows nothing.
 * Boost lines and the fail tint are single objects instead, driven each frame from Update by the
 * game state and a fail flag.
 */
#include "game/play/FeedbackEffects.h"

#include <algorithm>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "game/play/GameManager.h"
#include "game/play/JoinPop.h"
#include "game/play/RisePopup.h"
#include "game/track/GameState.h"

FeedbackEffects* FeedbackEffects::instance_ = nullptr;

BH_REFLECT(FeedbackEffects) {
    b.Field("joinPop", &FeedbackEffects::joinPop);
    b.Field("bombHit", &FeedbackEffects::bombHit);
    b.Field("boostSmash", &FeedbackEffects::boostSmash);
    b.Field("plusOne", &FeedbackEffects::plusOne);
    b.Field("gemPlusOne", &FeedbackEffects::gemPlusOne);
    b.Field("boostLines", &FeedbackEffects::boostLines);
    b.Field("failTint", &FeedbackEffects::failTint);
    b.Field("failTintAlpha", &FeedbackEffects::failTintAlpha);
    b.Field("failTintTime", &FeedbackEffects::failTintTime);
    b.Field("boostLinesOffset", &FeedbackEffects::boostLinesOffset);
    b.Field("plusOneHeight", &FeedbackEffects::plusOneHeight);
    b.Field("plusOneForward", &FeedbackEffects::plusOneForward);
    b.Field("plusOneSpread", &FeedbackEffects::plusOneSpread);
    b.Field("plusOneMergeTime", &FeedbackEffects::plusOneMergeTime);
}

FeedbackEffects* FeedbackEffects::Instance() {
    return instance_;
}

void FeedbackEffects::Awake() {
    instance_ = this;
}

void FeedbackEffects::OnDestroy() {
    // Cleared only if it still points here, so a controller that has already taken over in its own
    // Awake stays registered.
    if (instance_ == this) instance_ = nullptr;
}

void FeedbackEffects::Start() {
    bh::Transform* parent = transform();
    joinPops_.Fill(joinPop.get(), parent, kJoinPops);
    bombHits_.Fill(bombHit.get(), parent, kBombHits);
    boostSmashes_.Fill(boostSmash.get(), parent, kBoostSmashes);
    plusOnes_.Fill(plusOne.get(), parent, kPlusOnes);
    gemPlusOnes_.Fill(gemPlusOne.get(), parent, kGemPlusOnes);
    if (boostLines) boostLines->SetActive(false);
    if (bh::Image* tint = failTint.get()) {
        // The tint lies over the whole screen, so it must not catch presses meant for the UI
        // beneath.
        tint->raycastTarget = false;
        tint->gameObject()->SetActive(false);
    }
}

void FeedbackEffects::CubeJoined(bh::GameObject& cube) {
    FeedbackEffects* fx = instance_;
    if (!fx) return;
    bh::GameObject* go = fx->joinPops_.Take();
    JoinPop* pop = go ? go->GetComponent<JoinPop>() : nullptr;
    if (!pop) return;
    // The colour the cube shows now that it has joined (its own copy or its shared material).
    bh::Color color = bh::Color::white();
    if (const bh::MeshRenderer* r = cube.GetComponent<bh::MeshRenderer>(); r && r->sharedMaterial)
        color = r->sharedMaterial->color;
    pop->Play(cube, color);
}

namespace {
// Placed while still hidden, so the effect never shows at the spot of its previous use.
bool ShowAt(EffectRing& ring, const bh::Vector3& at) {
    bh::GameObject* go = ring.Take();
    if (!go) return false;
    go->transform()->SetPosition(at);
    go->SetActive(true);
    return true;
}
}  // namespace

void FeedbackEffects::BombHit(const bh::Vector3& at) {
    if (instance_) ShowAt(instance_->bombHits_, at);
}

bool FeedbackEffects::BoostSmash(const bh::Vector3& at) {
    return instance_ && ShowAt(instance_->boostSmashes_, at);
}

bool FeedbackEffects::PlusOne(const bh::Vector3& ballAt, bool gem) {
    FeedbackEffects* fx = instance_;
    if (!fx) return false;
    bh::Ref<RisePopup>& last = gem ? fx->lastGemPlusOne_ : fx->lastPlusOne_;
    // A merge takes no clone and leaves the fan where it is. A pop-up that has already hidden
    // itself cannot merge, however recent it is.
    if (RisePopup* young = last.get(); young && young->gameObject()->activeSelf() &&
                                       young->sinceLastCount() < fx->plusOneMergeTime) {
        young->Merge();
        return true;
    }
    bh::GameObject* go = (gem ? fx->gemPlusOnes_ : fx->plusOnes_).Take();
    RisePopup* popup = go ? go->GetComponent<RisePopup>() : nullptr;
    if (!popup) return false;
    last = popup;
    // Balls are counted down in the pit; the number shows over the opening.
    static constexpr float kFan[] = {-1.5f, 0.5f, -0.5f, 1.5f};
    // Plain and gem pop-ups share this counter, so neighbours of either kind land apart. With a
    // spread of 1.8 the offsets run -2.7, 0.9, -0.9, 2.7, then repeat.
    const float side = kFan[fx->plusOnesShown_++ % 4] * fx->plusOneSpread;
    // Depth below zero is clamped: a ball counted at y = -2 shows its number at 0.3 with the
    // default height.
    popup->Play({ballAt.x + side, std::max(ballAt.y, 0.0f) + fx->plusOneHeight,
                 ballAt.z + fx->plusOneForward});
    return true;
}

void FeedbackEffects::StageFailed() {
    FeedbackEffects* fx = instance_;
    // Later calls return here, so a repeated fail cannot restart the fade.
    if (!fx || fx->failing_) return;
    fx->failing_ = true;
    fx->failAge_ = 0;
    if (bh::Image* tint = fx->failTint.get()) {
        bh::Color c = tint->color;
        // Alpha goes to zero before the image is shown, or the tint could flash at its scene value
        // before the first fade step.
        c.a = 0;
        tint->color = c;
        tint->gameObject()->SetActive(true);
    }
}

void FeedbackEffects::Update() {
    UpdateBoostLines();
    UpdateFailTint();
}

void FeedbackEffects::UpdateBoostLines() {
    bh::GameObject* lines = boostLines.get();
    GameManager* gm = GameManager::Instance();
    if (!lines || !gm) return;
    const bool on = gm->IsBoost() && gm->_state == GameState::Playing;
    // Moved before being switched on below, so the lines first appear at the group. While off they
    // are left where they were.
    if (on && gm->playerObject)
        lines->transform()->SetPosition(gm->playerObject->transform()->position() +
                                        boostLinesOffset);
    if (lines->activeSelf() != on) lines->SetActive(on);
}

void FeedbackEffects::UpdateFailTint() {
    bh::Image* tint = failTint.get();
    if (!failing_ || !tint) return;
    failAge_ += bh::Time::deltaTime();
    // With the defaults, 0.1 s into the fade u is 0.25 and alpha 0.125; from 0.4 s on it holds at
    // 0.5. A fade time of zero or less gives the full tint at once and avoids the division.
    const float u = failTintTime > 0 ? std::min(1.0f, failAge_ / failTintTime) : 1.0f;
    bh::Color c = tint->color;
    c.a = failTintAlpha * u;
    tint->color = c;
}
