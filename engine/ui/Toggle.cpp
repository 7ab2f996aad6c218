#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/scene/Reflect.h"
#include "engine/ui/UiEventCodec.h"
#include "engine/ui/UiSystem.h"

namespace bh {

void Toggle::RegisterFields(TypeBuilder<Toggle>& b) {
    b.Field("isOn", &Toggle::isOn_);
    b.Field("graphic", &Toggle::graphic);
    b.Field("group", &Toggle::group);
    b.Field("onValueChanged", &Toggle::onValueChanged);
}

BH_REFLECT(Toggle) {
    Toggle::RegisterFields(b);
}

BH_REFLECT(ToggleGroup) {
    b.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
}

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    isOn_ = on;
    if (Graphic* g = graphic.get()) g->SetFade(isOn_ ? 1.0f : 0.0f);
    if (on && isActiveAndEnabled()) {
        if (ToggleGroup* gr = group.get()) gr->TurnedOn(this);
    }
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    ToggleGroup* gr = group.get();
    if (isOn_ && gr && !gr->allowSwitchOff && isActiveAndEnabled()) return;
    SetIsOn(!isOn_);
    if (UiSystem* s = UiSystem::Find()) s->NotifyClick(*this);
}

void Toggle::OnUiTick(float dt) {
    Selectable::OnUiTick(dt);
    if (Graphic* g = graphic.get()) g->SetFade(isOn_ ? 1.0f : 0.0f);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* gr = group.get()) gr->Register(this);
}

void Toggle::OnDisable() {
    if (ToggleGroup* gr = group.get()) gr->Unregister(this);
    Selectable::OnDisable();
}

void ToggleGroup::Register(Toggle* t) {
    for (const auto& r : toggles_) {
        if (r.get() == t) return;
    }
    toggles_.push_back(t);
    // A group that must keep one on keeps only the first that is on.
    if (t->isOn() && !allowSwitchOff) {
        for (const auto& r : toggles_) {
            if (Toggle* o = r.get(); o && o != t && o->isOn()) {
                t->SetIsOnWithoutNotify(false);
                break;
            }
        }
    }
}

void ToggleGroup::Unregister(Toggle* t) {
    std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r.get() == t; });
}

void ToggleGroup::TurnedOn(Toggle* t) {
    const std::vector<Ref<Toggle>> others = toggles_;
    for (const auto& r : others) {
        if (Toggle* o = r.get(); o && o != t && o->isOn()) o->SetIsOn(false);
    }
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (const auto& r : toggles_) {
        if (Toggle* t = r.get(); t && t->isOn()) out.push_back(t);
    }
    return out;
}

bool ToggleGroup::AnyTogglesOn() const {
    return !ActiveToggles().empty();
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const std::vector<Ref<Toggle>> all = toggles_;
    for (const auto& r : all) {
        if (Toggle* t = r.get()) {
            if (notify) {
                t->SetIsOn(false);
            } else {
                t->SetIsOnWithoutNotify(false);
            }
        }
    }
}

}  // namespace bh
