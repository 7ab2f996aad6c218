#include "game/play/StageBuilder.h"

#include <algorithm>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Random.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/services/Services.h"
#include "game/content/SavedState.h"
#include "game/content/StagePick.h"
#include "game/content/StageRecords.h"
#include "game/play/EffectPoolController.h"
#include "game/play/GameManager.h"
#include "game/play/RigCamera.h"
#include "game/play/StageContentCheck.h"
#include "game/play/StageScreen.h"
#include "game/track/Block.h"
#include "game/track/Goal.h"
#include "game/track/InputController.h"
#include "game/track/Player.h"
#include "game/track/ResultPanelController.h"
#include "game/tween/TweenManager.h"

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
// The three-star row stands this far beyond the last goal.
constexpr float kStarMapBeyondGoal = 15.0f;
// The drag gain in play, world units per pixel.
constexpr float kTouchValue = 0.03f;

}  // namespace

std::string StageBuilder::OutOfRange(int index, size_t size) const {
    return "index " + std::to_string(index) + " is out of range for a list of " +
           std::to_string(size);
}

// ---- When the controller is created.

void StageBuilder::WhenCreated() {
    ChooseStage();
    gm_.skins_.ChooseBallSkin();
    if (gm_.BallSkinIndex != 1) {
        if (auto* skinBall = bh::Resources::Load<bh::GameObject>(kSkinFinishBallPath))
            gm_.finishBall = skinBall;
    }
    gm_.gemcount = 0;
    gm_.RandomGemMagnification = bh::Random::Range(0.0f, 100.0f) <= 30.0f ? 5 : 3;
    if (!LoadRecord()) return;
    MakeRoom();

    Theme();
    if (gm_.playerObject) gm_.firstPlayerPosition = gm_.playerObject->transform()->position();
    gm_.levelBallList = gm_.stagedata->BallList;
    Segments();
    // The same for every segment, so taken (and any gap in the lists logged) once.
    if (gm_.skins_.skinned() && gm_.LevelCount > 0)
        gm_.skins_.TakeSkinLooks(gm_.BallSkinIndex, gm_.m_materaildata.playerColor);
    if (gm_.UiManger) gm_.UiManger->StyleGoalCounts(gm_.m_materaildata.sizeUpTextColor);
    Group();
    // The compliments and the goal tween on the shared driver: make it now, not mid-run.
    TweenManager::GetSharedInstance();
    PlaceCameraRig(gm_.LevelIndex);
    if (gm_.playerObject)
        gm_.playerObject->transform()->SetPositionAndRotation(gm_.firstPlayerPosition,
                                                              bh::Quaternion::identity());
    SpeedAndTarget();
    GroupCubes();
    FinishPower();
    const int bg = gm_.skins_.ChosenBGSkin();
    if (gm_.IsSkinSystem && bg != 1) gm_.SetBGSkinObject(bg);
    gm_.SetGoalInBlockCount(0);
    HandOverRevive();
}

void StageBuilder::ChooseStage() {
    if (!gm_.isDebug) {
        // A cleared stage picked on the map is replayed; its clear never moves "Stage" in
        // three-star mode, so only that mode takes the pick.
        if (gm_.Is3StarGameSystem) {
            gm_.StageNum = StagePick::StageToPlay();
            StagePick::KeepPlayed(gm_.StageNum);
        } else {
            gm_.StageNum = SavedState::Stage();
        }
    }
    gm_.realStageNum = gm_.StageNum;
    if (gm_.UiManger)
        gm_.UiManger->ShowStageNumbers(gm_.realStageNum, SavedState::NextStage(gm_.realStageNum));
    // Above the last record the records come round again; the player's number stays.
    if (!gm_.isDebug) gm_.StageNum = StageRecords::ForStage(gm_.StageNum);
}

bool StageBuilder::LoadRecord() {
    gm_.stagedata = bh::Resources::Load<StageData>(StageRecords::Path(gm_.StageNum));
    gm_.SetMoveOnOff(true);
    gm_._state = GameState::Ready;
    if (!gm_.stagedata) {
        bh::Log::Error("StageBuilder: no stage record for stage ", gm_.StageNum);
        return false;
    }
    // Set-up still builds what it can (it guards every missing piece); the report makes a
    // run without a player stop with the reason instead of playing a broken stage.
    if (const std::string problem = FindStageProblem(*gm_.stagedata, gm_.materialdata);
        !problem.empty()) {
        bh::World::Get().ReportContentError(StageRecords::Path(gm_.StageNum) + ": " + problem);
    }
    return true;
}

void StageBuilder::MakeRoom() {
    // Every cube of the stage may join before the goal: room for them all, made now.
    goalBound_ = BoundGoal(*gm_.stagedata);
    registerRoom_ = std::max(kRegisterCapacity, static_cast<size_t>(goalBound_.cubes));
    gm_.cubeRegister_.Reserve(registerRoom_);
    // The physics world likewise: the full group (a box and a body per cube), every finish
    // ball the goal can show (a sphere and a body), and the track's own pieces, of which no
    // stage keeps more than 64 in the world at once (256 and 64 leave room to spare).
    const size_t balls = std::max(kRegisterCapacity,
                                  static_cast<size_t>(goalBound_.plainBalls + goalBound_.gemBalls));
    bh::Physics::Reserve(registerRoom_ + 256, balls + 64, registerRoom_ + balls + 64);
}

void StageBuilder::Theme() {
    const StageData& stage = *gm_.stagedata;
    if (gm_.materialdata && stage.m_index >= 0 &&
        stage.m_index < static_cast<int>(gm_.materialdata->materailDataList.size()))
        gm_.m_materaildata = gm_.materialdata->materailDataList[stage.m_index];
    const Materials& theme = gm_.m_materaildata;
    if (bh::Camera* cam = RigCamera(gm_.MainMoveObject.get())) {
        cam->backgroundColor = theme.bgColor;
        // The theme's sky; a catalogue without gradient colours leaves the plain background.
        cam->skyTopColor = theme.skyTopColor;
        cam->skyHorizonColor = theme.bgColor;
        cam->skyBottomColor = theme.skyBottomColor;
    }
    // The sea fills the view's lower part: it wears the sky's bottom colour, so fog fades it
    // into the sky without a seam.
    if (gm_.BGSeaMat)
        gm_.BGSeaMat->color = theme.skyBottomColor.a > 0 ? theme.skyBottomColor : theme.bgColor;
    if (gm_.UiManger) gm_.UiManger->PaintProgress(theme.TopColor);
}

// One behind the other, each with its goal switched on; the last segment's goal and finish
// hole are the stage's.
void StageBuilder::Segments() {
    const StageData& stage = *gm_.stagedata;
    for (size_t i = 0; i < stage.levelList.size(); ++i) {
        bh::GameObject* tpl = stage.levelList[i].get();
        if (!tpl) continue;
        bh::GameObject* seg =
            bh::Instantiate(tpl, gm_.MapRootObject ? gm_.MapRootObject->transform() : nullptr);
        bh::Transform* goalT = nullptr;
        for (bh::Transform* c : seg->transform()->children())
            if (c->gameObject()->name == "Goal") {
                goalT = c;
                break;
            }
        if (goalT) {
            if (Goal* goal = goalT->gameObject()->GetComponent<Goal>()) {
                goal->Init();
                if (gm_.Inputcontroller) gm_.Inputcontroller->GoalScript = goal;
            }
        } else {
            bh::Log::Error("StageBuilder: segment ", seg->name, " has no child named Goal");
        }
        std::vector<bh::Ref<bh::GameObject>>& goals = gm_.goalList;
        if (i > 0 && goals.size() == i && goals[i - 1]) {
            const bh::Vector3 p = seg->transform()->position();
            seg->transform()->SetPosition(
                {p.x, p.y, goals[i - 1]->transform()->position().z + kSegmentGap});
        }
        goals.push_back(goalT ? goalT->gameObject() : nullptr);

        // The selection was read and checked once above; it cannot change during set-up.
        if (gm_.skins_.skinned())
            gm_.SetSkinObject(gm_.BallSkinIndex, seg->GetComponentsInChildren<Block>());
        gm_.levelList.push_back(seg);
        ++gm_.LevelCount;

        if (gm_.UiManger) {
            ResultPanelController* hole = seg->GetComponentInChildren<ResultPanelController>();
            if (hole) {
                hole->moveSpeed = stage.HoleSpeed;
                hole->isPingPong = stage.isHoleMove;
            }
            gm_.UiManger->SetFinishHole(hole);
        }
    }
}

void StageBuilder::Group() {
    bh::GameObject* root = gm_.playerObject.get();
    // The group sits at the root's own origin, with no turn of its own.
    if (root && gm_.stagedata->Playerobj) {
        bh::GameObject* group = bh::Instantiate(gm_.stagedata->Playerobj.get(), root->transform());
        group->transform()->SetLocalPosition(bh::Vector3::zero());
        group->transform()->SetLocalRotation(bh::Quaternion::identity());
    }
    if (gm_.Inputcontroller) gm_.Inputcontroller->holeObject = gm_.playerObject;
    // Joining cubes become the root's children in play: room for as many as the register,
    // beside what the root holds already (the group's clone, whatever the scene put there).
    if (root) {
        bh::Transform* rt = root->transform();
        rt->ReserveChildren(static_cast<size_t>(rt->childCount()) + registerRoom_);
    }
}

void StageBuilder::PlaceCameraRig(int levelIndex) {
    const StageData& stage = *gm_.stagedata;
    if (!gm_.MainMoveObject) return;
    // No camera level for the segment: the rig stays where the scene put it, as for an
    // unknown level.
    if (levelIndex < 0 || static_cast<size_t>(levelIndex) >= stage.cameraLevelList.size()) {
        bh::Log::Warning("StageBuilder: stage ", gm_.StageNum, " has no camera level ", levelIndex,
                         "; the camera rig keeps its place");
        return;
    }
    bh::Transform* rig = gm_.MainMoveObject->transform();
    switch (stage.cameraLevelList[levelIndex]) {
        case CameraLevel::Normal:
            rig->SetPosition({0, kNormalRigHeight, gm_.normalZ});
            break;
        case CameraLevel::Middle:
            rig->SetPosition({0, kMiddleRigHeight, gm_.middleZ});
            break;
        case CameraLevel::Long:
            rig->SetPosition({0, kLongRigHeight, gm_.longZ});
            break;
        default:
            // An unknown level leaves the rig where the scene put it; say so, since it is
            // almost always a typing error in the record.
            bh::Log::Warning("StageBuilder: stage ", gm_.StageNum, ": cameraLevelList[", levelIndex,
                             "] is ", static_cast<int>(stage.cameraLevelList[levelIndex]),
                             ", not a camera level (0 to 2); the camera rig keeps its place");
            return;
    }
    rig->SetEulerAngles(kRigEuler);
}

void StageBuilder::SpeedAndTarget() {
    const StageData& stage = *gm_.stagedata;
    const int i = gm_.LevelIndex;
    if (static_cast<size_t>(i) < stage.mapSpeedList.size())
        gm_.mapSpeed = static_cast<float>(stage.mapSpeedList[i]);
    else
        bh::Log::Error("StageBuilder: stage ", gm_.StageNum, " has no map speed for segment ", i,
                       "; the speed stays ", gm_.mapSpeed, ": 맵 스피드 값이 없습니다 . ",
                       OutOfRange(i, stage.mapSpeedList.size()));
    // A record without a target for this segment keeps the scene's target rather than
    // stopping the stage from being built.
    if (static_cast<size_t>(i) < gm_.levelBallList.size())
        gm_.goalCount = gm_.levelBallList[i];
    else
        bh::Log::Warning("StageBuilder: stage ", gm_.StageNum, " has no BallList entry ", i,
                         "; the target stays ", gm_.goalCount);
}

// The template's cubes join the register, in the skin or the theme's colour.
void StageBuilder::GroupCubes() {
    bh::GameObject* root = gm_.playerObject.get();
    if (!root) return;
    const bh::Color cubeColor = gm_.m_materaildata.playerColor;
    std::vector<Player*> cubes = root->GetComponentsInChildren<Player>();
    gm_.SetBlockCount(static_cast<int>(cubes.size()));
    for (Player* p : cubes) {
        bh::GameObject* go = p->gameObject();
        go->transform()->SetParent(root->transform(), true);
        bh::Renderer* r = p->meshrenderer ? static_cast<bh::Renderer*>(p->meshrenderer.get())
                                          : go->GetComponent<bh::Renderer>();
        if (r) gm_.playerMat = r->material();
        bh::Rigidbody* rig =
            p->_rigidbody ? p->_rigidbody.get() : go->GetComponent<bh::Rigidbody>();
        gm_.AddBlockObject(go, rig);
        if (gm_.skins_.skinned()) {
            if (r) r->SetEnabled(false);
            gm_.SetPlayerSkinObject(gm_.BallSkinIndex, go);
            p->AddSkinObject(cubeColor);
        } else {
            p->SetColor(cubeColor);
            // Each starting cube draws its own copy, and cubes that join take the last one
            // (playerMat): so the whole group wears the outline that sets it apart from the
            // loose cubes.
            if (r) {
                bh::Material* m = r->material();
                m->outlineColor = kGroupOutline;
                m->outlineWidth = kGroupOutlineWidth;
            }
        }
    }
}

void StageBuilder::FinishPower() {
    InputController* steering = gm_.Inputcontroller.get();
    if (!steering) return;
    const StageData& stage = *gm_.stagedata;
    const int i = gm_.LevelIndex;
    if (static_cast<size_t>(i) < stage.powerList.size())
        steering->BallEndPower = stage.powerList[i];
    else
        bh::Log::Error("StageBuilder: stage ", gm_.StageNum, " has no finish power for segment ", i,
                       "; the power stays ", steering->BallEndPower, ": 파워 값이 없습니다 . ",
                       OutOfRange(i, stage.powerList.size()));
}

void StageBuilder::HandOverRevive() {
    if (!gm_.revive_.TakeStored()) return;
    if (gm_.playerObject) gm_.playerObject->transform()->SetParent(nullptr, true);
    if (gm_.UiManger) gm_.UiManger->ShowReviveCountdown();
}

// ---- Before the controller's first frame.

void StageBuilder::BeforeFirstFrame() {
    StageScreen* screen = gm_.UiManger.get();
    InputController* steering = gm_.Inputcontroller.get();
    if (gm_.Is3StarGameSystem && screen && gm_.stagedata) {
        const StageData& stage = *gm_.stagedata;
        screen->SetMapStarCount(stage.start1Count, stage.start2Count, stage.start3Count);
        if (steering && steering->GoalScript)
            screen->PlaceStarMap(steering->GoalScript->transform()->position().z +
                                 kStarMapBeyondGoal);
    }

    bh::Ref<StageScreen> ui = gm_.UiManger;
    bh::Services::Publisher().ConsentApplies([ui](bool applies) {
        if (applies) {
            bh::Services::Publisher().ShowConsentBanner();
        } else if (ui) {
            ui->HidePrivacyButton();
        }
    });

    if (screen) screen->HideBlackScreen();
    if (steering) {
        steering->touchvalue = kTouchValue;
        // The steering takes its room on its first call; made now, while the stage is still
        // Ready, so the run's first frame (the press that starts it, which may carry no fixed
        // step) allocates nothing.
        steering->InputUpdate(0, gm_.cubeRegister_, gm_._state, gm_.MoveOnOff());
    }

    gm_.devDisplay_.ReadStored();
    FillPools();
}

// The pools and every list play fills, made now rather than in the frame that needs them.
void StageBuilder::FillPools() {
    int n = 0;
    if (!gm_.levelList.empty() && gm_.levelList[0])
        n = static_cast<int>(gm_.levelList[0]->GetComponentsInChildren<Block>().size());
    // The pools give every ball the stage's goal can ask for, even beyond their usual size.
    if (EffectPoolController* pool = EffectPoolController::Instance())
        pool->InitializeFinishBall(gm_.finishBall.get(), n, goalBound_.plainBalls,
                                   goalBound_.gemBalls);
    else
        bh::Log::Error("StageBuilder: no EffectPoolController in the scene; no finish balls");

    gm_.goalScratch_.reserve(registerRoom_);
    gm_.boosts_.Reserve(256);
    // A boost recolours every cube of the group, each taking a copy of its material the first
    // time: copies for the whole register, made now rather than in the frame a cube joins.
    bh::RenderSystem::Get().ReserveMaterialInstances(registerRoom_);
    // Every ball counted in the hole is destroyed a second later; many are in flight at once.
    bh::World::Get().ReserveDestroys(
        static_cast<size_t>(goalBound_.plainBalls + goalBound_.gemBalls) + registerRoom_);
}
