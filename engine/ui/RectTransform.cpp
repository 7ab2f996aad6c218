#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflect.h"
#include "engine/ui/Canvas.h"

namespace bh {

// The anchored position loads as a Vector2 and is applied once the file is built, when the
// parents' rectangles are known; cloning copies the whole state so the clone knows its
// baseline.
template <>
struct FieldCodec<RectPosition> {
    static constexpr FieldKind kind = FieldKind::Vector2;
    static std::string TypeName() { return "Vector2"; }
    static void Load(RectPosition& v, const Json& j, LoadContext& ctx) {
        v.anchored = detail::ReadVector2(j, ctx);
        RectPosition* state = &v;
        ctx.fixups.push_back([state]() {
            if (state->owner) state->owner->ApplyContentPosition();
        });
    }
    static std::string Describe(const RectPosition& v) {
        return detail::Format(v.owner ? v.owner->anchoredPosition() : v.anchored);
    }
    static void Copy(RectPosition& d, const RectPosition& s, const CloneMap&) {
        d.anchored = s.anchored;
        d.baseline = s.baseline;
        d.baselineValid = s.baselineValid;
    }
};

void RectTransform::RegisterFields(TypeBuilder<RectTransform>& b) {
    b.Field("anchorMin", &RectTransform::anchorMin);
    b.Field("anchorMax", &RectTransform::anchorMax);
    b.Field("pivot", &RectTransform::pivot);
    b.Field("sizeDelta", &RectTransform::sizeDelta);
    b.Field("anchoredPosition", &RectTransform::position_);
}

BH_REFLECT(RectTransform) {
    RectTransform::RegisterFields(b);
}

namespace {

Vector2 Lerp(Vector2 a, Vector2 b, Vector2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}

// The rectangle an object without a RectTransform stands for: its parent's, as seen from
// its own origin (a plain grouping object stretches over its parent).
UiRect PlainRect(const GameObject* go);

UiRect RectOf(const GameObject* go) {
    if (const Canvas* c = go->GetComponent<Canvas>(); c && Canvas::IsRoot(c)) return c->rect();
    if (const RectTransform* rt = go->GetComponent<RectTransform>()) return rt->rect();
    return PlainRect(go);
}

UiRect PlainRect(const GameObject* go) {
    const Transform* parent = go->transform()->parent();
    if (!parent) return {};
    UiRect r = RectOf(parent->gameObject());
    const Vector3& p = go->transform()->localPosition();
    r.x -= p.x;
    r.y -= p.y;
    return r;
}

}  // namespace

RectTransform::RectTransform() {
    position_.owner = this;
}

UiRect RectTransform::ParentRect() const {
    const Transform* parent = transform()->parent();
    if (!parent) return {};
    return RectOf(parent->gameObject());
}

Vector2 RectTransform::ReferenceFor(const UiRect& parent) const {
    const Vector2 a = Lerp(anchorMin, anchorMax, pivot);
    return {parent.x + parent.width * a.x, parent.y + parent.height * a.y};
}

UiRect RectTransform::RectFor(const UiRect& parent) const {
    const float w = parent.width * (anchorMax.x - anchorMin.x) + sizeDelta.x;
    const float h = parent.height * (anchorMax.y - anchorMin.y) + sizeDelta.y;
    return {-pivot.x * w, -pivot.y * h, w, h};
}

UiRect RectTransform::rect() const {
    if (const Canvas* c = GetComponent<Canvas>(); c && Canvas::IsRoot(c)) return c->rect();
    return RectFor(ParentRect());
}

Vector2 RectTransform::AnchorReference() const {
    return ReferenceFor(ParentRect());
}

Vector2 RectTransform::anchoredPosition() const {
    const Vector3& p = transform()->localPosition();
    return Vector2{p.x, p.y} - AnchorReference();
}

void RectTransform::SetAnchoredPosition(Vector2 a) {
    const Vector2 ref = AnchorReference();
    const Vector3& p = transform()->localPosition();
    transform()->SetLocalPosition({ref.x + a.x, ref.y + a.y, p.z});
    position_.baseline = ref;
    position_.baselineValid = true;
}

void RectTransform::ApplyContentPosition() {
    if (const Canvas* c = GetComponent<Canvas>(); c && Canvas::IsRoot(c)) return;
    SetAnchoredPosition(position_.anchored);
}

UiRect RectTransform::Layout(const UiRect& parentRect) {
    const Vector2 ref = ReferenceFor(parentRect);
    if (position_.baselineValid && !(ref == position_.baseline)) {
        const Vector3& p = transform()->localPosition();
        transform()->SetLocalPosition(
            {p.x + ref.x - position_.baseline.x, p.y + ref.y - position_.baseline.y, p.z});
    }
    position_.baseline = ref;
    position_.baselineValid = true;
    return RectFor(parentRect);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const UiRect parent = ParentRect();
    if (axis == Axis::Horizontal) {
        sizeDelta.x = size - parent.width * (anchorMax.x - anchorMin.x);
    } else {
        sizeDelta.y = size - parent.height * (anchorMax.y - anchorMin.y);
    }
}

Vector2 RectTransform::offsetMin() const {
    const Vector2 a = anchoredPosition();
    return {a.x - sizeDelta.x * pivot.x, a.y - sizeDelta.y * pivot.y};
}

Vector2 RectTransform::offsetMax() const {
    const Vector2 a = anchoredPosition();
    return {a.x + sizeDelta.x * (1 - pivot.x), a.y + sizeDelta.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMin(Vector2 v) {
    const Vector2 change = v - offsetMin();
    sizeDelta -= change;
    SetAnchoredPosition(anchoredPosition() +
                        Vector2{change.x * (1 - pivot.x), change.y * (1 - pivot.y)});
}

void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 change = v - offsetMax();
    sizeDelta += change;
    SetAnchoredPosition(anchoredPosition() + Vector2{change.x * pivot.x, change.y * pivot.y});
}

void RectTransform::SetAnchorPreset(AnchorPreset preset, bool setPivot, bool keepPosition) {
    Vector2 mn, mx;
    switch (preset) {
        case AnchorPreset::StretchTop:
            mn = {0, 1};
            mx = {1, 1};
            break;
        case AnchorPreset::StretchMiddle:
            mn = {0, 0.5f};
            mx = {1, 0.5f};
            break;
        case AnchorPreset::StretchBottom:
            mn = {0, 0};
            mx = {1, 0};
            break;
        case AnchorPreset::StretchLeft:
            mn = {0, 0};
            mx = {0, 1};
            break;
        case AnchorPreset::StretchCenter:
            mn = {0.5f, 0};
            mx = {0.5f, 1};
            break;
        case AnchorPreset::StretchRight:
            mn = {1, 0};
            mx = {1, 1};
            break;
        case AnchorPreset::StretchAll:
            mn = {0, 0};
            mx = {1, 1};
            break;
        default: {
            const int i = static_cast<int>(preset);
            const float x = static_cast<float>(i % 3) * 0.5f;
            const float y = 1.0f - static_cast<float>(i / 3) * 0.5f;
            mn = mx = {x, y};
        }
    }
    const UiRect parent = ParentRect();
    const UiRect before = rect();
    Vector2 newPivot = pivot;
    if (setPivot) newPivot = {mn.x == mx.x ? mn.x : 0.5f, mn.y == mx.y ? mn.y : 0.5f};
    if (keepPosition) {
        // Same rectangle in the parent: the size stays, the pivot moves within it.
        const Vector3 p = transform()->localPosition();
        const Vector2 shift{(newPivot.x - pivot.x) * before.width,
                            (newPivot.y - pivot.y) * before.height};
        anchorMin = mn;
        anchorMax = mx;
        pivot = newPivot;
        sizeDelta = {before.width - parent.width * (mx.x - mn.x),
                     before.height - parent.height * (mx.y - mn.y)};
        transform()->SetLocalPosition({p.x + shift.x, p.y + shift.y, p.z});
        position_.baseline = ReferenceFor(parent);
        position_.baselineValid = true;
    } else {
        anchorMin = mn;
        anchorMax = mx;
        pivot = newPivot;
        if (mn.x != mx.x) sizeDelta.x = 0;
        if (mn.y != mx.y) sizeDelta.y = 0;
        SetAnchoredPosition({0, 0});
    }
}

bool RectTransform::ScreenToLocal(Vector2 px, Vector2& local) const {
    if (!hasLayout_) return false;
    // The element's plane maps to the screen by a homography (x, y, 1) -> (X, Y, W): invert
    // its 3x3 part.
    const Matrix4x4& m = toPixels_;
    const float a = m.at(0, 0), b = m.at(0, 1), c = m.at(0, 3);
    const float d = m.at(1, 0), e = m.at(1, 1), f = m.at(1, 3);
    const float g = m.at(3, 0), h = m.at(3, 1), i = m.at(3, 3);
    // Solve [a-g*px, b-h*px; d-g*py, e-h*py] [x y] = [px*i - c, py*i - f].
    const float m00 = a - g * px.x, m01 = b - h * px.x;
    const float m10 = d - g * px.y, m11 = e - h * px.y;
    const float r0 = px.x * i - c, r1 = px.y * i - f;
    const float det = m00 * m11 - m01 * m10;
    if (det > -1e-12f && det < 1e-12f) return false;
    local = {(r0 * m11 - m01 * r1) / det, (m00 * r1 - r0 * m10) / det};
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 px) const {
    Vector2 local;
    return ScreenToLocal(px, local) && rect().Contains(local);
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    const UiRect r = rect();
    const Transform* t = transform();
    out[0] = t->TransformPoint({r.xMin(), r.yMin(), 0});
    out[1] = t->TransformPoint({r.xMin(), r.yMax(), 0});
    out[2] = t->TransformPoint({r.xMax(), r.yMax(), 0});
    out[3] = t->TransformPoint({r.xMax(), r.yMin(), 0});
}

}  // namespace bh
