#include "game/menu/LoadingScene.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/ui/Text.h"
#include "game/content/StagePick.h"
#include "game/locale/LanguageTable.h"
#include "game/locale/LocalizateData.h"
#include "game/sound/GameSounds.h"

BH_REFLECT(LoadingScene) {
    b.Field("localData", &LoadingScene::localData);
    b.Field("sysLanguage", &LoadingScene::sysLanguage);
    b.Field("LoadingText", &LoadingScene::LoadingText);
    b.Field("fadeOutObject", &LoadingScene::fadeOutObject);
}

void LoadingScene::Awake() {
    // A fresh start plays the current stage: a replay picked on the map is not carried over.
    StagePick::ResetToStage();
    sysLanguage = bh::Application::systemLanguage();
    const LanguageRecord record = LanguageTable::RecordFor(sysLanguage);
    // A record that does not load is reported as a content error by the loader.
    localData = bh::Resources::Load<LocalizateData>(record.path);
    if (LoadingText) LoadingText->language = record.textLanguage;
    SetLanguage(localData);
}

void LoadingScene::SetLanguage(const LocalizateData* data) {
    if (data && LoadingText) LoadingText->text = data->LoadingString;
}

void LoadingScene::Start() {
    GameSounds::EnterScene(GameSounds::Scene::Startup);
    StartCoroutine(LoadSequence());
}

bh::Coroutine LoadingScene::LoadSequence() {
    load_ = bh::SceneManager::LoadSceneAsync(kNextScene);
    if (!load_) co_return;  // not in the build list: logged by the scene manager
    load_->allowSceneActivation = false;
    // Held back, the load reports 0.9 once the scene is ready.
    while (load_->progress() < 0.9f && !load_->superseded()) co_await bh::NextFrame();
    if (load_->superseded()) co_return;  // another load took its place
    holdStart_ = bh::Time::timeAsDouble();
    if (fadeOutObject) fadeOutObject->SetActive(true);
    co_await bh::WaitForSeconds(kHoldSeconds);
    bh::Log::Info("Loading End");
    load_->allowSceneActivation = true;
}

float LoadingScene::progress() const {
    if (!load_) return 0;
    if (holdStart_ < 0) return std::min(load_->progress(), 0.9f);
    const double held = (bh::Time::timeAsDouble() - holdStart_) / kHoldSeconds;
    return 0.9f + 0.1f * static_cast<float>(std::clamp(held, 0.0, 1.0));
}
