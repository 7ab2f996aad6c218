// The developer panel: display toggles, colour overrides and the camera controls. Each
// handler stores its setting first, so the next game scene of the run applies it again, and
// then changes the running stage when there is one.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/ColorPicker.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/content/SaveKeys.h"
#include "game/dev/DevelopPanel.h"
#include "game/play/GameManager.h"

namespace {

// A typed number, as a person types it: spaces around it and a leading "+" are fine, anything
// else (letters, a second point, an empty field, "inf", "nan") is not a number.
bool ParseDecimal(std::string_view text, float& out) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    float value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return false;
    out = value;
    return true;
}

std::string DecimalText(float value) {
    if (value == 0) value = 0;  // no "-0" in a field
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", static_cast<double>(value));
    return buf;
}

std::string FovText(float fov) {
    return "FOV : " + DecimalText(fov);
}

bool IsOn(const bh::Toggle* toggle) {
    return toggle && toggle->isOn();
}

}  // namespace

// ---- Display toggles.

void DevelopPanel::OnPlayerHideChange(bool show) {
    bh::PlayerPrefs::SetInt(SaveKeys::PlayerShow, show ? 1 : 0);
    if (GameManager* gm = GameManager::Instance()) gm->PlayerHide(!show);
}

void DevelopPanel::OnThymbHideChange(bool show) {
    bh::PlayerPrefs::SetInt(SaveKeys::ThumbShow, show ? 1 : 0);
    if (GameManager* gm = GameManager::Instance()) gm->ThumbHide(show);
}

void DevelopPanel::OnUIHideChange(bool show) {
    bh::PlayerPrefs::SetInt(SaveKeys::UIShow, show ? 1 : 0);
    if (GameManager* gm = GameManager::Instance()) gm->UIHide(!show);
}

void DevelopPanel::OnFPSHideChange(bool show) {
    bh::PlayerPrefs::SetInt(SaveKeys::FPSShow, show ? 1 : 0);
    if (GameManager* gm = GameManager::Instance()) gm->FPSShow(show);
}

// The colour toggles only arm the override: it shows when a colour is picked, or at the next
// game scene.
void DevelopPanel::OnBackgroundColorChange(bool show) {
    bh::PlayerPrefs::SetInt(SaveKeys::BGColor, show ? 1 : 0);
}

void DevelopPanel::OnFloorColorChange(bool show) {
    bh::PlayerPrefs::SetInt(SaveKeys::FloorColor, show ? 1 : 0);
}

// ---- Colour overrides.

void DevelopPanel::OnBackgroundImage() {
    pickerstate = ColorPickerOpen::Background;
    if (m_ColorPicker) m_ColorPicker->gameObject()->SetActive(true);
}

void DevelopPanel::OnFloorImage() {
    pickerstate = ColorPickerOpen::Floor;
    if (m_ColorPicker) m_ColorPicker->gameObject()->SetActive(true);
}

void DevelopPanel::OnColorPickerCloseBTN() {
    if (m_ColorPicker) {
        const bh::Color picked = m_ColorPicker->color();
        GameManager* gm = GameManager::Instance();
        if (pickerstate == ColorPickerOpen::Background) {
            if (BackgroundImage) BackgroundImage->color = picked;
            if (IsOn(bgColorChangeToggle.get())) {
                if (gm) gm->BGColorChange(true, picked);
                bh::PlayerPrefs::SetString(SaveKeys::HexBGColor, m_ColorPicker->hexText());
            }
        } else if (pickerstate == ColorPickerOpen::Floor) {
            if (FloorImage) FloorImage->color = picked;
            if (IsOn(flColorChangeToggle.get())) {
                if (gm) gm->FloorColorChange(true, picked);
                bh::PlayerPrefs::SetString(SaveKeys::HexFLColor, m_ColorPicker->hexText());
            }
        }
        m_ColorPicker->gameObject()->SetActive(false);
    }
    pickerstate = ColorPickerOpen::None;
}

// ---- Camera overrides.

void DevelopPanel::OnCameraPositionChange(bool show) {
    bh::PlayerPrefs::SetInt(SaveKeys::CameraPosChange, show ? 1 : 0);
    SetCameraControlsEnabled(show);
}

void DevelopPanel::SetCameraControlsEnabled(bool enabled) {
    if (fovslider) fovslider->interactable = enabled;
    for (bh::InputField* field : {pos_XField.get(), pos_YField.get(), pos_ZField.get(),
                                  rot_XField.get(), rot_YField.get(), rot_ZField.get()})
        if (field) field->interactable = enabled;
}

void DevelopPanel::FillCameraControls() {
    bh::Camera* cam = bh::Camera::main();
    if (!cam) return;
    // Quietly: showing where the camera is stores nothing.
    if (fovslider) fovslider->SetValueWithoutNotify(cam->fieldOfView);
    const bh::Vector3 p = cam->transform()->position();
    const bh::Vector3 e = cam->transform()->eulerAngles();
    if (pos_XField) pos_XField->SetTextWithoutNotify(DecimalText(p.x));
    if (pos_YField) pos_YField->SetTextWithoutNotify(DecimalText(p.y));
    if (pos_ZField) pos_ZField->SetTextWithoutNotify(DecimalText(p.z));
    if (rot_XField) rot_XField->SetTextWithoutNotify(DecimalText(e.x));
    if (rot_YField) rot_YField->SetTextWithoutNotify(DecimalText(e.y));
    if (rot_ZField) rot_ZField->SetTextWithoutNotify(DecimalText(e.z));
    if (fovValueLabel) fovValueLabel->text = FovText(cam->fieldOfView);
}

void DevelopPanel::CameraFieldChange(const char* key, int axis, bool rotation,
                                     const std::string& text) {
    float value = 0;
    if (!ParseDecimal(text, value)) return;
    bh::PlayerPrefs::SetFloat(key, value);
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->MainMoveObject) return;
    bh::Transform* rig = gm->MainMoveObject->transform();
    bh::Vector3 v = rotation ? rig->eulerAngles() : rig->position();
    (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value;
    if (rotation)
        rig->SetEulerAngles(v);
    else
        rig->SetPosition(v);
}

void DevelopPanel::OnPosXChange(std::string _value) {
    CameraFieldChange(SaveKeys::PosX, 0, false, _value);
}

void DevelopPanel::OnPosYChange(std::string _value) {
    CameraFieldChange(SaveKeys::PosY, 1, false, _value);
}

void DevelopPanel::OnPosZChange(std::string _value) {
    CameraFieldChange(SaveKeys::PosZ, 2, false, _value);
}

void DevelopPanel::OnRotXChange(std::string _value) {
    CameraFieldChange(SaveKeys::RotX, 0, true, _value);
}

void DevelopPanel::OnRotYChange(std::string _value) {
    CameraFieldChange(SaveKeys::RotY, 1, true, _value);
}

void DevelopPanel::OnRotZChange(std::string _value) {
    CameraFieldChange(SaveKeys::RotZ, 2, true, _value);
}

void DevelopPanel::OnFovChange(float value) {
    if (GameManager* gm = GameManager::Instance()) {
        bh::Camera* cam = gm->MainMoveObject
                              ? gm->MainMoveObject->GetComponentInChildren<bh::Camera>(true)
                              : nullptr;
        if (cam) cam->fieldOfView = value;
        if (fovValueLabel) fovValueLabel->text = FovText(value);
    }
    bh::PlayerPrefs::SetFloat(SaveKeys::CMFov, value);
}
