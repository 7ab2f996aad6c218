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
#include "engine/services/AndroidBridge.h"
#include "game/content/CameraLevel.h"
#include "game/content/MaterialData.h"
#include "game/content/ShopData.h"
#include "game/content/StageData.h"
#include "game/play/GameState.h"
#include "game/play/GoalBound.h"

namespace bh {
class Asset;
class Camera;
class Image;
class Material;
class Renderer;
class Rigidbody;
}  // namespace bh
class DevelopPanel;
class InputController;
class UIManager;

class GameManager : public bh::Behaviour {
    BH_TYPE(GameManager, bh::Behaviour)
public:
    // Least room of the register and the lists that follow it, taken before the run so cubes
    // joining never allocate; a stage whose cubes could outgrow it gets room for them all.
    static constexpr size_t kRegisterCapacity = 512;

    using CameraLevel = ::CameraLevel;

    static GameManager* Instance();
    // The stage record played for a player's stage number (records 7 to 120 cycle above 120).
    static int RecordForStage(int stage);

    bh::Ref<bh::GameObject> MainMoveObject;
    bh::Ref<bh::GameObject> MapRootObject;
    bh::Ref<bh::GameObject> playerObject;
    float mapSpeed = 5.0f;
    int goalCount = 5;

private:
    bool moveOnOff_ = false;

public:
    int blockcount = 0;
    int goalBlockcount = 0;
    int gemcount = 0;
    GameState _state = GameState::Ready;
    bh::Ref<InputController> Inputcontroller;
    StageData* stagedata = nullptr;
    int LevelIndex = 0;
    int LevelCount = 0;
    int StageNum = 1;
    int realStageNum = 0;
    bh::Ref<UIManager> UiManger;
    bool isDebug = true;
    bh::Ref<DevelopPanel> m_DevPanelObject;
    bh::Ref<bh::Camera> UICamera;
    bool IsCM = false;
    bh::Ref<bh::GameObject> playerMarker;
    bh::Ref<bh::Image> ThumbImage;
    bool IsThumb = false;
    bh::Ref<bh::GameObject> FPSObject;
    std::vector<bh::Ref<bh::GameObject>> levelList;
    std::vector<int> levelBallList;
    bh::Vector3 firstPlayerPosition;
    std::vector<bh::Ref<bh::GameObject>> goalList;
    bool Is3StarGameSystem = false;
    bh::Ref<bh::GameObject> fxClearObject;

private:
    bool isVibration_ = false;

public:
    // Android vibrator access through the platform's bridge: the activity, its vibrator
    // service and the VibrationEffect class (API 26 and up), each none when absent.
    bh::AndroidObject ca = 0;
    bh::AndroidObject vibrator = 0;
    bh::AndroidClass vibrationEffectClass = 0;
    int defaultAmplitude = 1;
    bool isAndroidPlayVibration = false;
    MaterialData* materialdata = nullptr;
    Materials m_materaildata;
    bh::Material* BGSeaMat = nullptr;
    bh::Material* playerMat = nullptr;
    float FeverFov = 22.0f;
    bool IsRevive = false;
    float fReviveDuration = 0.0f;
    float fReviveStartDuration = 0.0f;
    const float fReviveTime = 8.0f;
    static constexpr const char* ReviveKey = "Revive";
    int nComplementCount = 0;
    bool showCompleMent = false;
    int nCompleteIndex = -1;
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
    std::vector<bh::GameObject*> m_AddBlockList;
    std::vector<bh::Rigidbody*> m_AddBlockRigidbodyList;
    float fBoostSpeed = 10.0f;
    float fBoostTime = 3.0f;
    float f_boostDuration = 0.0f;
    bool bIsboost = false;
    ShopData* shopdata = nullptr;
    bool IsSkinSystem = false;
    int BallSkinIndex = 1;
    int RandomGemMagnification = 0;
    bh::Material* PlayerSkinMaterial = nullptr;
    bh::Color particleSkinColor;
    bh::Material* GoalParticleSkinMaterial = nullptr;

    // Properties.
    bool MoveOnOff() const { return moveOnOff_; }
    void SetMoveOnOff(bool on) { moveOnOff_ = on; }
    int BlockCount() const { return blockcount; }
    void SetBlockCount(int count);
    int GoalInBlockCount() const { return goalBlockcount; }
    void SetGoalInBlockCount(int count);
    int GemCount() const { return gemcount; }
    void SetGemCount(int count) { gemcount = count; }
    // A gem ball in the finish hole. One that drops in after the clear was stored with the
    // stage's gems is banked on its own, so the stage's gems are all saved once.
    void AddStageGem();
    bool IsVibration() const { return isVibration_; }
    void SetIsVibration(bool on) { isVibration_ = on; }
    bool IsBoost() const { return bIsboost; }
    void SetIsBoost(bool on) { bIsboost = on; }
    const Materials& CurrentMaterialData() const { return m_materaildata; }
    void SetCurrentMaterialData(const Materials& m) { m_materaildata = m; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    // The run.
    void TapToGameStart();
    void StartBoost(float boostspeed, float btime);

    // The group's register and the end of the stage.
    void AddBlockObject(bh::GameObject* go, bh::Rigidbody* rig);
    void BlockRemove(bh::GameObject* go, bh::Rigidbody* rig);
    void BlockGoalEvent();
    void GoalInBallFunc();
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
    void PlayVibration();
    void AndroidVibration();

    // Developer display mode.
    void PlayerHide(bool hide);
    void ThumbHide(bool hide);
    void UIHide(bool hide);
    void FPSShow(bool show);
    void BGColorChange(bool hide, bh::Color _color);
    void FloorColorChange(bool hide, bh::Color _color);
    void CameraFovChange(float _fov);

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
    void CountBombHit() { ++bombHits_; }
    // Room the register was given at set-up: the most cubes this stage's group can hold.
    size_t registerRoom() const { return registerRoom_; }
    // The stage was cleared but its clear is not in the save file (a full disk, a read-only
    // save): the player sees the clear, the next start will not know it.
    bool clearUnsaved() const { return clearUnsaved_; }

private:
    void SetUpStage();
    void PlaceCameraRig(int levelIndex);
    void ApplyStoredDeveloperDisplay();
    void SetupVibrator();
    // The effect class handle lives as long as the controller.
    void ReleaseVibrator();
    int getSDKInt();
    // The skin set-up shows for a stored selection: the selection itself, or 1 (plain,
    // logged) when the shop catalogue cannot show it.
    int ShownBallSkin(int stored) const;
    int ShownBGSkin(int stored) const;
    void TakeSkinLooks(int skin);
    void SetSkinObject(int skinindex, const std::vector<class Block*>& blocks);
    void SetPlayerSkinObject(int skinindex, bh::GameObject* play);
    void SetBGSkinObject(int skinindex);

    void ComplementTest();
    bh::Coroutine ComplementSequence();
    bh::Coroutine BoostSequence(float holdTime);
    void BoostColorStep(int& k);
    void BoostFlash(const bh::Color& color);
    bh::Coroutine EndSequence();
    bh::Coroutine VibrationRelease();
    bh::GameObject* TakeBall(bool gem);
    void CollectGoalCubes(const bh::Transform* t);
    void LaunchBall(bh::GameObject* ball, bool gem);
    bh::Camera* RigCamera() const;

    static GameManager* instance_;

    bool _isClear = false;
    int clearcount = 0;
    int missingFinishBalls_ = 0;
    int cubesLost_ = 0;
    int bombHits_ = 0;
    size_t registerRoom_ = kRegisterCapacity;
    GoalBound goalBound_;
    bool clearUnsaved_ = false;
    // The clear has been stored with the gems counted so far.
    bool stageGemsStored_ = false;
    bh::CoroutineHandle boostRoutine_;
    bh::CoroutineHandle complementRoutine_;
    // Scratch reused by the goal event (the cubes it turns into balls) and the boost colour
    // steps.
    std::vector<bh::Transform*> goalScratch_;
    std::vector<bh::Renderer*> rendererScratch_;
};
