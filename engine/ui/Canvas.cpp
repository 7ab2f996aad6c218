#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Screen.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace bh {

BH_REFLECT(Canvas) {
    b.Field("renderMode", &Canvas::renderMode);
    b.Field("referenceResolution", &Canvas::referenceResolution);
    b.Field("screenMatchMode", &Canvas::screenMatchMode);
    b.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    b.Field("sortingOrder", &Canvas::sortingOrder);
    b.Field("renderCamera", &Canvas::renderCamera);
}

float Canvas::ScaleFor(float width, float height, Vector2 reference, ScreenMatchMode mode,
                       float match) {
    if (width <= 0 || height <= 0 || reference.x <= 0 || reference.y <= 0) return 1.0f;
    const float sx = width / reference.x;
    const float sy = height / reference.y;
    switch (mode) {
        case ScreenMatchMode::Expand:
            return std::min(sx, sy);
        case ScreenMatchMode::Shrink:
            return std::max(sx, sy);
        default: {
            const float t = std::clamp(match, 0.0f, 1.0f);
            return std::exp2(std::log2(sx) * (1 - t) + std::log2(sy) * t);
        }
    }
}

float Canvas::scaleFactor() const {
    if (!isScreenSpace()) return 1.0f;
    return ScaleFor(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()),
                    referenceResolution, screenMatchMode, matchWidthOrHeight);
}

UiRect Canvas::rect() const {
    if (!isScreenSpace()) {
        const RectTransform* rt = GetComponent<RectTransform>();
        const Vector2 size = rt ? rt->sizeDelta : referenceResolution;
        const Vector2 pivot = rt ? rt->pivot : Vector2{0.5f, 0.5f};
        return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    }
    const float s = scaleFactor();
    const float w = static_cast<float>(Screen::width()) / s;
    const float h = static_cast<float>(Screen::height()) / s;
    return {-w * 0.5f, -h * 0.5f, w, h};
}

bool Canvas::IsShown() const {
    if (!isActiveAndEnabled()) return false;
    GameObject* cam = renderCamera.get();
    if (!cam) return true;
    if (!cam->activeInHierarchy()) return false;
    // The camera type belongs to the renderer; reach it by name so the interface does not
    // depend on it.
    static const TypeInfo* cameraType = TypeRegistry::Find("Camera");
    if (!cameraType) cameraType = TypeRegistry::Find("Camera");
    if (cameraType) {
        if (Component* c = cam->GetComponent(*cameraType)) return c->enabled();
    }
    return true;
}

Vector2 Canvas::ScreenToCanvasPoint(Vector2 px) const {
    const float s = scaleFactor();
    return {(px.x - static_cast<float>(Screen::width()) * 0.5f) / s,
            (px.y - static_cast<float>(Screen::height()) * 0.5f) / s};
}

Vector2 Canvas::CanvasToScreenPoint(Vector2 p) const {
    const float s = scaleFactor();
    return {p.x * s + static_cast<float>(Screen::width()) * 0.5f,
            p.y * s + static_cast<float>(Screen::height()) * 0.5f};
}

Vector3 Canvas::ScreenToWorldPoint(Vector2 px) const {
    const Vector2 c = ScreenToCanvasPoint(px);
    return transform()->TransformPoint({c.x, c.y, 0});
}

Canvas* Canvas::Of(const GameObject* go) {
    Canvas* found = nullptr;
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) found = c;
    }
    return found;
}

bool Canvas::IsRoot(const Canvas* canvas) {
    for (const Transform* t = canvas->transform()->parent(); t; t = t->parent()) {
        if (t->gameObject()->GetComponent<Canvas>()) return false;
    }
    return true;
}

void Canvas::OnEnable() {
    UiSystem::Get().AddCanvas(this);
}
void Canvas::OnDisable() {
    if (UiSystem* s = UiSystem::Find()) s->RemoveCanvas(this);
}

}  // namespace bh
