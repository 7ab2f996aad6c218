#include "game/ui/AnchorUI.h"

#include "engine/scene/Reflect.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

BH_REFLECT(AnchorUI) {
    b.Field("m_canvas", &AnchorUI::m_canvas);
    b.Field("direction", &AnchorUI::direction);
    b.Field("distance", &AnchorUI::distance);
    b.Field("isSideUpDown", &AnchorUI::isSideUpDown);
}

void AnchorUI::Start() {
    Place();
}

void AnchorUI::Update() {
    Place();
}

void AnchorUI::Place() {
    const bh::RectTransform* canvas = m_canvas;
    if (!canvas) return;
    const bh::UiRect r = canvas->rect();
    bh::Transform* t = transform();
    const bh::Vector3 p = t->localPosition();
    const float d = static_cast<float>(direction);
    // The horizontal case takes half the edge coordinate, as the layouts were made for it.
    if (isSideUpDown)
        t->SetLocalPosition({p.x, distance + r.y * d, 0});
    else
        t->SetLocalPosition({distance + r.x * 0.5f * d, p.y, 0});
}
