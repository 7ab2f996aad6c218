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
#include "game/play/RendererColor.h"
#include "game/play/RigCamera.h"
#include "game/play/StageContentCheck.h"
#include "game/play/StageLog.h"
#include "game/play/StageScreen.h"
#include "game/sound/GameSounds.h"
#include "game/track/Block.h"
#include "game/track/FinishBall.h"
#include "game/track/Goal.h"
#include "game/track/InputController.h"
#include "game/track/Player.h"
#include "game/track/ResultPanelController.h"
#include "game/tween/TweenManager.h"

// ---- The run.

void GameManager::TapToGameStart() {
    // The shop covers the ready screen only once its slide-in ends: a press before that lands
    // on the bare ready screen, and it is the shop's all the same, never a start.
    if (UiManger && UiManger->ShopCoversReadyScreen()) return;
    if (playerObject) playerObject->transform()->SetParent(nullptr, true);
    if (UiManger) UiManger->ShowRun();
    _state = GameState::Playing;
    StageLog::LogEventStageBegin(realStageNum);
}

void GameManager::Update() {
    const float dt = bh::Time::deltaTime();
    if (_state == GameState::Ready && IsRevive && revive_.CountDown(dt)) {
        // Asked while still Ready, so the revive guard lets it through.
        StartBoost(mapSpeed * Revive::kRunBoostShare, Revive::kRunBoostSeconds);
        _state = GameState::Playing;
    }
    if (_state == GameState::End && !MoveOnOff() && revive_.OfferTimer(dt)) {
        _state = GameState::GameEnd;
        if (UiManger) UiManger->CloseRevivePopup();
    }
    devDisplay_.FollowPointer();
}

void GameManager::FixedUpdate() {
    const float d = bh::Time::fixedDeltaTime();
    switch (run_.Advance(d, f_boostDuration, MainMoveObject.get())) {
        case StageRun::Step::Still:
            return;
        case StageRun::Step::Moving:
            compliments_.ComplementTest(blockcount, goalCount);
            break;
        case StageRun::Step::Ended:
            StartCoroutine(EndSequence());
            break;
    }
    // Also in the step that ended the run, which the steering sees as End. It says when the
    // group has passed the speed line: forward motion ends there.
    if (Inputcontroller && Inputcontroller->InputUpdate(d * run_.ForwardSpeed(f_boostDuration),
                                                        cubeRegister_, _state, MoveOnOff()))
        SetMoveOnOff(false);
}

// ---- Boosts.

void GameManager::StartBoost(float boostspeed, float btime) {
    // During a revived run, pickups cannot start or restart a boost.
    if (IsRevive && _state == GameState::Playing) return;
    boosts_.StartBoost(boostspeed, btime);
}
