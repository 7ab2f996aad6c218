#include "engine/ui/Graphic.h"

#include "engine/scene/Reflect.h"

namespace bh {

BH_REFLECT(Graphic) {
    b.Field("color", &Graphic::color);
    b.Field("raycastTarget", &Graphic::raycastTarget);
}

Vector2 UiEmitContext::ToPixels(float x, float y) const {
    const Vector3 p = toPixels.MultiplyPoint({x, y, 0});
    return {p.x, p.y};
}

bool UiEmitContext::Visible(float x, float y) const {
    if (!perspective) return true;
    const Matrix4x4& m = toPixels;
    const float w = m.at(3, 0) * x + m.at(3, 1) * y + m.at(3, 3);
    return w > 1e-4f;
}

Color Graphic::FinalColor(const Color& base, float groupAlpha) const {
    Color c = base * tint_;
    c.a *= fade_ * groupAlpha;
    return c;
}

}  // namespace bh
