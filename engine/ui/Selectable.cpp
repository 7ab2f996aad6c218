#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiEventCodec.h"
#include "engine/ui/UiSystem.h"

namespace bh {

BH_REFLECT(Selectable) {
    b.Field("interactable", &Selectable::interactable);
    b.Field("transition", &Selectable::transition);
    b.Field("targetGraphic", &Selectable::targetGraphic);
    b.Field("normalColor", &Selectable::normalColor);
    b.Field("pressedColor", &Selectable::pressedColor);
    b.Field("disabledColor", &Selectable::disabledColor);
    b.Field("consumePointer", &Selectable::consumePointer);
    b.Field("pressScale", &Selectable::pressScale);
    b.Field("pressInSeconds", &Selectable::pressInSeconds);
    b.Field("pressOutSeconds", &Selectable::pressOutSeconds);
}

BH_REFLECT(Button) {
    b.Field("onClick", &Button::onClick);
}

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    for (const Transform* t = transform(); t; t = t->parent()) {
        if (const CanvasGroup* g = t->gameObject()->GetComponent<CanvasGroup>();
            g && g->enabled()) {
            if (!g->interactable) return false;
            if (g->ignoreParentGroups) break;
        }
    }
    return true;
}

Graphic* Selectable::tintTarget() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return GetComponent<Graphic>();
}

void Selectable::OnPointerDown(PointerEventData&) {
    pressed_ = true;
    if (pressScale != 1.0f) {
        phase_ = PressPhase::In;
        phaseFrom_ = visualScale_;
        phaseTime_ = 0;
    }
}
void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
}

namespace {
// Back out of the press past the rest size and settle: an ease-out-back with a small swing
// (back past rest by about 3 % of the size after a press to 0.92).
float SpringBack(float t) {
    constexpr float s = 4.0f;
    const float u = t - 1.0f;
    return 1.0f + u * u * ((s + 1.0f) * u + s);
}
}  // namespace

void Selectable::AnimatePress(float dt) {
    if (phase_ == PressPhase::In && !pressed_) {
        phase_ = PressPhase::Out;
        phaseFrom_ = visualScale_;
        phaseTime_ = 0;
    }
    if (phase_ == PressPhase::Rest) return;
    phaseTime_ += dt;
    if (phase_ == PressPhase::In) {
        const float t = pressInSeconds > 0 ? std::min(1.0f, phaseTime_ / pressInSeconds) : 1.0f;
        visualScale_ = phaseFrom_ + (pressScale - phaseFrom_) * t;
        return;
    }
    const float t = pressOutSeconds > 0 ? std::min(1.0f, phaseTime_ / pressOutSeconds) : 1.0f;
    visualScale_ = phaseFrom_ + (1.0f - phaseFrom_) * SpringBack(t);
    if (t >= 1.0f) {
        visualScale_ = 1.0f;
        phase_ = PressPhase::Rest;
    }
}

void Selectable::OnUiTick(float dt) {
    AnimatePress(dt);
    Graphic* g = tintTarget();
    if (!g) return;
    if (transition != Transition::ColorTint) {
        g->SetTint(Color::white());
    } else if (!IsInteractable()) {
        g->SetTint(disabledColor);
    } else {
        g->SetTint(pressed_ ? pressedColor : normalColor);
    }
}

void Selectable::OnEnable() {
    UiSystem::Get().AddTickable(this);
    OnUiTick(0);
}

void Selectable::OnDisable() {
    pressed_ = false;
    phase_ = PressPhase::Rest;
    visualScale_ = 1.0f;
    if (UiSystem* s = UiSystem::Find()) s->RemoveTickable(this);
}

void Button::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    onClick.Invoke();
    if (UiSystem* s = UiSystem::Find()) s->NotifyClick(*this);
}

void Button::Press() {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace bh
