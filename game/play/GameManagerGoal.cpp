// The stage controller: the register, the goal event and the end of the stage. The class is spread
// over a few files by concern.
#include "game/play/GameManager.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Mathf.h"
#include "engine/scene/Random.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/services/PublisherSdk.h"
#include "engine/services/Services.h"
#include "game/content/Ledger.h"
#include "game/content/SavedState.h"
#include "game/play/EffectPoolController.h"
#include "game/play/FeedbackEffects.h"
#include "game/play/RigCamera.h"
#include "game/play/StageLog.h"
#include "game/play/StageScreen.h"
#include "game/sound/GameSounds.h"
#include "game/track/Block.h"
#include "game/track/FinishBall.h"
#include "game/track/Goal.h"
#include "game/track/InputController.h"
#include "game/track/Player.h"
#include "game/track/ResultPanelController.h"

// ---- The register.

void GameManager::AddBlockObject(bh::GameObject* go, bh::Rigidbody* rig) {
    cubeRegister_.Add(go, rig);
    SetBlockCount(cubeRegister_.count());
}

void GameManager::BlockRemove(bh::GameObject* go, bh::Rigidbody* rig) {
    if (IsVibration()) AndroidVibration();
    GameSounds::CubeKnockedOff(go ? go->transform()->position().x : 0.0f);
    const bool found = cubeRegister_.Remove(go, rig);
    SetBlockCount(cubeRegister_.count());
    if (found) ++cubesLost_;
    // A cube that was never registered cannot fail the stage a second time, and a stage whose
    // run has ended is decided by its end sequence: a cube lost after the speed line (one
    // that turned into no balls, hit by a moving bomb) must not report a second result.
    if (found && blockcount <= 0 && _state == GameState::Playing) GameFail();
}

// ---- The goal.

bh::GameObject* GameManager::TakeBall(bool gem) {
    // A missing pool and an empty one end the same way: null is returned and the shortfall is
    // counted. Callers must test the result before they launch the ball.
    EffectPoolController* pool = EffectPoolController::Instance();
    bh::GameObject* ball = nullptr;
    if (pool) ball = gem ? pool->GetGemBall() : pool->GetFinishBall();
    if (!ball) ++missingFinishBalls_;
    return ball;
}

void GameManager::LaunchBall(bh::GameObject* ball, bool gem) {
    // The ball takes the cubes' tag. The launch itself needs a FinishBall component; without one
    // the ball is only tagged.
    ball->tag.assign("Player");
    if (FinishBall* fb = ball->GetComponent<FinishBall>()) {
        fb->isGem = gem;
        // The push is along z only. Without an input controller its power is 0, but Fire is still
        // called with the skin index.
        fb->Fire({0, 0, Inputcontroller ? Inputcontroller->BallEndPower : 0.0f}, BallSkinIndex);
    }
}

void GameManager::CollectGoalCubes(const bh::Transform* t) {
    for (bh::Transform* c : t->children()) {
        bh::GameObject* go = c->gameObject();
        if (!go->activeInHierarchy()) continue;
        if (go->CompareTag("Player")) goalScratch_.push_back(c);
        CollectGoalCubes(c);
    }
}

void GameManager::BlockGoalEvent() {
    GameSounds::GoalGate();
    boosts_.Stop();
    if (!playerObject) return;

    // The cubes among the group root's active descendants, depth first, taken before any of
    // them is hidden.
    goalScratch_.clear();
    CollectGoalCubes(playerObject->transform());

    if (Fx_BallChangeObject && Inputcontroller) {
        Fx_BallChangeObject->transform()->SetPosition(Inputcontroller->GetPlayerCenterPosition());
        Fx_BallChangeObject->SetActive(true);
    }

    const int missingBefore = missingFinishBalls_;
    for (bh::Transform* t : goalScratch_) {
        bh::GameObject* cube = t->gameObject();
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
    StartCoroutine(FrameTheFinish());
}

bh::Coroutine GameManager::FrameTheFinish() {
    bh::Camera* cam = RigCamera(MainMoveObject.get());
    const ResultPanelController* hole = UiManger ? UiManger->FinishHole() : nullptr;
    const Goal* gate = Inputcontroller ? Inputcontroller->GoalScript.get() : nullptr;
    // A developer's own camera stays as it was set.
    const bool ownCamera = devDisplay_.OwnCamera();
    if (!cam || !hole || !gate || !gate->SpeedLineObject || !playerObject || ownCamera) co_return;
    // Where the camera comes to rest: it rides with the group, which stops at the speed line.
    const float still =
        gate->SpeedLineObject->transform()->position().z - playerObject->transform()->position().z;
    const bh::Vector3 rest =
        cam->transform()->position() + bh::Vector3{0, 0, std::max(0.0f, still)};
    const bh::Vector3 forward = cam->transform()->forward();
    const float depth = bh::Vector3::Dot(hole->transform()->position() - rest, forward);
    const float aspect = cam->aspect();
    if (depth <= 0 || aspect <= 0) co_return;
    // The lane across (walls inside) at the hole fills finishLaneShare of the width.
    constexpr float kLane = 18.0f;
    const float wanted =
        2.0f * std::atan(kLane / (2.0f * depth * finishLaneShare * aspect)) * bh::Mathf::Rad2Deg;
    const float from = cam->fieldOfView;
    // Only ever closer: a camera that already shows the hole big keeps its view.
    const float to = std::clamp(wanted, 12.0f, from);
    constexpr float kSeconds = 1.2f;
    for (float t = 0; t < kSeconds; t += bh::Time::deltaTime()) {
        const float u = t / kSeconds;
        if ((cam = RigCamera(MainMoveObject.get())))
            cam->fieldOfView = bh::Mathf::Lerp(from, to, u * u * (3 - 2 * u));
        co_await bh::NextFrame();
    }
    if ((cam = RigCamera(MainMoveObject.get()))) cam->fieldOfView = to;
}

void GameManager::GoalInBallFunc() {
    SetGoalInBlockCount(goalBlockcount + 1);
    if (goalBlockcount != goalCount) return;
    if (UiManger) UiManger->JumpGoalCount([this] { GoalLabelColorChange(); });
}

void GameManager::AddStageGem() {
    gemcount += 1;
    if (stageGemsStored_) Ledger::Add(1);
}

void GameManager::GoalLabelColorChange() {
    if (UiManger) UiManger->SetGoalCountColor(m_materaildata.sizeUpTextColor);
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
        FeedbackEffects::StageFailed();
        GameSounds::StageFailed();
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
    GameSounds::StageCleared();
    LevelIndex += 1;
    // A cleared stage has covered all of its track: the finish piece is a segment of its own,
    // so the segments counted (LevelIndex / LevelCount) would stop the bar at a half or less.
    if (UiManger && LevelCount > 0) UiManger->FillProgress();
    _state = GameState::GameEnd;
    if (UiManger) UiManger->PopLastGoal(m_materaildata.TopColor);
    StageLog::LogEventStageComplete(realStageNum, true);
    clearcount = 1;
    if (Is3StarGameSystem && stagedata) {
        clearcount = goalBlockcount >= stagedata->start3Count   ? 3
                     : goalBlockcount >= stagedata->start2Count ? 2
                                                                : 1;
        // "Stage", the stars and the stage's gems go in together: a kill or a full disk never
        // keeps half, and the gems are the player's from the moment the clear is shown.
        clearUnsaved_ = !SavedState::StoreClear(realStageNum, true, clearcount, gemcount);
        stageGemsStored_ = true;
        co_await bh::WaitForSeconds(0.2f);
        if (UiManger) UiManger->PlayMapStarFX(1);
        co_await bh::WaitForSeconds(0.3f);
        if (clearcount > 1 && UiManger) UiManger->PlayMapStarFX(2);
        co_await bh::WaitForSeconds(0.3f);
        if (clearcount == 3 && UiManger) UiManger->PlayMapStarFX(3);
        co_await bh::WaitForSeconds(0.2f);
    } else {
        clearUnsaved_ = !SavedState::StoreClear(realStageNum, false, clearcount, gemcount);
        stageGemsStored_ = true;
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
    FeedbackEffects::StageFailed();
    GameSounds::StageFailed();
    if (!IsRevive && bh::Services::Publisher().IsRewardedVideoAvailable()) {
        if (UiManger) UiManger->ShowRevivePopup();
        return;
    }
    if (fxClearObject) fxClearObject->SetActive(true);
    // The fail banner and tap to continue, as the fail result shows them.
    if (UiManger) UiManger->ShowResultPopup(false);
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
            rig->SetLocalPosition(
                rig->localPosition() +
                bh::Vector3(0, 0,
                            bh::Time::fixedDeltaTime() * run_.ForwardSpeed(f_boostDuration) *
                                goaldistance));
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
