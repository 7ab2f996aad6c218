#include "engine/ui/ColorPicker.h"

#include <imgui.h>

#include <algorithm>

#include "engine/scene/Reflect.h"
#include "engine/ui/DevOverlay.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventCodec.h"

namespace bh {

BH_REFLECT(ColorPicker) {
    b.Field("title", &ColorPicker::title);
    b.Field("showAlpha", &ColorPicker::showAlpha);
    b.Field("onValueChanged", &ColorPicker::onValueChanged);
}

void ColorPicker::SetColor(const Color& c) {
    hex_ = c.ToHex(showAlpha);
    if (c == color_) return;
    color_ = c;
    onValueChanged.Invoke(color_);
}

bool ColorPicker::SetHexText(const std::string& hex) {
    const auto parsed = Color::FromHex(hex);
    if (!parsed) return false;
    SetColor(*parsed);
    return true;
}

void ColorPicker::OnEnable() {
    panel_ = DevOverlay::AddPanel("ColorPicker", [this]() { DrawOverlay(); });
}

void ColorPicker::OnDisable() {
    DevOverlay::RemovePanel(panel_);
    panel_ = 0;
}

void ColorPicker::DrawOverlay() {
    // Over the element's rectangle when the layout knows it, else where ImGui puts it.
    if (const RectTransform* rt = GetComponent<RectTransform>(); rt && rt->hasLayout()) {
        const UiRect r = rt->rect();
        const Vector3 a = rt->layoutToPixels().MultiplyPoint({r.xMin(), r.yMax(), 0});
        const Vector3 b = rt->layoutToPixels().MultiplyPoint({r.xMax(), r.yMin(), 0});
        const Vector2 topLeft = DevOverlay::ToOverlay({std::min(a.x, b.x), std::max(a.y, b.y)});
        const Vector2 bottomRight = DevOverlay::ToOverlay({std::max(a.x, b.x), std::min(a.y, b.y)});
        ImGui::SetNextWindowPos(ImVec2(topLeft.x, topLeft.y), ImGuiCond_Always);
        ImGui::SetNextWindowSize(ImVec2(std::max(200.0f, bottomRight.x - topLeft.x),
                                        std::max(200.0f, bottomRight.y - topLeft.y)),
                                 ImGuiCond_Always);
    }
    const std::string label = title + "##" + std::to_string(GetInstanceID());
    if (ImGui::Begin(label.c_str(), nullptr,
                     ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings |
                         ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoResize)) {
        Color c = color_;
        if (DevOverlay::ColorPickerWithCode("picker", c, showAlpha)) SetColor(c);
    }
    ImGui::End();
}

}  // namespace bh
