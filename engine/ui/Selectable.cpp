#include "engine/ui/Selectable.h"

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
}
void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
}

void Selectable::OnUiTick(float) {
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
