#include "game/play/GameManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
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
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiMethods.h"
#include "game/content/Ledger.h"
#include "game/content/SaveKeys.h"
#include "game/content/SavedState.h"
#include "game/content/StagePick.h"
#include "game/content/StageRecords.h"
#include "game/play/DevPanelHandle.h"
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

namespace {

constexpr const char* kSkinFinishBallPath = "Prefabs/Ball_Type/PlayerFinish";
// Each segment after the first starts this far beyond the previous segment's goal.
constexpr float kSegmentGap = 7.5f;
// The camera rig of each camera level looks down at the track from further up and back the
// wider the level (its z is the controller's normalZ, middleZ or longZ), on the track's
// centre line.
constexpr float kNormalRigHeight = 20.0f;
constexpr float kMiddleRigHeight = 30.0f;
constexpr float kLongRigHeight = 40.0f;
constexpr bh::Vector3 kRigEuler{35.0f, 0.0f, 0.0f};
// A dark edge line on the group's cubes, thin enough to leave their colour the main read.
constexpr bh::Color kGroupOutline{0.10f, 0.09f, 0.18f, 0.8f};
constexpr float kGroupOutlineWidth = 0.07f;

std::string OutOfRange(size_t index, size_t size) {
    return "index " + std::to_string(index) + " is out of range for a list of " +
           std::to_string(size);
}

}  // namespace

int GameManager::RecordForStage(int stage) {
    return StageRecords::ForStage(stage);
}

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

    if (!isDebug) {
        // A cleared stage picked on the map is replayed; its clear never moves "Stage" in
        // three-star mode, so only that mode takes the pick.
        if (Is3StarGameSystem) {
            StageNum = StagePick::StageToPlay();
            StagePick::KeepPlayed(StageNum);
        } else {
            StageNum = SavedState::Stage();
        }
    }
    realStageNum = StageNum;
    if (UiManger) UiManger->ShowStageNumbers(realStageNum, SavedState::NextStage(realStageNum));
    if (!isDebug) StageNum = RecordForStage(StageNum);

    skins_.ChooseBallSkin();
    if (BallSkinIndex != 1) {
        if (auto* skinBall = bh::Resources::Load<bh::GameObject>(kSkinFinishBallPath))
            finishBall = skinBall;
    }

    gemcount = 0;
    RandomGemMagnification = bh::Random::Range(0.0f, 100.0f) <= 30.0f ? 5 : 3;

    stagedata = bh::Resources::Load<StageData>(StageRecords::Path(StageNum));
    SetMoveOnOff(true);
    _state = GameState::Ready;
    if (!stagedata) {
        bh::Log::Error("GameManager: no stage record for stage ", StageNum);
        return;
    }
    // Set-up still builds what it can (it guards every missing piece); the report makes a
    // run without a player stop with the reason instead of playing a broken stage.
    if (const std::string problem = FindStageProblem(*stagedata, materialdata); !problem.empty()) {
        bh::World::Get().ReportContentError(StageRecords::Path(StageNum) + ": " + problem);
    }
    // Every cube of the stage may join before the goal: room for them all, made now.
    goalBound_ = BoundGoal(*stagedata);
    registerRoom_ = std::max(kRegisterCapacity, static_cast<size_t>(goalBound_.cubes));
    cubeRegister_.Reserve(registerRoom_);
    // The physics world likewise: the full group (a box and a body per cube), every finish
    // ball the goal can show (a sphere and a body), and the track's own pieces, of which no
    // stage keeps more than 64 in the world at once (256 and 64 leave room to spare).
    const size_t balls = std::max(kRegisterCapacity,
                                  static_cast<size_t>(goalBound_.plainBalls + goalBound_.gemBalls));
    bh::Physics::Reserve(registerRoom_ + 256, balls + 64, registerRoom_ + balls + 64);
    SetUpStage();
}

void GameManager::SetUpStage() {
    // Theme.
    if (materialdata && stagedata->m_index >= 0 &&
        stagedata->m_index < static_cast<int>(materialdata->materailDataList.size()))
        m_materaildata = materialdata->materailDataList[stagedata->m_index];
    if (bh::Camera* cam = RigCamera(MainMoveObject.get())) {
        cam->backgroundColor = m_materaildata.bgColor;
        // The theme's sky; a catalogue without gradient colours leaves the plain background.
        cam->skyTopColor = m_materaildata.skyTopColor;
        cam->skyHorizonColor = m_materaildata.bgColor;
        cam->skyBottomColor = m_materaildata.skyBottomColor;
    }
    // The sea fills the view's lower part: it wears the sky's bottom colour, so fog fades it
    // into the sky without a seam.
    if (BGSeaMat)
        BGSeaMat->color = m_materaildata.skyBottomColor.a > 0 ? m_materaildata.skyBottomColor
                                                              : m_materaildata.bgColor;
    if (UiManger) UiManger->PaintProgress(m_materaildata.TopColor);

    if (playerObject) firstPlayerPosition = playerObject->transform()->position();
    levelBallList = stagedata->BallList;

    // Segments, one behind the other.
    for (size_t i = 0; i < stagedata->levelList.size(); ++i) {
        bh::GameObject* tpl = stagedata->levelList[i].get();
        if (!tpl) continue;
        bh::GameObject* seg =
            bh::Instantiate(tpl, MapRootObject ? MapRootObject->transform() : nullptr);
        bh::Transform* goalT = nullptr;
        for (bh::Transform* c : seg->transform()->children())
            if (c->gameObject()->name == "Goal") {
                goalT = c;
                break;
            }
        if (goalT) {
            if (Goal* goal = goalT->gameObject()->GetComponent<Goal>()) {
                goal->Init();
                if (Inputcontroller) Inputcontroller->GoalScript = goal;
            }
        } else {
            bh::Log::Error("GameManager: segment ", seg->name, " has no child named Goal");
        }
        if (i > 0 && goalList.size() == i && goalList[i - 1]) {
            const bh::Vector3 p = seg->transform()->position();
            seg->transform()->SetPosition(
                {p.x, p.y, goalList[i - 1]->transform()->position().z + kSegmentGap});
        }
        goalList.push_back(goalT ? goalT->gameObject() : nullptr);

        // The selection was read and checked once above; it cannot change during set-up.
        if (skins_.skinned()) SetSkinObject(BallSkinIndex, seg->GetComponentsInChildren<Block>());
        levelList.push_back(seg);
        ++LevelCount;

        if (UiManger) {
            ResultPanelController* hole = seg->GetComponentInChildren<ResultPanelController>();
            if (hole) {
                hole->moveSpeed = stagedata->HoleSpeed;
                hole->isPingPong = stagedata->isHoleMove;
            }
            UiManger->SetFinishHole(hole);
        }
    }

    // The same for every segment, so taken (and any gap in the lists logged) once.
    if (skins_.skinned() && LevelCount > 0)
        skins_.TakeSkinLooks(BallSkinIndex, m_materaildata.playerColor);

    // Goal-count labels.
    if (UiManger) UiManger->StyleGoalCounts(m_materaildata.sizeUpTextColor);

    // The group.
    // The group sits at the root's own origin, with no turn of its own.
    if (playerObject && stagedata->Playerobj) {
        bh::GameObject* group =
            bh::Instantiate(stagedata->Playerobj.get(), playerObject->transform());
        group->transform()->SetLocalPosition(bh::Vector3::zero());
        group->transform()->SetLocalRotation(bh::Quaternion::identity());
    }
    if (Inputcontroller) Inputcontroller->holeObject = playerObject;
    // Joining cubes become the root's children in play: room for as many as the register,
    // beside what the root holds already (the group's clone, whatever the scene put there).
    if (playerObject) {
        bh::Transform* rt = playerObject->transform();
        rt->ReserveChildren(static_cast<size_t>(rt->childCount()) + registerRoom_);
    }
    // The compliments and the goal tween on the shared driver: make it now, not mid-run.
    TweenManager::GetSharedInstance();

    PlaceCameraRig(LevelIndex);
    if (playerObject)
        playerObject->transform()->SetPositionAndRotation(firstPlayerPosition,
                                                          bh::Quaternion::identity());

    if (static_cast<size_t>(LevelIndex) < stagedata->mapSpeedList.size())
        mapSpeed = static_cast<float>(stagedata->mapSpeedList[LevelIndex]);
    else
        bh::Log::Error("GameManager: stage ", StageNum, " has no map speed for segment ",
                       LevelIndex, "; the speed stays ", mapSpeed, ": 맵 스피드 값이 없습니다 . ",
                       OutOfRange(LevelIndex, stagedata->mapSpeedList.size()));

    // A record without a target for this segment keeps the scene's target rather than
    // stopping the stage from being built.
    if (static_cast<size_t>(LevelIndex) < levelBallList.size())
        goalCount = levelBallList[LevelIndex];
    else
        bh::Log::Warning("GameManager: stage ", StageNum, " has no BallList entry ", LevelIndex,
                         "; the target stays ", goalCount);

    if (playerObject) {
        std::vector<Player*> cubes = playerObject->GetComponentsInChildren<Player>();
        SetBlockCount(static_cast<int>(cubes.size()));
        for (Player* p : cubes) {
            bh::GameObject* go = p->gameObject();
            go->transform()->SetParent(playerObject->transform(), true);
            bh::Renderer* r = p->meshrenderer ? static_cast<bh::Renderer*>(p->meshrenderer.get())
                                              : go->GetComponent<bh::Renderer>();
            if (r) playerMat = r->material();
            bh::Rigidbody* rig =
                p->_rigidbody ? p->_rigidbody.get() : go->GetComponent<bh::Rigidbody>();
            AddBlockObject(go, rig);
            if (skins_.skinned()) {
                if (r) r->SetEnabled(false);
                SetPlayerSkinObject(BallSkinIndex, go);
                p->AddSkinObject(m_materaildata.playerColor);
            } else {
                p->SetColor(m_materaildata.playerColor);
                // Each starting cube draws its own copy, and cubes that join take the last
                // one (playerMat): so the whole group wears the outline that sets it apart
                // from the loose cubes.
                if (r) {
                    bh::Material* m = r->material();
                    m->outlineColor = kGroupOutline;
                    m->outlineWidth = kGroupOutlineWidth;
                }
            }
        }
    }

    if (Inputcontroller) {
        if (static_cast<size_t>(LevelIndex) < stagedata->powerList.size())
            Inputcontroller->BallEndPower = stagedata->powerList[LevelIndex];
        else
            bh::Log::Error("GameManager: stage ", StageNum, " has no finish power for segment ",
                           LevelIndex, "; the power stays ", Inputcontroller->BallEndPower,
                           ": 파워 값이 없습니다 . ",
                           OutOfRange(LevelIndex, stagedata->powerList.size()));
    }

    const int bg = skins_.ChosenBGSkin();
    if (IsSkinSystem && bg != 1) SetBGSkinObject(bg);

    SetGoalInBlockCount(0);

    if (revive_.TakeStored()) {
        if (playerObject) playerObject->transform()->SetParent(nullptr, true);
        if (UiManger) UiManger->ShowReviveCountdown();
    }
}

void GameManager::PlaceCameraRig(int levelIndex) {
    if (!MainMoveObject || !stagedata) return;
    // No camera level for the segment: the rig stays where the scene put it, as for an
    // unknown level.
    if (levelIndex < 0 || static_cast<size_t>(levelIndex) >= stagedata->cameraLevelList.size()) {
        bh::Log::Warning("GameManager: stage ", StageNum, " has no camera level ", levelIndex,
                         "; the camera rig keeps its place");
        return;
    }
    bh::Transform* rig = MainMoveObject->transform();
    switch (stagedata->cameraLevelList[levelIndex]) {
        case CameraLevel::Normal:
            rig->SetPosition({0, kNormalRigHeight, normalZ});
            break;
        case CameraLevel::Middle:
            rig->SetPosition({0, kMiddleRigHeight, middleZ});
            break;
        case CameraLevel::Long:
            rig->SetPosition({0, kLongRigHeight, longZ});
            break;
        default:
            // An unknown level leaves the rig where the scene put it; say so, since it is
            // almost always a typing error in the record.
            bh::Log::Warning("GameManager: stage ", StageNum, ": cameraLevelList[", levelIndex,
                             "] is ", static_cast<int>(stagedata->cameraLevelList[levelIndex]),
                             ", not a camera level (0 to 2); the camera rig keeps its place");
            return;
    }
    rig->SetEulerAngles(kRigEuler);
}

// ---- Set-up, before the first frame.

void GameManager::Start() {
    haptics_.SetupVibrator();
    GameSounds::EnterScene(GameSounds::Scene::Play);

    if (Is3StarGameSystem && UiManger && stagedata) {
        UiManger->SetMapStarCount(stagedata->start1Count, stagedata->start2Count,
                                  stagedata->start3Count);
        if (Inputcontroller && Inputcontroller->GoalScript)
            UiManger->PlaceStarMap(Inputcontroller->GoalScript->transform()->position().z + 15);
    }

    bh::Ref<StageScreen> ui = UiManger;
    bh::Services::Publisher().ConsentApplies([ui](bool applies) {
        if (applies) {
            bh::Services::Publisher().ShowConsentBanner();
        } else if (ui) {
            ui->HidePrivacyButton();
        }
    });

    if (UiManger) UiManger->HideBlackScreen();
    if (Inputcontroller) {
        Inputcontroller->touchvalue = 0.03f;
        // The steering takes its room on its first call; made now, while the stage is still
        // Ready, so the run's first frame (the press that starts it, which may carry no fixed
        // step) allocates nothing.
        Inputcontroller->InputUpdate(0, cubeRegister_, _state, MoveOnOff());
    }

    devDisplay_.ReadStored();

    int n = 0;
    if (!levelList.empty() && levelList[0])
        n = static_cast<int>(levelList[0]->GetComponentsInChildren<Block>().size());
    // The pools give every ball the stage's goal can ask for, even beyond their usual size.
    if (EffectPoolController* pool = EffectPoolController::Instance())
        pool->InitializeFinishBall(finishBall.get(), n, goalBound_.plainBalls, goalBound_.gemBalls);
    else
        bh::Log::Error("GameManager: no EffectPoolController in the scene; no finish balls");

    goalScratch_.reserve(registerRoom_);
    boosts_.Reserve(256);
    // A boost recolours every cube of the group, each taking a copy of its material the first
    // time: copies for the whole register, made now rather than in the frame a cube joins.
    bh::RenderSystem::Get().ReserveMaterialInstances(registerRoom_);
    // Every ball counted in the hole is destroyed a second later; many are in flight at once.
    bh::World::Get().ReserveDestroys(
        static_cast<size_t>(goalBound_.plainBalls + goalBound_.gemBalls) + registerRoom_);
}
