#pragma once
// The stage controller of the game scene: builds the stage from its record, runs the states,
// the forward motion, boosts and compliments, keeps the register of the group's cubes, turns
// the group into finish balls at the goal and decides the end of the stage.
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Vector3.h"
#include "game/content/CameraLevel.h"
#include "game/content/MaterialData.h"
#include "game/content/ShopData.h"
#include "game/content/StageData.h"
#include "game/play/Boosts.h"
#include "game/play/Compliments.h"
#include "game/play/DeveloperDisplay.h"
#include "game/play/GoalBound.h"
#include "game/play/Haptics.h"
#include "game/play/Revive.h"
#include "game/play/StageBuilder.h"
#include "game/play/StageRun.h"
#include "game/play/StageSkins.h"
#include "game/track/CubeRegister.h"
#include "game/track/GameState.h"
#include "game/track/TrackStage.h"

namespace bh {
class Asset;
class Camera;
class Image;
class Material;
class ParticleSystemRenderer;
class Renderer;
class Rigidbody;
class Transform;
}  // namespace bh
class DevPanelHandle;
class InputController;
class StageScreen;

class GameManager : public bh::Behaviour, public TrackStage {
    BH_TYPE(GameManager, bh::Behaviour)

    // The parts the controller is made of, each with its own state; the fields below that
    // name their state forward to them, so the scenes and the rest of the game see one
    // controller as ever.
    StageRun run_;
    CubeRegister cubeRegister_;
    Haptics haptics_{*this};
    DeveloperDisplay devDisplay_{cubeRegister_, UiManger, BGSeaMat, MainMoveObject};
    StageSkins skins_{shopdata, materialdata, MapRootObject};
    Boosts boosts_{*this, cubeRegister_, MainMoveObject, materialdata, m_materaildata};
    Revive revive_{UiManger};
    Compliments compliments_{*this, UiManger, m_materaildata};
    StageBuilder builder_{*this};
    friend class StageBuilder;

public:
    // Least room of the register (StageBuilder).
    static constexpr size_t kRegisterCapacity = StageBuilder::kRegisterCapacity;

    using CameraLevel = ::CameraLevel;

    static GameManager* Instance();
    // The stage record played for a player's stage number (records 7 to 120 cycle above 120).
    static int RecordForStage(int stage);

    bh::Ref<bh::GameObject> MainMoveObject;
    bh::Ref<bh::GameObject> MapRootObject;
    bh::Ref<bh::GameObject> playerObject;
    // The run's state and speed (StageRun).
    float& mapSpeed = run_.mapSpeed;
    int goalCount = 5;
    int blockcount = 0;
    int goalBlockcount = 0;
    int gemcount = 0;
    GameState& _state = run_._state;
    bh::Ref<InputController> Inputcontroller;
    StageData* stagedata = nullptr;
    int LevelIndex = 0;
    int LevelCount = 0;
    int StageNum = 1;
    int realStageNum = 0;
    bh::Ref<StageScreen> UiManger;
    bool isDebug = true;
    bh::Ref<DevPanelHandle> m_DevPanelObject;
    // The developer display mode (DeveloperDisplay).
    bh::Ref<bh::Camera>& UICamera = devDisplay_.UICamera;
    bool& IsCM = devDisplay_.IsCM;
    bh::Ref<bh::GameObject>& playerMarker = devDisplay_.playerMarker;
    bh::Ref<bh::Image>& ThumbImage = devDisplay_.ThumbImage;
    bool& IsThumb = devDisplay_.IsThumb;
    bh::Ref<bh::GameObject>& FPSObject = devDisplay_.FPSObject;
    std::vector<bh::Ref<bh::GameObject>> levelList;
    std::vector<int> levelBallList;
    bh::Vector3 firstPlayerPosition;
    std::vector<bh::Ref<bh::GameObject>> goalList;
    bool Is3StarGameSystem = false;
    bh::Ref<bh::GameObject> fxClearObject;

    // Android vibrator access through the platform's bridge (Haptics).
    bh::AndroidObject& ca = haptics_.ca;
    bh::AndroidObject& vibrator = haptics_.vibrator;
    bh::AndroidClass& vibrationEffectClass = haptics_.vibrationEffectClass;
    int& defaultAmplitude = haptics_.defaultAmplitude;
    bool& isAndroidPlayVibration = haptics_.isAndroidPlayVibration;
    MaterialData* materialdata = nullptr;
    Materials m_materaildata;
    bh::Material* BGSeaMat = nullptr;
    bh::Material* playerMat = nullptr;
    float& FeverFov = boosts_.FeverFov;
    // The revive (Revive).
    bool& IsRevive = revive_.IsRevive;
    float& fReviveDuration = revive_.fReviveDuration;
    float& fReviveStartDuration = revive_.fReviveStartDuration;
    const float& fReviveTime = revive_.fReviveTime;
    static constexpr const char* ReviveKey = Revive::ReviveKey;
    // Compliments (Compliments).
    int& nComplementCount = compliments_.nComplementCount;
    bool& showCompleMent = compliments_.showCompleMent;
    int& nCompleteIndex = compliments_.nCompleteIndex;
    const float normalZ = -1.0f;
    const float middleZ = -11.0f;
    const float longZ = -22.0f;
    bh::Ref<bh::GameObject> finishBall;
    bh::Ref<bh::GameObject> GemfinishBall;
    bh::Ref<bh::GameObject> FXblockClash;
    bh::Ref<bh::GameObject> Fx_BallChangeObject;
    // Cloned where a ball drops into the finish hole (plain and gem).
    bh::Ref<bh::GameObject> Fx_PlusOneObject;
    bh::Ref<bh::GameObject> Fx_GemPlusOneObject;
    bh::Ref<bh::GameObject> Fx_BlockGimickClash;
    // The group's register (CubeRegister).
    std::vector<bh::GameObject*>& m_AddBlockList = cubeRegister_.cubes;
    std::vector<bh::Rigidbody*>& m_AddBlockRigidbodyList = cubeRegister_.bodies;
    // Boosts (Boosts).
    float& fBoostSpeed = boosts_.fBoostSpeed;
    float& fBoostTime = boosts_.fBoostTime;
    float& f_boostDuration = boosts_.f_boostDuration;
    bool& bIsboost = boosts_.bIsboost;
    ShopData* shopdata = nullptr;
    // Skins on the track (StageSkins).
    bool& IsSkinSystem = skins_.IsSkinSystem;
    int& BallSkinIndex = skins_.BallSkinIndex;
    int RandomGemMagnification = 0;
    bh::Material*& PlayerSkinMaterial = skins_.PlayerSkinMaterial;
    bh::Color& particleSkinColor = skins_.particleSkinColor;
    bh::Material*& GoalParticleSkinMaterial = skins_.GoalParticleSkinMaterial;

    // Properties.
    bool MoveOnOff() const { return run_.MoveOnOff(); }
    void SetMoveOnOff(bool on) { run_.SetMoveOnOff(on); }
    int BlockCount() const override { return blockcount; }
    void SetBlockCount(int count);
    int GoalInBlockCount() const override { return goalBlockcount; }
    void SetGoalInBlockCount(int count);
    int GemCount() const { return gemcount; }
    void SetGemCount(int count) { gemcount = count; }
    // A gem ball in the finish hole. One that drops in after the clear was stored with the
    // stage's gems is banked on its own, so the stage's gems are all saved once.
    void AddStageGem() override;
    bool IsVibration() const { return haptics_.on; }
    void SetIsVibration(bool on) { haptics_.on = on; }
    bool IsBoost() const override { return bIsboost; }
    void SetIsBoost(bool on) { bIsboost = on; }
    const Materials& CurrentMaterialData() const override { return m_materaildata; }
    void SetCurrentMaterialData(const Materials& m) { m_materaildata = m; }
    // The register the steering is handed each step.
    const CubeRegister& cubeRegister() const { return cubeRegister_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    // The run.
    void TapToGameStart();
    void StartBoost(float boostspeed, float btime) override;

    // The group's register and the end of the stage.
    void AddBlockObject(bh::GameObject* go, bh::Rigidbody* rig) override;
    void BlockRemove(bh::GameObject* go, bh::Rigidbody* rig) override;
    void BlockGoalEvent() override;
    void GoalInBallFunc() override;
    void GoalLabelColorChange();
    void GameFail();
    // After the goal event the camera narrows its view onto the finish, so the hole and its
    // count fill the same share of the screen at every camera level. A look only: nothing of
    // play reads the field of view.
    bh::Coroutine FrameTheFinish();
    // The finish lane's share of the screen width the framing aims for once the run stops:
    // a little more than the nearest camera level shows (0.66), which reads well at arm's
    // length on a 1080-wide phone; the higher levels showed only half the width.
    float finishLaneShare = 0.7f;
    bh::Coroutine CameraShake(bh::Vector3 originPos, float _amount, float _duration, bool isForward,
                              float goaldistance);

    // Haptics.
    void PlayVibration() override { haptics_.PlayVibration(); }
    void AndroidVibration() { haptics_.AndroidVibration(); }

    // What the track's objects ask of the stage besides (TrackStage).
    bh::Transform* GroupRoot() const override;
    GroupLook Look() const override;
    void CubeJoined(bh::GameObject& cube) override;
    void ShowBombHit(const bh::Vector3& at) override;
    bh::ParticleSystemRenderer* GetBlckClashParticle() override;
    void ShowBoostSmash(const bh::Vector3& at) override;
    void SpeedUpPad() override;
    void ShowPlusOne(const bh::Vector3& at, bool gem) override;

    // Developer display mode.
    void PlayerHide(bool hide) { devDisplay_.PlayerHide(hide); }
    void ThumbHide(bool hide) { devDisplay_.ThumbHide(hide); }
    void UIHide(bool hide) { devDisplay_.UIHide(hide); }
    void FPSShow(bool show) { devDisplay_.FPSShow(show); }
    void BGColorChange(bool hide, bh::Color _color) { devDisplay_.BGColorChange(hide, _color); }
    void FloorColorChange(bool hide, bh::Color _color) {
        devDisplay_.FloorColorChange(hide, _color);
    }
    void CameraFovChange(float _fov) { devDisplay_.CameraFovChange(_fov); }

    // Read by tests and the autoplay monitor: the end sequence's own values.
    bool isClear() const { return _isClear; }
    int clearCount() const { return clearcount; }
    // Balls the goal event wanted but the pools could not give.
    int missingFinishBalls() const { return missingFinishBalls_; }
    // What made the run hard, for the play check: cubes hazards knocked out of the group,
    // and the hazards (bombs, spinners) that took at least one. A hazard says so once, on
    // its first cube.
    int cubesLost() const { return cubesLost_; }
    int bombHits() const { return bombHits_; }
    void CountBombHit() override { ++bombHits_; }
    // Room the register was given at set-up: the most cubes this stage's group can hold.
    size_t registerRoom() const { return builder_.registerRoom(); }
    // The stage was cleared but its clear is not in the save file (a full disk, a read-only
    // save): the player sees the clear, the next start will not know it.
    bool clearUnsaved() const { return clearUnsaved_; }

private:
    void SetSkinObject(int skinindex, const std::vector<class Block*>& blocks) {
        skins_.SetSkinObject(skinindex, blocks);
    }
    void SetPlayerSkinObject(int skinindex, bh::GameObject* play) {
        skins_.SetPlayerSkinObject(skinindex, play);
    }
    void SetBGSkinObject(int skinindex) { skins_.SetBGSkinObject(skinindex); }

    bh::Coroutine EndSequence();
    bh::GameObject* TakeBall(bool gem);
    void CollectGoalCubes(const bh::Transform* t);
    void LaunchBall(bh::GameObject* ball, bool gem);

    static GameManager* instance_;

    bool _isClear = false;
    int clearcount = 0;
    int missingFinishBalls_ = 0;
    int cubesLost_ = 0;
    int bombHits_ = 0;
    bool clearUnsaved_ = false;
    // The clear has been stored with the gems counted so far.
    bool stageGemsStored_ = false;
    // Scratch reused by the goal event: the cubes it turns into balls.
    std::vector<bh::Transform*> goalScratch_;
};
