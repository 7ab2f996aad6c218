#include "game/menu/MainMenuManager.h"

#include <string>

#include "engine/platform/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Application.h"
#include "engine/scene/Reflect.h"
#include "engine/services/PublisherSdk.h"
#include "engine/services/Services.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiMethods.h"
#include "game/content/Ledger.h"
#include "game/content/SaveKeys.h"
#include "game/content/SavedState.h"
#include "game/locale/LocalizationController.h"
#include "game/play/DevPanelHandle.h"
#include "game/sound/GameSounds.h"
#include "game/tween/TweenManager.h"
#include "game/ui/SettingsDrawer.h"

MainMenuManager* MainMenuManager::_instance = nullptr;

BH_REFLECT(MainMenuManager) {
    b.Field("isDebug", &MainMenuManager::isDebug);
    b.Field("StageNum", &MainMenuManager::StageNum);
    b.Field("m_DevPanelObject", &MainMenuManager::m_DevPanelObject);
    b.Field("vibrateObject", &MainMenuManager::vibrateObject);
    b.Field("vibrate", &MainMenuManager::vibrate);
    b.Field("privateBTN", &MainMenuManager::privateBTN);
    b.Field("localizationController", &MainMenuManager::localizationController);
    b.Field("buttonMat_Clear", &MainMenuManager::buttonMat_Clear);
    b.Field("buttonMat_Gray", &MainMenuManager::buttonMat_Gray);
    b.Field("buttonMat_Green", &MainMenuManager::buttonMat_Green);
    b.Field("FullstarSprite", &MainMenuManager::FullstarSprite);
    b.Field("starCountLabel", &MainMenuManager::starCountLabel);
    b.Field("percentLabel", &MainMenuManager::percentLabel);
    b.Field("BlackScreenObject", &MainMenuManager::BlackScreenObject);
    b.Field("gemLabel", &MainMenuManager::gemLabel);
    b.Field("ShopPanelObject", &MainMenuManager::ShopPanelObject);
    b.Field("SkinBTNObject", &MainMenuManager::SkinBTNObject);
    b.Field("GemLabelObject", &MainMenuManager::GemLabelObject);
}

BH_UI_METHODS(MainMenuManager) {
    m.Add("onSettingClick", &MainMenuManager::onSettingClick);
    m.Add("onVibrateToggle", &MainMenuManager::onVibrateToggle);
    m.Add("PrivateOnClick", &MainMenuManager::PrivateOnClick);
    m.Add("OnSkinClick", &MainMenuManager::OnSkinClick);
    m.Add("OpenDevPanel", &MainMenuManager::OpenDevPanel);
    m.Add("OpenABTestPanel", &MainMenuManager::OpenABTestPanel);
    m.Add("GameStart", &MainMenuManager::GameStart);
}

MainMenuManager* MainMenuManager::Instance() {
    return _instance;
}

void MainMenuManager::Awake() {
    _instance = this;
    ShopMenuHost::Register(this);
    bh::Application::SetTargetFrameRate(60);
    SetIsVibration(bh::PlayerPrefs::GetInt(SaveKeys::Vibration, SaveKeys::VibrationDefault) == 1);
    SettingsDrawer::ShowStoredVibration(vibrate);
    if (!isDebug) StageNum = SavedState::Stage();
    if (StageNum < 1) {
        // A designer's stage below 1; the map and the summary count from stage 1.
        bh::Log::Warning("MainMenuManager: stage ", StageNum, " read as 1");
        StageNum = 1;
    }
    if (SkinBTNObject) SkinBTNObject->SetActive(true);
    if (GemLabelObject) GemLabelObject->SetActive(true);
    GemRefresh();
}

void MainMenuManager::Start() {
    GameSounds::EnterScene(GameSounds::Scene::Menu);
    GemRefresh();
    bh::Ref<MainMenuManager> self = this;
    bh::Services::Publisher().ConsentApplies([self](bool on) {
        if (self) self->PrivateRequest(on);
    });
    ShowStarSummary();
}

void MainMenuManager::OnDestroy() {
    ShopMenuHost::Unregister(this);
    if (_instance == this) _instance = nullptr;
}

void MainMenuManager::OnApplicationQuit() {
    SavedState::ResetDeveloperDisplay();
    // The reset is the stage controller's too, so its line keeps the text it has always had.
    bh::Log::Info("MainMenuManager: the app quits, the developer display is reset: ",
                  "GameManager End");
}

LocalizationController* MainMenuManager::ShopTextController() {
    return localizationController;
}

void MainMenuManager::GemRefresh() {
    if (!gemLabel) return;
    gemLabel->text = std::to_string(Ledger::Balance());
}

void MainMenuManager::PrivateRequest(bool on) {
    if (on) {
        bh::Services::Publisher().ShowConsentBanner();
    } else if (privateBTN) {
        // No consent rules for this player: nothing to set.
        privateBTN->gameObject()->SetActive(false);
    }
}

void MainMenuManager::ShowStarSummary() {
    const StarSummary summary = ReadStarSummary(StageNum);
    if (starCountLabel) starCountLabel->text = summary.CountText();
    if (percentLabel) percentLabel->text = summary.PercentText();
}

// ---- Controls.

void MainMenuManager::onSettingClick() {
    SettingsDrawer::Press(isSettingOn, vibrateObject, privateBTN);
}

void MainMenuManager::onVibrateToggle(bool ischange) {
    SetIsVibration(SettingsDrawer::StoreVibration(ischange, vibrate));
}

void MainMenuManager::PrivateOnClick() {
    SettingsDrawer::ShowConsentSettings();
}

void MainMenuManager::OnSkinClick() {
    if (ShopPanelObject) ShopPanelObject->SetActive(true);
}

void MainMenuManager::OpenDevPanel() {
    if (m_DevPanelObject) m_DevPanelObject->Open();
}

void MainMenuManager::OpenABTestPanel() {
    SettingsDrawer::ShowCohortDebugMenu();
}

void MainMenuManager::GameStart() {
    if (BlackScreenObject) BlackScreenObject->SetActive(true);
}
