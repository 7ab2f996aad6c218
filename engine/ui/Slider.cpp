#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Guard.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflect.h"
#include "engine/ui/UiEventCodec.h"

namespace bh {

void Slider::RegisterFields(TypeBuilder<Slider>& b) {
    b.Field("fillRect", &Slider::fillRect);
    b.Field("handleRect", &Slider::handleRect);
    b.Field("direction", &Slider::direction);
    b.Field("minValue", &Slider::minValue);
    b.Field("maxValue", &Slider::maxValue);
    b.Field("wholeNumbers", &Slider::wholeNumbers);
    b.Field("value", &Slider::value_);
    b.Field("onValueChanged", &Slider::onValueChanged);
}

BH_REFLECT(Slider) {
    Slider::RegisterFields(b);
}

float Slider::Clamp(float v) const {
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::Set(float v, bool notify) {
    BH_GUARD(std::isfinite(v), "slider '", gameObject() ? gameObject()->name : "",
             "' kept its value: ", v, " is not a number");
    v = Clamp(v);
    const bool changed = v != value_;
    value_ = v;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const bool vertical =
        direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    const bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const int axis = vertical ? 1 : 0;
    const auto set = [](Vector2& v, int a, float x) { (a == 0 ? v.x : v.y) = x; };
    if (RectTransform* fill = fillRect.get()) {
        if (reverse) {
            set(fill->anchorMin, axis, 1 - t);
            set(fill->anchorMax, axis, 1);
        } else {
            set(fill->anchorMin, axis, 0);
            set(fill->anchorMax, axis, t);
        }
    }
    if (RectTransform* handle = handleRect.get()) {
        const float at = reverse ? 1 - t : t;
        set(handle->anchorMin, axis, at);
        set(handle->anchorMax, axis, at);
    }
}

void Slider::SetFromPointer(const PointerEventData& e) {
    // Along the area the fill (or the handle) moves in, else along the slider itself.
    RectTransform* area = nullptr;
    for (RectTransform* r : {fillRect.get(), handleRect.get()}) {
        if (!r) continue;
        if (Transform* p = r->transform()->parent()) {
            area = p->gameObject()->GetComponent<RectTransform>();
            if (area) break;
        }
    }
    if (!area) area = GetComponent<RectTransform>();
    Vector2 local;
    if (!area || !area->ScreenToLocal(e.position, local)) return;
    const UiRect r = area->rect();
    const bool vertical =
        direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    const bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    float t = vertical ? (r.height > 0 ? (local.y - r.y) / r.height : 0)
                       : (r.width > 0 ? (local.x - r.x) / r.width : 0);
    t = std::clamp(t, 0.0f, 1.0f);
    if (reverse) t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) {
    e.useDragThreshold = false;
}

void Slider::OnUiTick(float dt) {
    Selectable::OnUiTick(dt);
    UpdateVisuals();
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    value_ = Clamp(value_);
    UpdateVisuals();
}

}  // namespace bh
