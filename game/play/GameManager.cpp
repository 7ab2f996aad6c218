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
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiMethods.h"
#include "game/content/SaveKeys.h"
#include "game/play/EffectPoolController.h"
#include "game/play/FinishBall.h"
#include "game/play/StageContentCheck.h"
#include "game/play/StageLog.h"
#include "game/track/Block.h"
#include "game/track/Goal.h"
#include "game/track/InputController.h"
#include "game/track/Player.h"
#include "game/track/ResultPanelController.h"
#include "game/tween/TweenManager.h"
#include "game/ui/UIManager.h"

GameManager* GameManager::instance_ = nullptr;

BH_REFLECT(GameManager) {
    b.Field("MainMoveObject", &GameManager::MainMoveObject);
    b.Field("MapRootObject", &GameManager::MapRootObject);
    b.Field("playerObject", &GameManager::playerObject);
    b.Field("mapSpeed", &GameManager::mapSpeed);
    b.Field("goalCount", &GameManager::goalCount);
    b.Field("blockcount", &GameManager::blockcount);
    b.Field("goalBlockcount", &GameManager::goalBlockcount);
    b.Field("gemcount", &GameManager::gemcount);
    b.Field("_state", &GameManager::_state);
    b.Field("Inputcontroller", &GameManager::Inputcontroller);
    b.Field("stagedata", &GameManager::stagedata);
    b.Field("LevelIndex", &GameManager::LevelIndex);
    b.Field("LevelCount", &GameManager::LevelCount);
    b.Field("StageNum", &GameManager::StageNum);
    b.Field("realStageNum", &GameManager::realStageNum);
    b.Field("UiManger", &GameManager::UiManger);
    b.Field("isDebug", &GameManager::isDebug);
    b.Field("m_DevPanelObject", &GameManager::m_DevPanelObject);
    b.Field("UICamera", &GameManager::UICamera);
    b.Field("IsCM", &GameManager::IsCM);
    b.Field("playerMarker", &GameManager::playerMarker);
    b.Field("ThumbImage", &GameManager::ThumbImage);
    b.Field("IsThumb", &GameManager::IsThumb);
    b.Field("FPSObject", &GameManager::FPSObject);
    b.Field("levelList", &GameManager::levelList);
    b.Field("levelBallList", &GameManager::levelBallList);
    b.Field("firstPlayerPosition", &GameManager::firstPlayerPosition);
    b.Field("goalList", &GameManager::goalList);
    b.Field("Is3StarGameSystem", &GameManager::Is3StarGameSystem);
    b.Field("fxClearObject", &GameManager::fxClearObject);
    b.Field("defaultAmplitude", &GameManager::defaultAmplitude);
    b.Field("isAndroidPlayVibration", &GameManager::isAndroidPlayVibration);
    b.Field("materialdata", &GameManager::materialdata);
    b.Field("m_materaildata", &GameManager::m_materaildata);
    b.Field("BGSeaMat", &GameManager::BGSeaMat);
    b.Field("playerMat", &GameManager::playerMat);
    b.Field("FeverFov", &GameManager::FeverFov);
    b.Field("IsRevive", &GameManager::IsRevive);
    b.Field("fReviveDuration", &GameManager::fReviveDuration);
    b.Field("fReviveStartDuration", &GameManager::fReviveStartDuration);
    b.Field("nComplementCount", &GameManager::nComplementCount);
    b.Field("showCompleMent", &GameManager::showCompleMent);
    b.Field("nCompleteIndex", &GameManager::nCompleteIndex);
    b.Field("finishBall", &GameManager::finishBall);
    b.Field("GemfinishBall", &GameManager::GemfinishBall);
    b.Field("FXblockClash", &GameManager::FXblockClash);
    b.Field("Fx_BallChangeObject", &GameManager::Fx_BallChangeObject);
    b.Field("Fx_PlusOneObject", &GameManager::Fx_PlusOneObject);
    b.Field("Fx_GemPlusOneObject", &GameManager::Fx_GemPlusOneObject);
    b.Field("Fx_BlockGimickClash", &GameManager::Fx_BlockGimickClash);
    b.Field("fBoostSpeed", &GameManager::fBoostSpeed);
    b.Field("fBoostTime", &GameManager::fBoostTime);
    b.Field("f_boostDuration", &GameManager::f_boostDuration);
    b.Field("bIsboost", &GameManager::bIsboost);
    b.Field("shopdata", &GameManager::shopdata);
    b.Field("IsSkinSystem", &GameManager::IsSkinSystem);
    b.Field("BallSkinIndex", &GameManager::BallSkinIndex);
    b.Field("RandomGemMagnification", &GameManager::RandomGemMagnification);
    b.Field("PlayerSkinMaterial", &GameManager::PlayerSkinMaterial);
    b.Field("particleSkinColor", &GameManager::particleSkinColor);
    b.Field("GoalParticleSkinMaterial", &GameManager::GoalParticleSkinMaterial);
}

BH_UI_METHODS(GameManager) {
    m.Add("TapToGameStart", &GameManager::TapToGameStart);
    m.Add("CameraFovChange", &GameManager::CameraFovChange);
}

namespace {

constexpr const char* kStagePath = "StageData/AB_Stage_NewLeveling/StageData_";
constexpr const char* kSkinFinishBallPath = "Prefabs/Ball_Type/PlayerFinish";
constexpr int kRecordCount = 120;
constexpr int kRecordCycle = 114;

// "{0}/{1}" without a stream, so the goal count can be written in a play frame.
void WriteCount(bh::Text* label, int a, int b) {
    if (!label) return;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d/%d", a, b);
    label->text.assign(buf);
}

void WriteNumber(bh::Text* label, int value) {
    if (!label) return;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d", value);
    label->text.assign(buf);
}

void SetColorOf(bh::Renderer* r, const bh::Color& c) {
    if (r) r->material()->color = c;
}

std::string OutOfRange(size_t index, size_t size) {
    return "index " + std::to_string(index) + " is out of range for a list of " +
           std::to_string(size);
}

}  // namespace

// The record number for a player's stage: above the last record, records 7 to 120 repeat.
int GameManager::RecordForStage(int stage) {
    if (stage <= kRecordCount) return stage;
    const int r = stage % kRecordCycle;
    return r == 0 ? kRecordCount : r + 6;
}

GameManager* GameManager::Instance() {
    return instance_;
}

void GameManager::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void GameManager::OnApplicationQuit() {
    SavedState::ResetDeveloperDisplay();
}

void GameManager::SetBlockCount(int count) {
    blockcount = count;
    if (UiManger && UiManger->m_tempBlockCountText) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "Block:%d", count);
        UiManger->m_tempBlockCountText->text.assign(buf);
    }
}

void GameManager::SetGoalInBlockCount(int count) {
    goalBlockcount = count;
    if (!UiManger) return;
    WriteCount(UiManger->m_CountText.get(), goalBlockcount, goalCount);
    WriteCount(UiManger->m_StartCountText.get(), goalBlockcount, goalCount);
}

bh::Camera* GameManager::RigCamera() const {
    return MainMoveObject ? MainMoveObject->GetComponentInChildren<bh::Camera>(true) : nullptr;
}

// ---- Set-up, when created.

void GameManager::Awake() {
    instance_ = this;
    // Cubes join during play; the register must not grow in a play frame.
    m_AddBlockList.reserve(kRegisterCapacity);
    m_AddBlockRigidbodyList.reserve(kRegisterCapacity);
    ReserveCoroutines(8);  // compliments, boosts, the goal and the end start in play
    bh::Application::SetTargetFrameRate(60);
    SetIsVibration(bh::PlayerPrefs::GetInt(SaveKeys::Vibration, SaveKeys::VibrationDefault) == 1);

    if (!isDebug) StageNum = bh::PlayerPrefs::GetInt(SaveKeys::Stage, SaveKeys::StageDefault);
    realStageNum = StageNum;
    if (UiManger) {
        WriteNumber(UiManger->stageNumLabel.get(), realStageNum);
        WriteNumber(UiManger->goalstageNumLabel.get(), realStageNum + 1);
    }
    if (!isDebug) StageNum = RecordForStage(StageNum);

    IsSkinSystem = true;
    BallSkinIndex = bh::PlayerPrefs::GetInt(SaveKeys::BallSelect, SaveKeys::BallSelectDefault);
    if (BallSkinIndex != 1) {
        if (auto* skinBall = bh::Resources::Load<bh::GameObject>(kSkinFinishBallPath))
            finishBall = skinBall;
    }

    gemcount = 0;
    RandomGemMagnification = bh::Random::Range(0.0f, 100.0f) <= 30.0f ? 5 : 3;

    stagedata = bh::Resources::Load<StageData>(kStagePath + std::to_string(StageNum));
    SetMoveOnOff(true);
    _state = GameState::Ready;
    if (!stagedata) {
        bh::Log::Error("GameManager: no stage record for stage ", StageNum);
        return;
    }
    // Set-up still builds what it can (it guards every missing piece); the report makes a
    // run without a player stop with the reason instead of playing a broken stage.
    if (const std::string problem = FindStageProblem(*stagedata, materialdata); !problem.empty()) {
        bh::World::Get().ReportContentError(kStagePath + std::to_string(StageNum) + ": " + problem);
    }
    SetUpStage();
}

void GameManager::SetUpStage() {
    // Theme.
    if (materialdata && stagedata->m_index >= 0 &&
        stagedata->m_index < static_cast<int>(materialdata->materailDataList.size()))
        m_materaildata = materialdata->materailDataList[stagedata->m_index];
    if (bh::Camera* cam = RigCamera()) cam->backgroundColor = m_materaildata.bgColor;
    if (BGSeaMat) BGSeaMat->color = m_materaildata.bgColor;
    if (UiManger) {
        if (UiManger->currentLevelImage)
            UiManger->currentLevelImage->color = m_materaildata.TopColor;
        if (UiManger->m_stageSlider && UiManger->m_stageSlider->fillRect)
            if (auto* fill = UiManger->m_stageSlider->fillRect->GetComponent<bh::Image>())
                fill->color = m_materaildata.TopColor;
    }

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
                {p.x, p.y, goalList[i - 1]->transform()->position().z + 7.5f});
        }
        goalList.push_back(goalT ? goalT->gameObject() : nullptr);

        const int s = bh::PlayerPrefs::GetInt(SaveKeys::BallSelect, SaveKeys::BallSelectDefault);
        if (IsSkinSystem && s != 1) {
            SetSkinObject(s, seg->GetComponentsInChildren<Block>());
            if (materialdata) {
                const size_t k = static_cast<size_t>(s - 2);
                if (k < materialdata->skinMaterailList.size())
                    PlayerSkinMaterial = materialdata->skinMaterailList[k];
                if (k < materialdata->skinParticleColorList.size())
                    particleSkinColor = materialdata->skinParticleColorList[k];
                if (k < materialdata->skinGoalParticleMatList.size())
                    GoalParticleSkinMaterial = materialdata->skinGoalParticleMatList[k];
            }
        }
        levelList.push_back(seg);
        ++LevelCount;

        if (UiManger) {
            ResultPanelController* hole = seg->GetComponentInChildren<ResultPanelController>();
            UiManger->resultPanel = hole;
            if (hole) {
                hole->moveSpeed = stagedata->HoleSpeed;
                hole->isPingPong = stagedata->isHoleMove;
                UiManger->m_CountText = hole->goalLabel;
            }
        }
    }

    // Goal-count labels.
    if (UiManger) {
        if (bh::Text* t = UiManger->m_CountText.get()) {
            t->SetMaterialColor("_FaceColor", bh::Color::white());
            t->color = m_materaildata.sizeUpTextColor;
            if (auto* rt = t->GetComponent<bh::RectTransform>())
                rt->SetSizeWithCurrentAnchors(bh::RectTransform::Axis::Horizontal, 500);
        }
        if (UiManger->m_StartCountText)
            UiManger->m_StartCountText->color = m_materaildata.sizeUpTextColor;
        if (UiManger->m_StartGoalText)
            UiManger->m_StartGoalText->color = m_materaildata.sizeUpTextColor;
    }

    // The group.
    // The group sits at the root's own origin, with no turn of its own.
    if (playerObject && stagedata->Playerobj) {
        bh::GameObject* group =
            bh::Instantiate(stagedata->Playerobj.get(), playerObject->transform());
        group->transform()->SetLocalPosition(bh::Vector3::zero());
        group->transform()->SetLocalRotation(bh::Quaternion::identity());
    }
    if (Inputcontroller) Inputcontroller->holeObject = playerObject;
    // Joining cubes become the root's children in play: room for as many as the register.
    if (playerObject) playerObject->transform()->ReserveChildren(kRegisterCapacity);
    // The compliments and the goal tween on the shared driver: make it now, not mid-run.
    TweenManager::GetSharedInstance();

    PlaceCameraRig(LevelIndex);
    if (playerObject)
        playerObject->transform()->SetPositionAndRotation(firstPlayerPosition,
                                                          bh::Quaternion::identity());

    if (static_cast<size_t>(LevelIndex) < stagedata->mapSpeedList.size())
        mapSpeed = static_cast<float>(stagedata->mapSpeedList[LevelIndex]);
    else
        bh::Log::Error("맵 스피드 값이 없습니다 . ",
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
            if (IsSkinSystem && BallSkinIndex != 1) {
                if (r) r->SetEnabled(false);
                const int s =
                    bh::PlayerPrefs::GetInt(SaveKeys::BallSelect, SaveKeys::BallSelectDefault);
                if (s != 1) SetPlayerSkinObject(s, go);
                p->AddSkinObject(m_materaildata.playerColor);
            } else {
                p->SetColor(m_materaildata.playerColor);
            }
        }
    }

    if (Inputcontroller) {
        if (static_cast<size_t>(LevelIndex) < stagedata->powerList.size())
            Inputcontroller->BallEndPower = stagedata->powerList[LevelIndex];
        else
            bh::Log::Error("파워 값이 없습니다 . ",
                           OutOfRange(LevelIndex, stagedata->powerList.size()));
    }

    const int bg = bh::PlayerPrefs::GetInt(SaveKeys::BGSelect, SaveKeys::BGSelectDefault);
    if (IsSkinSystem && bg != 1) SetBGSkinObject(bg);

    SetGoalInBlockCount(0);

    IsRevive = bh::PlayerPrefs::GetInt(SaveKeys::Revive, SaveKeys::ReviveDefault) != 0;
    if (IsRevive) {
        bh::PlayerPrefs::SetInt(SaveKeys::Revive, 0);
        if (playerObject) playerObject->transform()->SetParent(nullptr, true);
        if (UiManger) {
            if (UiManger->gamemainRootObject) UiManger->gamemainRootObject->SetActive(false);
            if (UiManger->gameStartRevivePanel) UiManger->gameStartRevivePanel->SetActive(true);
        }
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
            rig->SetPosition({0, 20, normalZ});
            break;
        case CameraLevel::Middle:
            rig->SetPosition({0, 30, middleZ});
            break;
        case CameraLevel::Long:
            rig->SetPosition({0, 40, longZ});
            break;
        default:
            // An unknown level leaves the rig where the scene put it; say so, since it is
            // almost always a typing error in the record.
            bh::Log::Warning("GameManager: stage ", StageNum, ": cameraLevelList[", levelIndex,
                             "] is ", static_cast<int>(stagedata->cameraLevelList[levelIndex]),
                             ", not a camera level (0 to 2); the camera rig keeps its place");
            return;
    }
    rig->SetEulerAngles({35, 0, 0});
}

// ---- Skins: the dressing of cubes and scenery comes with the skin work; the materials
// and colours for the selected skin are taken at set-up above.

void GameManager::SetSkinObject(int, const std::vector<Block*>&) {}
void GameManager::SetPlayerSkinObject(int, bh::GameObject*) {}
void GameManager::SetBGSkinObject(int) {}

// ---- Set-up, before the first frame.

void GameManager::Start() {
    SetupVibrator();

    if (Is3StarGameSystem && UiManger && stagedata) {
        UiManger->SetMapStarCount(stagedata->start1Count, stagedata->start2Count,
                                  stagedata->start3Count);
        if (UiManger->map3StarRootObject && Inputcontroller && Inputcontroller->GoalScript) {
            bh::Transform* t = UiManger->map3StarRootObject->transform();
            const bh::Vector3 p = t->position();
            t->SetPosition({p.x, p.y, Inputcontroller->GoalScript->transform()->position().z + 15});
        }
    }

    bh::Ref<UIManager> ui = UiManger;
    bh::Services::Publisher().ConsentApplies([ui](bool applies) {
        if (applies) {
            bh::Services::Publisher().ShowConsentBanner();
        } else if (ui && ui->privateBTN) {
            ui->privateBTN->gameObject()->SetActive(false);
        }
    });

    if (UiManger && UiManger->blackScreenObject) UiManger->blackScreenObject->SetActive(false);
    if (Inputcontroller) {
        Inputcontroller->touchvalue = 0.03f;
        // The steering takes its room on its first call; made now, while the stage is still
        // Ready, so the run's first frame (the press that starts it, which may carry no fixed
        // step) allocates nothing.
        Inputcontroller->InputUpdate(0);
    }

    IsCM = bh::PlayerPrefs::GetInt(SaveKeys::CM, 0) != 0;
    if (IsCM) ApplyStoredDeveloperDisplay();

    int n = 0;
    if (!levelList.empty() && levelList[0])
        n = static_cast<int>(levelList[0]->GetComponentsInChildren<Block>().size());
    if (EffectPoolController* pool = EffectPoolController::Instance())
        pool->InitializeFinishBall(finishBall.get(), n);
    else
        bh::Log::Error("GameManager: no EffectPoolController in the scene; no finish balls");

    goalScratch_.reserve(256);
    rendererScratch_.reserve(256);
}

// ---- The run.

void GameManager::TapToGameStart() {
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
        const bh::Vector3 w = UICamera->ScreenToWorldPoint(bh::Input::mousePosition());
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

// ---- The register.

void GameManager::AddBlockObject(bh::GameObject* go, bh::Rigidbody* rig) {
    m_AddBlockList.push_back(go);
    m_AddBlockRigidbodyList.push_back(rig);
    SetBlockCount(static_cast<int>(m_AddBlockList.size()));
}

void GameManager::BlockRemove(bh::GameObject* go, bh::Rigidbody* rig) {
    if (IsVibration()) AndroidVibration();
    bool found = false;
    for (auto it = m_AddBlockList.begin(); it != m_AddBlockList.end(); ++it)
        if (*it == go) {
            m_AddBlockList.erase(it);
            found = true;
            break;
        }
    for (auto it = m_AddBlockRigidbodyList.begin(); it != m_AddBlockRigidbodyList.end(); ++it)
        if (*it == rig) {
            m_AddBlockRigidbodyList.erase(it);
            break;
        }
    SetBlockCount(static_cast<int>(m_AddBlockList.size()));
    // A cube that was never registered cannot fail the stage a second time.
    if (found && blockcount <= 0) GameFail();
}

// ---- The goal.

bh::GameObject* GameManager::TakeBall(bool gem) {
    EffectPoolController* pool = EffectPoolController::Instance();
    bh::GameObject* ball = nullptr;
    if (pool) ball = gem ? pool->GetGemBall() : pool->GetFinishBall();
    if (!ball) ++missingFinishBalls_;
    return ball;
}

void GameManager::LaunchBall(bh::GameObject* ball, bool gem) {
    ball->tag.assign("Player");
    if (FinishBall* fb = ball->GetComponent<FinishBall>()) {
        fb->isGem = gem;
        fb->Fire({0, 0, Inputcontroller ? Inputcontroller->BallEndPower : 0.0f}, BallSkinIndex);
    }
}

void GameManager::BlockGoalEvent() {
    if (boostRoutine_) {
        StopCoroutine(boostRoutine_);
        boostRoutine_ = {};
    }
    if (!playerObject) return;

    // The group root and its active descendants, root first, depth first.
    goalScratch_.clear();
    goalScratch_.push_back(playerObject->transform());
    for (size_t i = 0; i < goalScratch_.size(); ++i) {
        bh::Transform* t = goalScratch_[i];
        // Depth-first order: insert the children right after their parent.
        size_t at = i + 1;
        for (bh::Transform* c : t->children())
            if (c->gameObject()->activeInHierarchy())
                goalScratch_.insert(goalScratch_.begin() + static_cast<std::ptrdiff_t>(at++), c);
    }

    if (Fx_BallChangeObject && Inputcontroller) {
        Fx_BallChangeObject->transform()->SetPosition(Inputcontroller->GetPlayerCenterPosition());
        Fx_BallChangeObject->SetActive(true);
    }

    const int missingBefore = missingFinishBalls_;
    for (size_t i = 1; i < goalScratch_.size(); ++i) {
        bh::GameObject* cube = goalScratch_[i]->gameObject();
        if (!cube->CompareTag("Player")) continue;
        Block* block = cube->GetComponent<Block>();
        int c = block ? block->FinishBallCount : 1;
        if (Player* p = cube->GetComponent<Player>()) c = p->FinishBallCount;
        const bh::Vector3 pos = cube->transform()->position();
        const bh::Quaternion q = cube->transform()->childCount() > 0
                                     ? cube->transform()->GetChild(0)->rotation()
                                     : bh::Quaternion::identity();
        const bool gem = block && block->blocktype == Block::BlockType::gem;
        if (c == 1) {
            if (bh::GameObject* ball = TakeBall(gem)) {
                ball->transform()->SetPositionAndRotation({pos.x, gem ? 0.0f : pos.y, pos.z}, q);
                ball->SetActive(true);
                LaunchBall(ball, gem);
            }
            cube->SetActive(false);
        } else if (c > 1) {
            const int step = 360 / c;
            for (int j = 0; j < c; ++j) {
                const float theta = static_cast<float>(step * j) * bh::Mathf::Deg2Rad;
                bh::GameObject* ball = TakeBall(gem);
                if (!ball) continue;
                ball->SetActive(true);
                ball->transform()->SetPositionAndRotation(
                    pos + bh::Vector3(std::sin(theta), 0, std::cos(theta)) * 0.5f, q);
                ball->name.assign("GroupBall_").append(cube->name);
                LaunchBall(ball, gem);
            }
            cube->SetActive(false);
        }
    }
    if (missingFinishBalls_ > missingBefore)
        bh::Log::Warning("GameManager: the ball pools ran dry at the goal; ",
                         missingFinishBalls_ - missingBefore, " balls left out");

    if (MainMoveObject)
        StartCoroutine(
            CameraShake(MainMoveObject->transform()->localPosition(), 0.4f, 0.2f, true, 30));
}

void GameManager::GoalInBallFunc() {
    SetGoalInBlockCount(goalBlockcount + 1);
    if (goalBlockcount != goalCount) return;
    if (!UiManger || !UiManger->m_CountText) return;
    bh::Text* label = UiManger->m_CountText.get();
    label->color = bh::Color::white();
    bh::GameObject* go = label->gameObject();
    const bh::Vector3 lp = go->transform()->localPosition();
    TweenManager* tm = TweenManager::GetSharedInstance();
    tm->PositionEase(go, EaseType::EaseOutBack, {lp.x, 0, lp.z}, 0.1f, true, false,
                     [this] { GoalLabelColorChange(); });
    tm->ScaleEase(go, EaseType::EaseOutBack, {1, 1, 1}, 0.3f);
}

void GameManager::GoalLabelColorChange() {
    if (UiManger && UiManger->m_CountText)
        UiManger->m_CountText->color = m_materaildata.sizeUpTextColor;
}

// ---- The end of the stage.

bh::Coroutine GameManager::EndSequence() {
    co_await bh::WaitForSeconds(2.6f);
    SetMoveOnOff(false);
    _isClear = false;
    const int threshold = Is3StarGameSystem && stagedata ? stagedata->start1Count : goalCount;
    const bh::Vector3 origin =
        MainMoveObject ? MainMoveObject->transform()->localPosition() : bh::Vector3::zero();

    if (goalBlockcount < threshold) {
        if (MainMoveObject) StartCoroutine(CameraShake(origin, 1, 0.3f, false, 30));
        StageLog::LogEventStageComplete(realStageNum, false);
        if (!IsRevive && bh::Services::Publisher().IsRewardedVideoAvailable()) {
            if (UiManger) UiManger->ShowRevivePopup();
            co_return;
        }
        if (fxClearObject) fxClearObject->SetActive(true);
        if (UiManger) UiManger->ShowResultPopup(false);
        co_return;
    }

    _isClear = true;
    if (fxClearObject) fxClearObject->SetActive(true);
    LevelIndex += 1;
    if (UiManger && UiManger->m_stageSlider && LevelCount > 0)
        UiManger->m_stageSlider->SetValue(static_cast<float>(LevelIndex) /
                                          static_cast<float>(LevelCount));
    _state = GameState::GameEnd;
    if (UiManger && UiManger->LastGoalImage) {
        UiManger->LastGoalImage->color = m_materaildata.TopColor;
        bh::GameObject* img = UiManger->LastGoalImage->gameObject();
        img->transform()->SetLocalScale({0.1f, 0.1f, 0.1f});
        TweenManager::GetSharedInstance()->ScaleEase(img, EaseType::EaseOutBack, {0.4f, 0.4f, 0.4f},
                                                     0.3f);
    }
    StageLog::LogEventStageComplete(realStageNum, true);
    clearcount = 1;
    if (Is3StarGameSystem && stagedata) {
        clearcount = goalBlockcount >= stagedata->start3Count   ? 3
                     : goalBlockcount >= stagedata->start2Count ? 2
                                                                : 1;
        // "Stage" and the stars go in together: a kill or a full disk never keeps half.
        clearUnsaved_ = !SavedState::StoreClear(realStageNum, true, clearcount);
        co_await bh::WaitForSeconds(0.2f);
        if (UiManger) UiManger->PlayMapStarFX(1);
        co_await bh::WaitForSeconds(0.3f);
        if (clearcount > 1 && UiManger) UiManger->PlayMapStarFX(2);
        co_await bh::WaitForSeconds(0.3f);
        if (clearcount == 3 && UiManger) UiManger->PlayMapStarFX(3);
        co_await bh::WaitForSeconds(0.2f);
    } else {
        clearUnsaved_ = !SavedState::StoreClear(realStageNum, false, clearcount);
        co_await bh::WaitForSeconds(1.0f);
    }
    if (UiManger) UiManger->ClearTextShow(0);
    if (playerObject) playerObject->transform()->SetParent(nullptr, true);
    if (UiManger) UiManger->ShowResultPopup(true);
}

void GameManager::GameFail() {
    _state = GameState::End;
    SetMoveOnOff(false);
    StageLog::LogEventStageComplete(realStageNum, false);
    if (MainMoveObject)
        StartCoroutine(
            CameraShake(MainMoveObject->transform()->localPosition(), 1, 0.3f, false, 30));
    if (!IsRevive && bh::Services::Publisher().IsRewardedVideoAvailable()) {
        if (UiManger) UiManger->ShowRevivePopup();
        return;
    }
    if (fxClearObject) fxClearObject->SetActive(true);
    if (UiManger) {
        if (UiManger->gameResultFailObject) UiManger->gameResultFailObject->SetActive(true);
        if (UiManger->gameResultTapToObject) UiManger->gameResultTapToObject->SetActive(true);
    }
}

bh::Coroutine GameManager::CameraShake(bh::Vector3 originPos, float _amount, float _duration,
                                       bool isForward, float goaldistance) {
    float timer = 0;
    while (timer <= _duration) {
        if (!MainMoveObject) co_return;
        bh::Transform* rig = MainMoveObject->transform();
        const bh::Vector2 r = bh::Random::insideUnitCircle();
        rig->SetLocalPosition(originPos + bh::Vector3(r.x, r.y, 0) * _amount);
        if (isForward)
            rig->SetLocalPosition(rig->localPosition() +
                                  bh::Vector3(0, 0,
                                              bh::Time::fixedDeltaTime() *
                                                  (mapSpeed + f_boostDuration) * goaldistance));
        timer += bh::Time::deltaTime();
        co_await bh::NextFrame();
    }
    if (!MainMoveObject) co_return;
    bh::Transform* rig = MainMoveObject->transform();
    if (isForward)
        rig->SetLocalPosition({originPos.x, originPos.y, rig->localPosition().z});
    else
        rig->SetLocalPosition(originPos);
}

// ---- Haptics.

void GameManager::SetupVibrator() {
    ca = &bh::Services::Android();
    vibrator = ca->HasVibrator();
    if (getSDKInt() >= 26) {
        vibrationEffectClass = true;
        const int amp = ca->DefaultAmplitude();
        defaultAmplitude = amp == 0 ? 1 : amp;
    }
}

int GameManager::getSDKInt() {
    return ca ? ca->ApiLevel() : 0;
}

void GameManager::PlayVibration() {
    if (IsVibration()) AndroidVibration();
}

void GameManager::AndroidVibration() {
    if (!ca || !ca->IsAndroid()) return;
    const int level = getSDKInt();
    if (!vibrator || isAndroidPlayVibration) return;
    if (level >= 26)
        ca->VibrateOneShot(1, defaultAmplitude);
    else
        ca->Vibrate(1);
    isAndroidPlayVibration = true;
    StartCoroutine(VibrationRelease());
}

bh::Coroutine GameManager::VibrationRelease() {
    co_await bh::WaitForSeconds(0.07f);
    isAndroidPlayVibration = false;
}

// ---- Developer display mode: the panel that drives it comes with the developer tools;
// the display switches themselves are here.

void GameManager::ApplyStoredDeveloperDisplay() {
    PlayerHide(bh::PlayerPrefs::GetInt(SaveKeys::PlayerShow, 0) == 0);
    IsThumb = bh::PlayerPrefs::GetInt(SaveKeys::ThumbShow, 0) != 0;
    ThumbHide(IsThumb);
    UIHide(bh::PlayerPrefs::GetInt(SaveKeys::UIShow, 0) == 0);
    // A stored colour that is not a colour code reads as white.
    auto storedColor = [](const char* key) {
        return bh::Color::FromHex(bh::PlayerPrefs::GetString(key)).value_or(bh::Color::white());
    };
    if (bh::PlayerPrefs::GetInt(SaveKeys::BGColor, 0) != 0)
        BGColorChange(true, storedColor(SaveKeys::HexBGColor));
    if (bh::PlayerPrefs::GetInt(SaveKeys::FloorColor, 0) != 0)
        FloorColorChange(false, storedColor(SaveKeys::HexFLColor));
    if (bh::PlayerPrefs::GetInt(SaveKeys::CameraPosChange, 0) != 0 && MainMoveObject) {
        bh::Camera* cam = RigCamera();
        if (cam) cam->fieldOfView = bh::PlayerPrefs::GetFloat(SaveKeys::CMFov, cam->fieldOfView);
        bh::Transform* rig = MainMoveObject->transform();
        const bh::Vector3 p = rig->position();
        const bh::Vector3 e = rig->eulerAngles();
        rig->SetPosition({bh::PlayerPrefs::GetFloat(SaveKeys::PosX, p.x),
                          bh::PlayerPrefs::GetFloat(SaveKeys::PosY, p.y),
                          bh::PlayerPrefs::GetFloat(SaveKeys::PosZ, p.z)});
        rig->SetEulerAngles({bh::PlayerPrefs::GetFloat(SaveKeys::RotX, e.x),
                             bh::PlayerPrefs::GetFloat(SaveKeys::RotY, e.y),
                             bh::PlayerPrefs::GetFloat(SaveKeys::RotZ, e.z)});
    }
    FPSShow(bh::PlayerPrefs::GetInt(SaveKeys::FPSShow, 0) != 0);
}

void GameManager::PlayerHide(bool hide) {
    if (playerMarker) playerMarker->SetActive(!hide);
    for (bh::GameObject* go : m_AddBlockList) {
        if (!go || !go->CompareTag("Player")) continue;
        if (auto* r = go->GetComponent<bh::Renderer>()) r->SetEnabled(hide);
    }
}

void GameManager::ThumbHide(bool hide) {
    IsThumb = hide;
    if (ThumbImage) ThumbImage->gameObject()->SetActive(IsThumb);
}

void GameManager::UIHide(bool hide) {
    if (UICamera) UICamera->SetEnabled(hide);
}

void GameManager::FPSShow(bool show) {
    if (UiManger && UiManger->m_tempBlockCountText)
        UiManger->m_tempBlockCountText->gameObject()->SetActive(show);
    if (FPSObject) FPSObject->SetActive(show);
}

void GameManager::BGColorChange(bool hide, bh::Color _color) {
    if (!hide) return;
    if (BGSeaMat) BGSeaMat->color = _color;
    if (bh::Camera* cam = bh::Camera::main()) cam->backgroundColor = _color;
}

void GameManager::FloorColorChange(bool, bh::Color _color) {
    if (bh::GameObject* floor = bh::GameObject::FindWithTag("Floor")) {
        bh::Transform* parent = floor->transform()->parent();
        bh::GameObject* root = parent ? parent->gameObject() : floor;
        for (bh::Renderer* r : root->GetComponentsInChildren<bh::Renderer>(true))
            SetColorOf(r, _color);
    }
    if (UiManger && UiManger->resultPanel)
        for (bh::Renderer* r :
             UiManger->resultPanel->gameObject()->GetComponentsInChildren<bh::Renderer>(true))
            if (r->sharedMaterial) SetColorOf(r, _color);
}

void GameManager::CameraFovChange(float _fov) {
    if (bh::Camera* cam = RigCamera()) cam->fieldOfView = _fov;
}
