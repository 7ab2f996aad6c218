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
#include "game/content/SaveKeys.h"
#include "game/menu/LocalizationController.h"
#include "game/tween/TweenManager.h"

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
    if (vibrate) vibrate->SetIsOnWithoutNotify(IsVibration());
    if (!isDebug) StageNum = bh::PlayerPrefs::GetInt(SaveKeys::Stage, SaveKeys::StageDefault);
    if (StageNum < 1) {
        // A store value the game never writes; the map and the summary count from stage 1.
        bh::Log::Warning("MainMenuManager: stored stage ", StageNum, " read as 1");
        StageNum = 1;
    }
    if (SkinBTNObject) SkinBTNObject->SetActive(true);
    if (GemLabelObject) GemLabelObject->SetActive(true);
    GemRefresh();
}

void MainMenuManager::Start() {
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
    bh::Log::Info("GameManager End");
}

LocalizationController* MainMenuManager::ShopTextController() {
    return localizationController;
}

void MainMenuManager::GemRefresh() {
    if (!gemLabel) return;
    gemLabel->text =
        std::to_string(bh::PlayerPrefs::GetInt(SaveKeys::GemCount, SaveKeys::GemCountDefault));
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
    TweenManager* tweens = TweenManager::GetSharedInstance();
    bh::GameObject* privacy = privateBTN ? privateBTN->gameObject() : nullptr;
    // A press during an animation starts the opposite one at once. Scale tweens of one
    // object run side by side, so the old ones go first: a consent button still waiting
    // for its delayed opening would otherwise pop open after the panel was closed.
    for (bh::GameObject* folded : {vibrateObject.get(), privacy}) {
        for (int i = 0; folded && i < 4 && tweens->IsTargetObject(folded); ++i)
            tweens->ScaleEaseStop(folded);
    }
    isSettingOn = !isSettingOn;
    if (isSettingOn) {
        if (vibrateObject) tweens->ScaleEase(vibrateObject, EaseType::EaseOutExpo, {1, 1, 1}, 0.2f);
        if (privacy) tweens->ScaleEaseDelay(privacy, EaseType::EaseOutExpo, {1, 1, 1}, 0.2f, 0.15f);
    } else {
        if (privacy) tweens->ScaleEase(privacy, EaseType::Linear, {0, 0, 0}, 0.2f);
        if (vibrateObject)
            tweens->ScaleEaseDelay(vibrateObject, EaseType::Linear, {0, 0, 0}, 0.1f, 0.15f);
    }
}

void MainMenuManager::onVibrateToggle(bool ischange) {
    // Written first and read back, so the switch, the store and IsVibration agree even when
    // the store could not keep the value.
    bh::PlayerPrefs::SetInt(SaveKeys::Vibration, ischange ? 1 : 0);
    const bool on = bh::PlayerPrefs::GetInt(SaveKeys::Vibration, SaveKeys::VibrationDefault) == 1;
    if (vibrate) vibrate->SetIsOnWithoutNotify(on);
    SetIsVibration(vibrate ? vibrate->isOn() : on);
}

void MainMenuManager::PrivateOnClick() {
    bh::Services::Publisher().ShowConsentSettings();
}

void MainMenuManager::OnSkinClick() {
    if (ShopPanelObject) ShopPanelObject->SetActive(true);
}

void MainMenuManager::OpenDevPanel() {
    if (m_DevPanelObject) m_DevPanelObject->SetActive(true);
}

void MainMenuManager::OpenABTestPanel() {
    bh::Services::Publisher().ShowCohortDebugMenu();
}

void MainMenuManager::GameStart() {
    if (BlackScreenObject) BlackScreenObject->SetActive(true);
}
