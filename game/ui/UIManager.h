#pragma once
// The interface controller of the game scene: the HUD widgets the stage controller writes,
// the three-star display, the result screen, the revive offer, the settings drawer and the
// buttons that leave the scene. The widget fields are wired by the scene.
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Coroutine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Vector3.h"
#include "game/play/StageScreen.h"

namespace bh {
class Button;
class Image;
class Slider;
class Sprite;
class Text;
class Toggle;
}  // namespace bh
class LocalizationController;
class RandomGemEffect;
class ResultPanelController;
class ResultUIClear;

class UIManager : public StageScreen {
    BH_TYPE(UIManager, StageScreen)
public:
    static UIManager* Instance();
    // The interface of the running stage: the one its controller names, else the scene's.
    static UIManager* ForStage();

    // Heads-up display during play.
    bh::Ref<bh::Text> m_CountText;
    bh::Ref<bh::Text> m_StartCountText;
    bh::Ref<bh::Text> m_StartGoalText;
    bh::Ref<bh::Text> m_tempBlockCountText;
    bh::Ref<bh::GameObject> gamemainRootObject;
    bh::Ref<bh::Text> stageNumLabel;
    bh::Ref<bh::Text> goalstageNumLabel;
    bh::Ref<bh::Image> currentLevelImage;
    bh::Ref<bh::Image> LastGoalImage;
    bh::Ref<bh::Slider> m_stageSlider;
    bh::Ref<bh::Text> sizeUpLabelObject;
    bh::Ref<bh::GameObject> gameStartRevivePanel;
    bh::Ref<bh::Text> gameStartReviveCountLabel;
    bh::Ref<bh::Text> gemLabel;
    bh::Ref<bh::GameObject> gemUIObject;
    bh::Ref<bh::GameObject> gemUIIconObject;
    bh::Ref<bh::GameObject> GemCountGetRoot;
    bh::Ref<bh::Text> GemCountGetLabel;
    // Flying-gem template, hidden in the HUD; cloned once per awarded gem.
    bh::Ref<RandomGemEffect> RandomgemEffect;
    bh::Ref<bh::GameObject> skinButton;
    bh::Ref<bh::GameObject> ShopPanelObject;

    // Three-star mode.
    bh::Ref<bh::GameObject> map3StarRootObject;
    std::vector<bh::Ref<bh::Text>> mapStarCounts;
    std::vector<bh::Ref<bh::Image>> mapStarImages;
    std::vector<bh::Ref<bh::GameObject>> mapStarClearFX;
    bh::Sprite* starClearImage = nullptr;

    // Result screen and revive offer.
    bh::Ref<bh::Text> gameResultClearObject;
    bh::Ref<bh::GameObject> gameResultFailObject;
    bh::Ref<bh::GameObject> gameResultTapToObject;
    bh::Ref<bh::GameObject> gameResultMoneTapToObject;
    bh::Ref<bh::GameObject> resultNextButtonObject;
    bh::Ref<bh::GameObject> resultRetryButtonObject;
    // The stage-clear reward panel: the clear-home sequence asks it for this clear's offer
    // and opens it.
    bh::Ref<ResultUIClear> resultClearUI;
    bh::Ref<ResultPanelController> resultPanel;
    bh::Ref<bh::GameObject> gameResultReVivePanel;
    bh::Ref<bh::Image> RevivegaugeImage;
    bh::Ref<bh::GameObject> ReviveContinueBTNObj;
    bh::Ref<bh::GameObject> noThanksObject;
    bh::Ref<bh::GameObject> blackScreenObject;
    // The seconds left of the revive offer, in the middle of its ring.
    bh::Ref<bh::Text> reviveSecondsLabel;
    // The stars of a clear, under its title: the row, and the earned star of each slot.
    bh::Ref<bh::GameObject> clearStarsObject;
    std::vector<bh::Ref<bh::GameObject>> clearStarImages;

    // Settings and other controls.
    bh::Ref<bh::GameObject> vibrateObject;
    bh::Ref<bh::Toggle> vibrate;
    bh::Ref<bh::Button> privateBTN;
    // The scene's texts: compliments and the result screen's words come from its record.
    bh::Ref<LocalizationController> localizationController;

    // Own state.
    bool isSettingOn = false;
    bool IsReward = false;
    int ResultRVPopupIndex = 0;
    static constexpr const char* ReviveKey = "Revive";

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // What the stage controller shows (StageScreen).
    void ShowStageNumbers(int stage, int next) override;
    void PaintProgress(const bh::Color& top) override;
    void SetFinishHole(ResultPanelController* hole) override;
    ResultPanelController* FinishHole() const override;
    void StyleGoalCounts(const bh::Color& text) override;
    void SetMapStarCount(int star1count, int star2count, int star3count) override;
    void PlaceStarMap(float z) override;
    void ShowReviveCountdown() override;
    void HidePrivacyButton() override;
    void HideBlackScreen() override;
    void ShowBlockCount(int count) override;
    void ShowGoalCount(int balls, int target) override;
    bool ShopCoversReadyScreen() const override;
    void ShowRun() override;
    void ShowReviveSecondsLeft(int seconds) override;
    void EndReviveCountdown() override;
    void ShowReviveGauge(float fill) override;
    void ShowRevivePopup() override;
    void CloseRevivePopup() override;
    int ComplementTextCount() const override;
    int SetComplementText(int index) override;
    void PopComplement(const bh::Color& color) override;
    void DropComplement() override;
    void ShowBlockCountLabel(bool show) override;
    void JumpGoalCount(EventHandler done) override;
    void SetGoalCountColor(const bh::Color& color) override;
    void FillProgress() override;
    void PopLastGoal(const bh::Color& top) override;
    void PlayMapStarFX(int index) override;
    void ClearTextShow(int showType) override;
    void ShowResultPopup(bool isClear) override;

    void GemRefresh();
    // Adds gems to the balance (through the ledger, one commit).
    void GemAddSave(int addGemCount);
    // The award at stage end: the stage's gems were stored with the clear, so this only
    // shows them arrive, from the balance before them to the balance now.
    void ShowGetGemEffect(bool isend);
    // Saves addGem, then shows it arrive (PlayGemAward).
    void GetGemPlay(int currentgemCount, int addGem, bool isEnd);
    // The award's look alone: the amount label, the burst and the counter counting from
    // currentgemCount to currentgemCount + addGem. Stores nothing.
    void PlayGemAward(int currentgemCount, int addGem, bool isEnd);
    // A flying gem reached the counter: it bumps in scale (gems landing together make one).
    void BumpGemCounter();

    // Bound to controls in the scene.
    void onSettingClick();
    void onVibrateToggle(bool ischange);
    void PrivateOnClick();
    void OnSkinClick();
    void onHomeBTNClick();
    void onHomeButtonClick();
    void onNextButtonClick();
    void onRetryButtonClick();
    void TapToContinue();
    void GameReviveOKButton();
    void GameReviveNoThankButton();
    void ShowClearHome();
    void OpenDevPanel();
    void OpenABTestPanel();
    void StageReset();

    // The scene the home buttons go to: the main scene once it is in the build list, else
    // the game scene again (so the home button is never a dead end).
    static std::string HomeSceneName();

    // The compliments in use: the text record's (m_clearTextList), unless code has given
    // its own list.
    const std::vector<std::string>& ComplementTexts() const;
    void SetComplementTexts(std::vector<std::string> texts);

private:
    bh::Coroutine ClearHomeBTN(bool isClear);
    // The earned stars pop in one after the other under the clear text.
    bh::Coroutine PopClearStars(int stars);
    void PopClearStar(int index);
    void UpdateReviveSeconds();
    bh::Coroutine GemSequenceWithBurst(int start, int end, bh::Vector3 labelHome);
    bh::Coroutine GemSequenceWithoutBurst(int start, int end, bh::Vector3 labelHome);
    void BurstGems(int count);
    // Covers the screen and asks the scene switcher for `scene`.
    void LeaveTo(const std::string& scene);

    // Lays the compliment label out and rasters its glyphs before the run, so the first
    // compliment of a stage costs play no allocation in any language.
    void PrepareComplementTexts();
    void UpdateProgressBar();
    void UpdateGemBump();
    void UpdateWorldCount();

    static UIManager* instance_;
    // A leave request has been made: the scene is on its way out.
    bool leaving_ = false;
    float gemBump_ = 0;  // 1 as a gem lands, down to 0 over the bump
    std::optional<std::vector<std::string>> complementTexts_;
};
