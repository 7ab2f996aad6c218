#include "game/play/GameManager.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/scene/Application.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiMethods.h"
#include "game/content/SaveKeys.h"
#include "game/content/SavedState.h"
#include "game/content/StageRecords.h"
#include "game/play/DevPanelHandle.h"
#include "game/play/StageLog.h"
#include "game/play/StageScreen.h"
#include "game/sound/GameSounds.h"
#include "game/track/InputController.h"

GameManager* GameManager::instance_ = nullptr;

// A field one of the controller's parts keeps, named on the controller as the scenes know it.
#define BH_FORWARD(field) \
    b.Forward(#field, [](GameManager& g) -> decltype(auto) { return (g.field); })

BH_REFLECT(GameManager) {
    b.Field("MainMoveObject", &GameManager::MainMoveObject);
    b.Field("MapRootObject", &GameManager::MapRootObject);
    b.Field("playerObject", &GameManager::playerObject);
    BH_FORWARD(mapSpeed);
    b.Field("goalCount", &GameManager::goalCount);
    b.Field("blockcount", &GameManager::blockcount);
    b.Field("goalBlockcount", &GameManager::goalBlockcount);
    b.Field("gemcount", &GameManager::gemcount);
    BH_FORWARD(_state);
    b.Field("Inputcontroller", &GameManager::Inputcontroller);
    b.Field("stagedata", &GameManager::stagedata);
    b.Field("LevelIndex", &GameManager::LevelIndex);
    b.Field("LevelCount", &GameManager::LevelCount);
    b.Field("StageNum", &GameManager::StageNum);
    b.Field("realStageNum", &GameManager::realStageNum);
    b.Field("UiManger", &GameManager::UiManger);
    b.Field("isDebug", &GameManager::isDebug);
    b.Field("m_DevPanelObject", &GameManager::m_DevPanelObject);
    BH_FORWARD(UICamera);
    BH_FORWARD(IsCM);
    BH_FORWARD(playerMarker);
    BH_FORWARD(ThumbImage);
    BH_FORWARD(IsThumb);
    BH_FORWARD(FPSObject);
    b.Field("levelList", &GameManager::levelList);
    b.Field("levelBallList", &GameManager::levelBallList);
    b.Field("firstPlayerPosition", &GameManager::firstPlayerPosition);
    b.Field("goalList", &GameManager::goalList);
    b.Field("Is3StarGameSystem", &GameManager::Is3StarGameSystem);
    b.Field("fxClearObject", &GameManager::fxClearObject);
    BH_FORWARD(defaultAmplitude);
    BH_FORWARD(isAndroidPlayVibration);
    b.Field("materialdata", &GameManager::materialdata);
    b.Field("m_materaildata", &GameManager::m_materaildata);
    b.Field("BGSeaMat", &GameManager::BGSeaMat);
    b.Field("playerMat", &GameManager::playerMat);
    BH_FORWARD(FeverFov);
    BH_FORWARD(IsRevive);
    BH_FORWARD(fReviveDuration);
    BH_FORWARD(fReviveStartDuration);
    BH_FORWARD(nComplementCount);
    BH_FORWARD(showCompleMent);
    BH_FORWARD(nCompleteIndex);
    b.Field("finishBall", &GameManager::finishBall);
    b.Field("GemfinishBall", &GameManager::GemfinishBall);
    b.Field("FXblockClash", &GameManager::FXblockClash);
    b.Field("Fx_BallChangeObject", &GameManager::Fx_BallChangeObject);
    b.Field("Fx_PlusOneObject", &GameManager::Fx_PlusOneObject);
    b.Field("Fx_GemPlusOneObject", &GameManager::Fx_GemPlusOneObject);
    b.Field("Fx_BlockGimickClash", &GameManager::Fx_BlockGimickClash);
    BH_FORWARD(fBoostSpeed);
    BH_FORWARD(fBoostTime);
    BH_FORWARD(f_boostDuration);
    BH_FORWARD(bIsboost);
    b.Field("shopdata", &GameManager::shopdata);
    BH_FORWARD(IsSkinSystem);
    BH_FORWARD(BallSkinIndex);
    b.Field("RandomGemMagnification", &GameManager::RandomGemMagnification);
    BH_FORWARD(PlayerSkinMaterial);
    BH_FORWARD(particleSkinColor);
    BH_FORWARD(GoalParticleSkinMaterial);
}

BH_UI_METHODS(GameManager) {
    m.Add("TapToGameStart", &GameManager::TapToGameStart);
    m.Add("CameraFovChange", &GameManager::CameraFovChange);
}

#undef BH_FORWARD

int GameManager::RecordForStage(int stage) {
    return StageRecords::ForStage(stage);
}

// Null before the first Awake and after the current manager is destroyed, so callers must test the
// result.
GameManager* GameManager::Instance() {
    return instance_;
}

void GameManager::OnDestroy() {
    haptics_.ReleaseVibrator();
    if (instance_ == this) instance_ = nullptr;
    TrackStage::Leave(this);
}

void GameManager::OnApplicationQuit() {
    SavedState::ResetDeveloperDisplay();
}

void GameManager::SetBlockCount(int count) {
    blockcount = count;
    if (UiManger) UiManger->ShowBlockCount(count);
}

void GameManager::SetGoalInBlockCount(int count) {
    goalBlockcount = count;
    if (UiManger) UiManger->ShowGoalCount(goalBlockcount, goalCount);
}

// ---- Set-up, when created.

void GameManager::Awake() {
    instance_ = this;
    TrackStage::Enter(this);
    // Cubes join during play; the register must not grow in a play frame.
    cubeRegister_.Reserve(kRegisterCapacity);
    ReserveCoroutines(8);  // compliments, boosts, the goal and the end start in play
    bh::Application::SetTargetFrameRate(60);
    SetIsVibration(bh::PlayerPrefs::GetInt(SaveKeys::Vibration, SaveKeys::VibrationDefault) == 1);

    builder_.WhenCreated();
}

// ---- Set-up, before the first frame.

void GameManager::Start() {
    haptics_.SetupVibrator();
    GameSounds::EnterScene(GameSounds::Scene::Play);
    builder_.BeforeFirstFrame();
}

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
