#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflect.h"
#include "engine/ui/UiEventCodec.h"
#include "engine/ui/UiSystem.h"

namespace bh {

BH_REFLECT(ScrollRect) {
    b.Field("content", &ScrollRect::content);
    b.Field("viewport", &ScrollRect::viewport);
    b.Field("horizontal", &ScrollRect::horizontal);
    b.Field("vertical", &ScrollRect::vertical);
    b.Field("movementType", &ScrollRect::movementType);
    b.Field("elasticity", &ScrollRect::elasticity);
    b.Field("inertia", &ScrollRect::inertia);
    b.Field("decelerationRate", &ScrollRect::decelerationRate);
    b.Field("onValueChanged", &ScrollRect::onValueChanged);
}

namespace {

// A critically damped spring towards `target` (the usual SmoothDamp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}

// How far a pull beyond the edge shows: less and less the further it goes.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    const float k = 1.0f - 1.0f / (std::fabs(over) * 0.55f / viewSize + 1.0f);
    return k * viewSize * (over < 0 ? -1.0f : 1.0f);
}

float& Axis(Vector2& v, int a) {
    return a == 0 ? v.x : v.y;
}
float Axis(const Vector2& v, int a) {
    return a == 0 ? v.x : v.y;
}

}  // namespace

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.get()) return v;
    return GetComponent<RectTransform>();
}

bool ScrollRect::AcceptsPointer() const {
    return content.get() != nullptr;
}

Vector2 ScrollRect::Offset(Vector2 delta) const {
    Vector2 offset;
    RectTransform* c = content.get();
    RectTransform* v = View();
    if (!c || !v || movementType == MovementType::Unrestricted) return offset;
    const UiRect view = v->rect();
    const UiRect cr = c->rect();
    const Vector3 p = c->transform()->localPosition();
    const Vector3 s = c->transform()->localScale();
    Vector2 min{p.x + cr.x * s.x, p.y + cr.y * s.y};
    Vector2 size{cr.width * s.x, cr.height * s.y};
    // Content smaller than the view behaves as if it filled it, placed by its pivot.
    for (int a = 0; a < 2; ++a) {
        const float excess = Axis(view.size(), a) - Axis(size, a);
        if (excess > 0) {
            Axis(min, a) -= excess * Axis(c->pivot, a);
            Axis(size, a) = Axis(view.size(), a);
        }
    }
    for (int a = 0; a < 2; ++a) {
        if ((a == 0 && !horizontal) || (a == 1 && !vertical)) continue;
        const float lo = Axis(min, a) + Axis(delta, a);
        const float hi = lo + Axis(size, a);
        const float maxOffset = Axis(view.max(), a) - hi;
        const float minOffset = Axis(view.min(), a) - lo;
        if (a == 0) {
            if (minOffset < -0.001f) {
                Axis(offset, a) = minOffset;
            } else if (maxOffset > 0.001f) {
                Axis(offset, a) = maxOffset;
            }
        } else {
            if (maxOffset > 0.001f) {
                Axis(offset, a) = maxOffset;
            } else if (minOffset < -0.001f) {
                Axis(offset, a) = minOffset;
            }
        }
    }
    return offset;
}

bool ScrollRect::LocalPointer(const PointerEventData& e, Vector2& local) const {
    RectTransform* v = View();
    return v && v->ScreenToLocal(e.position, local);
}

void ScrollRect::SetContentPosition(Vector2 p) {
    RectTransform* c = content.get();
    if (!c) return;
    Vector2 current = c->anchoredPosition();
    if (!horizontal) p.x = current.x;
    if (!vertical) p.y = current.y;
    if (p == current) return;
    c->SetAnchoredPosition(p);
    onValueChanged.Invoke(Vector2{0, verticalNormalizedPosition()});
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    velocity_ = {0, 0};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* c = content.get();
    if (!c || !LocalPointer(e, pointerStart_)) return;
    contentStart_ = c->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* c = content.get();
    Vector2 local;
    if (!dragging_ || !c || !LocalPointer(e, local)) return;
    Vector2 position = contentStart_ + (local - pointerStart_);
    const Vector2 offset = Offset(position - c->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        const UiRect view = View()->rect();
        for (int a = 0; a < 2; ++a) {
            if (Axis(offset, a) != 0) {
                Axis(position, a) -= RubberDelta(Axis(offset, a), Axis(view.size(), a));
            }
        }
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::OnUiTick(float dt) {
    RectTransform* c = content.get();
    if (!c || dt <= 0) return;
    const Vector2 offset = Offset({0, 0});
    if (!dragging_ && (!(offset == Vector2{}) || !(velocity_ == Vector2{}))) {
        Vector2 position = c->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            float& v = Axis(velocity_, a);
            if (movementType == MovementType::Elastic && Axis(offset, a) != 0) {
                const float p = Axis(position, a);
                Axis(position, a) = SmoothDamp(p, p + Axis(offset, a), v, elasticity, dt);
                if (std::fabs(v) < 1) v = 0;
            } else if (inertia) {
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                Axis(position, a) += v * dt;
            } else {
                v = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            position += Offset(position - c->anchoredPosition());
        }
        SetContentPosition(position);
    }
    if (dragging_ && inertia) {
        const Vector2 now = c->anchoredPosition();
        const Vector2 measured = (now - previousPosition_) / dt;
        const float k = std::min(1.0f, dt * 10);
        velocity_ = velocity_ + (measured - velocity_) * k;
    }
    previousPosition_ = c->anchoredPosition();
}

float ScrollRect::verticalNormalizedPosition() const {
    RectTransform* c = content.get();
    RectTransform* v = View();
    if (!c || !v) return 0;
    const UiRect view = v->rect();
    const UiRect cr = c->rect();
    const float p = c->transform()->localPosition().y;
    const float contentMin = p + cr.y;
    const float range = cr.height - view.height;
    if (range <= 0) return 0;
    // 0 when the content's bottom meets the view's bottom, 1 when its top meets the top.
    return std::clamp((view.y - contentMin) / range, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float t) {
    RectTransform* c = content.get();
    RectTransform* v = View();
    if (!c || !v) return;
    const UiRect view = v->rect();
    const UiRect cr = c->rect();
    const float range = cr.height - view.height;
    if (range <= 0) return;  // the whole list fits: nothing to scroll
    const float contentMin = view.y - std::clamp(t, 0.0f, 1.0f) * range;
    const Vector3 p = c->transform()->localPosition();
    const float dy = (contentMin - cr.y) - p.y;
    SetContentPosition(c->anchoredPosition() + Vector2{0, dy});
    velocity_ = {0, 0};
}

void ScrollRect::OnEnable() {
    UiSystem::Get().AddTickable(this);
    if (RectTransform* c = content.get()) previousPosition_ = c->anchoredPosition();
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {0, 0};
    if (UiSystem* s = UiSystem::Find()) s->RemoveTickable(this);
}

}  // namespace bh
