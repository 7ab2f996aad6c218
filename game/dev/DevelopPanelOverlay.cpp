// The developer panel as a window of the developer overlay. It reads the panel's widgets and
// writes back through them (or calls the panel's handlers for its buttons), so the overlay
// and a headless run go through exactly the same code.
#include <imgui.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "engine/ui/ColorPicker.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/dev/DevelopPanel.h"

namespace {

void ToggleRow(const char* label, bh::Toggle* toggle) {
    if (!toggle) return;
    bool on = toggle->isOn();
    if (ImGui::Checkbox(label, &on)) toggle->SetIsOn(on);
}

// The field's text is handed over when the edit ends, as a phone keyboard's "done" would;
// until then the typing lives in `buf`, and outside an edit `buf` follows the field.
void NumberField(const char* label, bh::InputField* field, std::array<char, 64>& buf) {
    if (!field) return;
    ImGui::BeginDisabled(!field->interactable);
    // Three to a row: six characters wide where the screen has room, narrower on a phone
    // held upright, so the row never runs off its right edge.
    const ImGuiStyle& style = ImGui::GetStyle();
    const float room = ImGui::GetIO().DisplaySize.x - 2 * style.WindowPadding.x - 20.0f;
    const float perField =
        room / 3 - ImGui::CalcTextSize(label).x - style.ItemInnerSpacing.x - style.ItemSpacing.x;
    const float em = ImGui::GetFontSize();
    ImGui::SetNextItemWidth(std::clamp(perField, em * 2.5f, em * 6));
    // A click selects the whole number, so typing replaces it.
    ImGui::InputText(label, buf.data(), buf.size(), ImGuiInputTextFlags_AutoSelectAll);
    if (ImGui::IsItemDeactivatedAfterEdit()) field->SetText(buf.data());
    if (!ImGui::IsItemActive()) std::snprintf(buf.data(), buf.size(), "%s", field->text().c_str());
    ImGui::EndDisabled();
}

bool Swatch(const char* label, const bh::Image* image) {
    const bh::Color c = image ? image->color : bh::Color::white();
    return ImGui::ColorButton(label, ImVec4(c.r, c.g, c.b, c.a), ImGuiColorEditFlags_NoAlpha,
                              ImVec2(ImGui::GetFontSize() * 3, ImGui::GetFontSize() * 1.5f));
}

}  // namespace

void DevelopPanel::DrawOverlay() {
    ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
    // Never wider or taller than the screen, so every control stays in reach.
    const ImVec2 screen = ImGui::GetIO().DisplaySize;
    ImGui::SetNextWindowSizeConstraints(
        ImVec2(0, 0), ImVec2(std::max(100.0f, screen.x - 20), std::max(100.0f, screen.y - 20)));
    if (!ImGui::Begin("Developer", nullptr,
                      ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings)) {
        ImGui::End();
        return;
    }
    if (currentABTest) ImGui::Text("Cohort: %s", currentABTest->text.c_str());

    ImGui::Separator();
    if (ImGui::Button("-10")) Down10Button();
    ImGui::SameLine();
    if (ImGui::Button("-1")) Down1Button();
    ImGui::SameLine();
    ImGui::Text("Stage %s", m_stageNum ? m_stageNum->text.c_str() : "?");
    ImGui::SameLine();
    if (ImGui::Button("+1")) Up1Button();
    ImGui::SameLine();
    if (ImGui::Button("+10")) Up10Button();
    if (ImGui::Button("Start")) StartButton();
    ImGui::SameLine();
    if (ImGui::Button("Reset all progress")) StageReset();

    ImGui::Separator();
    ToggleRow("Hide cubes", playerHideToggle.get());
    ToggleRow("Finger image", thumbHideToggle.get());
    ToggleRow("Hide interface", UIHideToggle.get());
    ToggleRow("Frame rate", FPSToggle.get());

    ImGui::Separator();
    ToggleRow("Background colour", bgColorChangeToggle.get());
    ImGui::SameLine();
    if (Swatch("##background", BackgroundImage.get())) OnBackgroundImage();
    ToggleRow("Floor colour", flColorChangeToggle.get());
    ImGui::SameLine();
    if (Swatch("##floor", FloorImage.get())) OnFloorImage();
    if (pickerstate != ColorPickerOpen::None) {
        ImGui::Text("Picking the %s colour",
                    pickerstate == ColorPickerOpen::Background ? "background" : "floor");
        ImGui::SameLine();
        if (ImGui::Button("Close picker")) OnColorPickerCloseBTN();
    }

    ImGui::Separator();
    ToggleRow("Camera override", CameraSettingToggle.get());
    NumberField("Pos X", pos_XField.get(), cameraFieldText_[0]);
    ImGui::SameLine();
    NumberField("Pos Y", pos_YField.get(), cameraFieldText_[1]);
    ImGui::SameLine();
    NumberField("Pos Z", pos_ZField.get(), cameraFieldText_[2]);
    NumberField("Rot X", rot_XField.get(), cameraFieldText_[3]);
    ImGui::SameLine();
    NumberField("Rot Y", rot_YField.get(), cameraFieldText_[4]);
    ImGui::SameLine();
    NumberField("Rot Z", rot_ZField.get(), cameraFieldText_[5]);
    if (fovslider) {
        float fov = fovslider->value();
        ImGui::BeginDisabled(!fovslider->interactable);
        if (ImGui::SliderFloat("##fov", &fov, fovslider->minValue, fovslider->maxValue, "%.1f"))
            fovslider->SetValue(fov);
        ImGui::EndDisabled();
        ImGui::SameLine();
        ImGui::TextUnformatted(fovValueLabel ? fovValueLabel->text.c_str() : "FOV");
    }

    ImGui::Separator();
    if (ImGui::Button("Gems 999")) Gem999();
    ImGui::SameLine();
    if (ImGui::Button("Gems 0")) Gem0();
    ImGui::SameLine();
    if (ImGui::Button("Back")) BackButton();
    ImGui::End();
}
