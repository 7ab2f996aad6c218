#pragma once
// The developer panel of both scenes: jump to any stage, reset the save, set the gem balance,
// and drive the stage controller's display mode (hidden cubes, finger image, no interface,
// colour and camera overrides, frame rate). Every setting goes to the store at once, so the
// next game scene of the run applies it again. The panel's controls are ordinary widgets on
// its child objects, bound to the handlers below in the scene; in a window the developer
// overlay draws them and writes back through the widgets, headless they work all the same.
#include <array>
#include <cstdint>
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/play/DevPanelHandle.h"

namespace bh {
class ColorPicker;
class Image;
class InputField;
class Slider;
class Text;
class Toggle;
}  // namespace bh

class DevelopPanel : public DevPanelHandle {
    BH_TYPE(DevelopPanel, DevPanelHandle)
public:
    enum class ColorPickerOpen : int32_t { None = 0, Background = 1, Floor = 2 };

    bh::Ref<bh::Text> m_stageNum;
    int StageNum = 1;

    bh::Ref<bh::Toggle> playerHideToggle;
    bh::Ref<bh::Toggle> thumbHideToggle;
    bh::Ref<bh::Toggle> UIHideToggle;
    bh::Ref<bh::Toggle> CameraSettingToggle;
    bh::Ref<bh::Toggle> FPSToggle;
    bh::Ref<bh::Toggle> bgColorChangeToggle;
    bh::Ref<bh::Toggle> flColorChangeToggle;

    bh::Ref<bh::ColorPicker> m_ColorPicker;
    ColorPickerOpen pickerstate = ColorPickerOpen::None;
    bh::Ref<bh::Image> BackgroundImage;
    bh::Ref<bh::Image> FloorImage;

    bh::Ref<bh::InputField> pos_XField;
    bh::Ref<bh::InputField> pos_YField;
    bh::Ref<bh::InputField> pos_ZField;
    bh::Ref<bh::InputField> rot_XField;
    bh::Ref<bh::InputField> rot_YField;
    bh::Ref<bh::InputField> rot_ZField;
    bh::Ref<bh::Text> fovValueLabel;
    bh::Ref<bh::Slider> fovslider;

    bh::Ref<bh::Text> currentABTest;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    // Stage control.
    void BackButton();
    void StartButton();
    void StageReset();
    void Up1Button();
    void Up10Button();
    void Down1Button();
    void Down10Button();

    // Display toggles.
    void OnPlayerHideChange(bool show);
    void OnThymbHideChange(bool show);
    void OnUIHideChange(bool show);
    void OnFPSHideChange(bool show);
    void OnBackgroundColorChange(bool show);
    void OnFloorColorChange(bool show);

    // Colour overrides.
    void OnBackgroundImage();
    void OnFloorImage();
    void OnColorPickerCloseBTN();

    // Camera overrides.
    void OnCameraPositionChange(bool show);
    void OnPosXChange(std::string _value);
    void OnPosYChange(std::string _value);
    void OnPosZChange(std::string _value);
    void OnRotXChange(std::string _value);
    void OnRotYChange(std::string _value);
    void OnRotZChange(std::string _value);
    void OnFovChange(float value);

    // Gem balance.
    void Gem999();
    void Gem0();

    // A stored colour text as a colour: "#" optional, #RGB, #RGBA, #RRGGBB or #RRGGBBAA;
    // anything else is logged and reads as white (ColorCode, which the stage controller reads
    // its stored colours with too).
    static bh::Color UpdateColor(std::string newHex);

    void Open() override;

private:
    void ShowStageNum();
    void SetGems(int gems);
    void SetCameraControlsEnabled(bool enabled);
    void FillCameraControls();
    // Axis 0, 1, 2 of the rig's position (rotation false) or Euler angles (rotation true).
    void CameraFieldChange(const char* key, int axis, bool rotation, const std::string& text);
    void DrawOverlay();
    int overlayPanel_ = 0;
    // What the overlay's six camera fields hold while they are being typed in.
    std::array<std::array<char, 64>, 6> cameraFieldText_{};
};
