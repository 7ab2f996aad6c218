// The stage controller: the run, compliments and boosts. The class is spread over a few files by
// concern.
#include "game/play/GameManager.h"

#include <cmath>
#include <string>

#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Application.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Mathf.h"
#include "engine/scene/Random.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/services/Services.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiMethods.h"
#include "game/content/SaveKeys.h"
#include "game/play/EffectPoolController.h"
#include "game/play/FinishBall.h"
#include "game/play/GameManagerLabels.h"
#include "game/play/StageContentCheck.h"
#include "game/play/StageLog.h"
#include "game/sound/GameSounds.h"
#include "game/track/Block.h"
#include "game/track/Goal.h"
#include "game/track/InputController.h"
#include "game/track/Player.h"
#include "game/track/ResultPanelController.h"
#include "game/tween/TweenManager.h"
#include "game/ui/UIManager.h"

using game_play_detail::SetColorOf;
using game_play_detail::WriteNumber;

// ---- The run.

void GameManager::TapToGameStart() {
    // The shop covers the ready screen only once its slide-in ends: a press before that lands
    // on the bare ready screen, and it is the shop's all the same, never a start.
    if (UiManger && UiManger->ShopPanelObject && UiManger->ShopPanelObject->activeInHierarchy())
        return;
    if (playerObject) playerObject->transform()->SetParent(nullptr, true);
    if (UiManger) {
        if (UiManger->gamemainRootObject) UiManger->gamemainRootObject->SetActive(false);
        if (UiManger->m_stageSlider) UiManger->m_stageSlider->gameObject()->SetActive(true);
    }
    _state = GameState::Playing;
    StageLog::LogEventStageBegin(realStageNum);
}

void GameManager::Update() {
    const float dt = bh::Time::deltaTime();
    if (_state == GameState::Ready && IsRevive) {
        fReviveStartDuration += dt;
        if (UiManger)
            WriteNumber(UiManger->gameStartReviveCountLabel.get(),
                        3 - static_cast<int>(fReviveStartDuration));
        GameSounds::ReviveCount(3 - static_cast<int>(fReviveStartDuration));
        if (fReviveStartDuration >= 3.0f) {
            if (UiManger) {
                if (UiManger->m_stageSlider) UiManger->m_stageSlider->gameObject()->SetActive(true);
                if (UiManger->gameStartRevivePanel)
                    UiManger->gameStartRevivePanel->SetActive(false);
            }
            // Asked while still Ready, so the revive guard lets it through.
            StartBoost(mapSpeed * 1.6f, 30.0f);
            _state = GameState::Playing;
        }
    }
    if (_state == GameState::End && !MoveOnOff()) {
        fReviveDuration += dt;
        if (UiManger && UiManger->RevivegaugeImage)
            UiManger->RevivegaugeImage->fillAmount = (fReviveTime - fReviveDuration) / fReviveTime;
        if (fReviveDuration >= fReviveTime) {
            _state = GameState::GameEnd;
            if (UiManger) UiManger->CloseRevivePopup();
        }
    }
    if (IsCM && IsThumb && UICamera && ThumbImage) {
        // The interface camera sees the canvas plane: the point under the pointer is taken
        // there. Through the camera alone a screen point at depth 0 is the camera's own
        // position, and the finger would never move.
        const bh::Vector3 pointer = bh::Input::mousePosition();
        const bh::Canvas* canvas = bh::Canvas::Of(ThumbImage->gameObject());
        const bh::Vector3 w = canvas ? canvas->ScreenToWorldPoint({pointer.x, pointer.y})
                                     : UICamera->ScreenToWorldPoint(pointer);
        bh::Transform* t = ThumbImage->transform();
        t->SetPosition({w.x, w.y, t->position().z});
    }
}

void GameManager::FixedUpdate() {
    if (_state != GameState::Playing) return;
    const float d = bh::Time::fixedDeltaTime();
    if (MoveOnOff()) {
        if (MainMoveObject)
            MainMoveObject->transform()->Translate({0, 0, d * (mapSpeed + f_boostDuration)},
                                                   bh::Space::World);
        ComplementTest();
    } else {
        _state = GameState::End;
        StartCoroutine(EndSequence());
    }
    if (Inputcontroller) Inputcontroller->InputUpdate(d * (f_boostDuration + mapSpeed));
}

void GameManager::ComplementTest() {
    if (showCompleMent) return;
    const bool full = blockcount >= goalCount && nComplementCount <= 1;
    const bool half = blockcount > static_cast<int>(goalCount * 0.5f) && nComplementCount <= 0;
    if (full || half) complementRoutine_ = StartCoroutine(ComplementSequence());
}

bh::Coroutine GameManager::ComplementSequence() {
    showCompleMent = true;
    nComplementCount += 1;
    int index = -1;
    if (UiManger) {
        // With fewer than two texts a different one can never come up: take what is drawn.
        const bool canDiffer = UiManger->ComplementTextCount() >= 2;
        index = UiManger->SetComplementText(nCompleteIndex);
        while (index == -1 && canDiffer) index = UiManger->SetComplementText(nCompleteIndex);
        if (index == -1) index = nCompleteIndex;
    }
    nCompleteIndex = index;
    bh::GameObject* label = UiManger && UiManger->sizeUpLabelObject
                                ? UiManger->sizeUpLabelObject->gameObject()
                                : nullptr;
    if (label) {
        UiManger->sizeUpLabelObject->color = m_materaildata.sizeUpTextColor;
        TweenManager::GetSharedInstance()->ScaleEase(label, EaseType::EaseOutBounce, {1, 1, 1},
                                                     1.0f);
    }
    co_await bh::WaitForSeconds(1.0f);
    if (label && UiManger && UiManger->sizeUpLabelObject)
        TweenManager::GetSharedInstance()->ScaleEase(label, EaseType::Linear, {0, 0, 0}, 0.3f);
    co_await bh::WaitForSeconds(0.6f);
    showCompleMent = false;
}

// ---- Boosts.

void GameManager::StartBoost(float boostspeed, float btime) {
    if (IsRevive && _state == GameState::Playing) return;
    fBoostSpeed = boostspeed;
    fBoostTime = btime;
    f_boostDuration = boostspeed;
    bIsboost = true;
    // Stopped where it stands: the new sequence starts from what is on screen now.
    if (boostRoutine_) StopCoroutine(boostRoutine_);
    boostRoutine_ = StartCoroutine(BoostSequence(fBoostTime));
}

void GameManager::BoostColorStep(int& k) {
    if (!materialdata || materialdata->FeverColorList.empty()) return;
    const std::vector<bh::Color>& colors = materialdata->FeverColorList;
    for (bh::GameObject* go : m_AddBlockList)
        if (go) SetColorOf(go->GetComponentInChildren<bh::Renderer>(true), colors[k]);
    k += 1;
    if (k >= static_cast<int>(colors.size())) k = 0;
}

void GameManager::BoostFlash(const bh::Color& color) {
    for (bh::GameObject* go : m_AddBlockList) {
        if (!go) continue;
        rendererScratch_.clear();
        go->GetComponentsInChildren(rendererScratch_, true);
        for (bh::Renderer* r : rendererScratch_) SetColorOf(r, color);
    }
}

bh::Coroutine GameManager::BoostSequence(float holdTime) {
    bh::Camera* cam = RigCamera();
    const float R = cam ? cam->fieldOfView : 60.0f;
    int k = 0;
    int n = 0;
    float t = 0;
    while (t <= 0.2f) {
        if ((cam = RigCamera())) cam->fieldOfView = bh::Mathf::Lerp(R, FeverFov, t / 0.2f);
        t += bh::Time::deltaTime();
        if (n % 10 == 0) BoostColorStep(k);
        n += 1;
        co_await bh::NextFrame();
    }
    if ((cam = RigCamera())) cam->fieldOfView = FeverFov;
    t = 0;
    while (t <= holdTime) {
        t += bh::Time::deltaTime();
        if (n % 10 == 0) BoostColorStep(k);
        n += 1;
        co_await bh::NextFrame();
    }
    float s = 0;
    bool toggle = false;
    while (s <= 1.0f) {
        f_boostDuration = bh::Mathf::Lerp(fBoostSpeed, 0.0f, s);
        if ((cam = RigCamera())) cam->fieldOfView = bh::Mathf::Lerp(FeverFov, R, s);
        if (s < 0.3f) {
            if (n % 5 == 0) BoostFlash(toggle ? m_materaildata.playerColor : bh::Color::white());
            n += 1;
        } else {
            BoostFlash(m_materaildata.playerColor);
        }
        s += bh::Time::deltaTime();
        toggle = !toggle;
        co_await bh::NextFrame();
    }
    if ((cam = RigCamera())) cam->fieldOfView = R;
    bIsboost = false;
    f_boostDuration = 0;
    boostRoutine_ = {};
}
