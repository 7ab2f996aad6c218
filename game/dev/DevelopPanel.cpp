// The developer panel: its wiring, opening, stage control and gem shortcuts. The display and
// camera handlers are in DevelopPanelDisplay.cpp, the overlay window in DevelopPanelOverlay.cpp.
#include "game/dev/DevelopPanel.h"

#include <algorithm>
#include <string>

#include "engine/platform/Log.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/PublisherSdk.h"
#include "engine/services/Services.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/ColorPicker.h"
#include "engine/ui/DevOverlay.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiMethods.h"
#include "game/content/ColorCode.h"
#include "game/content/Ledger.h"
#include "game/content/SaveKeys.h"
#include "game/content/SavedState.h"
#include "game/menu/MainMenuManager.h"
#include "game/ui/UIManager.h"

BH_REFLECT(DevelopPanel) {
    b.Field("m_stageNum", &DevelopPanel::m_stageNum);
    b.Field("StageNum", &DevelopPanel::StageNum);
    b.Field("playerHideToggle", &DevelopPanel::playerHideToggle);
    b.Field("thumbHideToggle", &DevelopPanel::thumbHideToggle);
    b.Field("UIHideToggle", &DevelopPanel::UIHideToggle);
    b.Field("CameraSettingToggle", &DevelopPanel::CameraSettingToggle);
    b.Field("FPSToggle", &DevelopPanel::FPSToggle);
    b.Field("bgColorChangeToggle", &DevelopPanel::bgColorChangeToggle);
    b.Field("flColorChangeToggle", &DevelopPanel::flColorChangeToggle);
    b.Field("m_ColorPicker", &DevelopPanel::m_ColorPicker);
    b.Field("pickerstate", &DevelopPanel::pickerstate, {0, 2});
    b.Field("BackgroundImage", &DevelopPanel::BackgroundImage);
    b.Field("FloorImage", &DevelopPanel::FloorImage);
    b.Field("pos_XField", &DevelopPanel::pos_XField);
    b.Field("pos_YField", &DevelopPanel::pos_YField);
    b.Field("pos_ZField", &DevelopPanel::pos_ZField);
    b.Field("rot_XField", &DevelopPanel::rot_XField);
    b.Field("rot_YField", &DevelopPanel::rot_YField);
    b.Field("rot_ZField", &DevelopPanel::rot_ZField);
    b.Field("fovValueLabel", &DevelopPanel::fovValueLabel);
    b.Field("fovslider", &DevelopPanel::fovslider);
    b.Field("currentABTest", &DevelopPanel::currentABTest);
}

BH_UI_METHODS(DevelopPanel) {
    m.Add("BackButton", &DevelopPanel::BackButton);
    m.Add("StartButton", &DevelopPanel::StartButton);
    m.Add("StageReset", &DevelopPanel::StageReset);
    m.Add("Up1Button", &DevelopPanel::Up1Button);
    m.Add("Up10Button", &DevelopPanel::Up10Button);
    m.Add("Down1Button", &DevelopPanel::Down1Button);
    m.Add("Down10Button", &DevelopPanel::Down10Button);
    m.Add("OnPlayerHideChange", &DevelopPanel::OnPlayerHideChange);
    m.Add("OnThymbHideChange", &DevelopPanel::OnThymbHideChange);
    m.Add("OnUIHideChange", &DevelopPanel::OnUIHideChange);
    m.Add("OnFPSHideChange", &DevelopPanel::OnFPSHideChange);
    m.Add("OnBackgroundColorChange", &DevelopPanel::OnBackgroundColorChange);
    m.Add("OnFloorColorChange", &DevelopPanel::OnFloorColorChange);
    m.Add("OnBackgroundImage", &DevelopPanel::OnBackgroundImage);
    m.Add("OnFloorImage", &DevelopPanel::OnFloorImage);
    m.Add("OnColorPickerCloseBTN", &DevelopPanel::OnColorPickerCloseBTN);
    m.Add("OnCameraPositionChange", &DevelopPanel::OnCameraPositionChange);
    m.Add("OnPosXChange", &DevelopPanel::OnPosXChange);
    m.Add("OnPosYChange", &DevelopPanel::OnPosYChange);
    m.Add("OnPosZChange", &DevelopPanel::OnPosZChange);
    m.Add("OnRotXChange", &DevelopPanel::OnRotXChange);
    m.Add("OnRotYChange", &DevelopPanel::OnRotYChange);
    m.Add("OnRotZChange", &DevelopPanel::OnRotZChange);
    m.Add("OnFovChange", &DevelopPanel::OnFovChange);
    m.Add("Gem999", &DevelopPanel::Gem999);
    m.Add("Gem0", &DevelopPanel::Gem0);
}

namespace {

bool StoredFlag(const char* key) {
    return bh::PlayerPrefs::GetInt(key, 0) != 0;
}

void SetQuietly(bh::Toggle* toggle, const char* key) {
    if (toggle) toggle->SetIsOnWithoutNotify(StoredFlag(key));
}

}  // namespace

// ---- Opening.

void DevelopPanel::OnEnable() {
    bh::PlayerPrefs::SetInt(SaveKeys::CM, 1);
    // The toggles show what is stored. Set quietly: opening the panel changes nothing else.
    SetQuietly(playerHideToggle.get(), SaveKeys::PlayerShow);
    SetQuietly(thumbHideToggle.get(), SaveKeys::ThumbShow);
    SetQuietly(UIHideToggle.get(), SaveKeys::UIShow);
    SetQuietly(CameraSettingToggle.get(), SaveKeys::CameraPosChange);
    SetQuietly(FPSToggle.get(), SaveKeys::FPSShow);
    SetQuietly(bgColorChangeToggle.get(), SaveKeys::BGColor);
    SetQuietly(flColorChangeToggle.get(), SaveKeys::FloorColor);
    if (bgColorChangeToggle && bgColorChangeToggle->isOn() && BackgroundImage)
        BackgroundImage->color = UpdateColor(bh::PlayerPrefs::GetString(SaveKeys::HexBGColor));
    if (flColorChangeToggle && flColorChangeToggle->isOn() && FloorImage)
        FloorImage->color = UpdateColor(bh::PlayerPrefs::GetString(SaveKeys::HexFLColor));
    if (!CameraSettingToggle || !CameraSettingToggle->isOn()) SetCameraControlsEnabled(false);
    FillCameraControls();
    overlayPanel_ = bh::DevOverlay::AddPanel("Developer", [this]() { DrawOverlay(); });
}

void DevelopPanel::OnDisable() {
    bh::DevOverlay::RemovePanel(overlayPanel_);
    overlayPanel_ = 0;
}

void DevelopPanel::Start() {
    if (currentABTest) currentABTest->text = bh::Services::Publisher().CohortName();
    StageNum = SavedState::Stage();
    ShowStageNum();
}

// ---- Stage control.

void DevelopPanel::BackButton() {
    gameObject()->SetActive(false);
}

void DevelopPanel::StartButton() {
    bh::PlayerPrefs::SetInt(SaveKeys::PlayStageNum, StageNum);
    bh::PlayerPrefs::SetInt(SaveKeys::Stage, StageNum);
    // Through the start-up scene, as a fresh start would: it lands in the chosen stage.
    bh::SceneManager::LoadScene(0);
}

void DevelopPanel::StageReset() {
    SavedState::DeveloperStageReset();
}

void DevelopPanel::Up1Button() {
    StageNum += 1;
    ShowStageNum();
}

void DevelopPanel::Up10Button() {
    StageNum += 10;
    ShowStageNum();
}

void DevelopPanel::Down1Button() {
    StageNum = std::max(StageNum - 1, 1);
    ShowStageNum();
}

void DevelopPanel::Down10Button() {
    StageNum = std::max(StageNum - 10, 1);
    ShowStageNum();
}

void DevelopPanel::ShowStageNum() {
    if (m_stageNum) m_stageNum->text = std::to_string(StageNum);
}

// ---- Gems.

void DevelopPanel::Gem999() {
    SetGems(999);
}

void DevelopPanel::Gem0() {
    SetGems(0);
}

void DevelopPanel::SetGems(int gems) {
    Ledger::SetBalance(gems);
    if (MainMenuManager* menu = MainMenuManager::Instance()) menu->GemRefresh();
    if (UIManager* hud = UIManager::Instance()) hud->GemRefresh();
}

// ---- Colour codes.

bh::Color DevelopPanel::UpdateColor(std::string newHex) {
    return ColorCode::Read(std::move(newHex));
}

void DevelopPanel::Open() {
    gameObject()->SetActive(true);
}
