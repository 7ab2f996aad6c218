#include "game/ui/UIManager.h"
#include "game/sound/GameSounds.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Utf8.h"
#include "engine/platform/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Random.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/services/PublisherSdk.h"
#include "engine/services/Services.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/FontAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiMethods.h"
#include "game/content/Ledger.h"
#include "game/content/SaveKeys.h"
#include "game/content/SavedState.h"
#include "game/locale/LocalizateData.h"
#include "game/locale/LocalizationController.h"
#include "game/play/DevPanelHandle.h"
#include "game/play/GameManager.h"
#include "game/track/GameState.h"
#include "game/track/ResultPanelController.h"
#include "game/tween/TweenManager.h"
#include "game/ui/RandomGemEffect.h"
#include "game/ui/ResultUIClear.h"
#include "game/ui/SettingsDrawer.h"

UIManager* UIManager::instance_ = nullptr;

BH_REFLECT(UIManager) {
    b.Field("m_CountText", &UIManager::m_CountText);
    b.Field("m_StartCountText", &UIManager::m_StartCountText);
    b.Field("m_StartGoalText", &UIManager::m_StartGoalText);
    b.Field("m_tempBlockCountText", &UIManager::m_tempBlockCountText);
    b.Field("gamemainRootObject", &UIManager::gamemainRootObject);
    b.Field("stageNumLabel", &UIManager::stageNumLabel);
    b.Field("goalstageNumLabel", &UIManager::goalstageNumLabel);
    b.Field("currentLevelImage", &UIManager::currentLevelImage);
    b.Field("LastGoalImage", &UIManager::LastGoalImage);
    b.Field("m_stageSlider", &UIManager::m_stageSlider);
    b.Field("sizeUpLabelObject", &UIManager::sizeUpLabelObject);
    b.Field("gameStartRevivePanel", &UIManager::gameStartRevivePanel);
    b.Field("gameStartReviveCountLabel", &UIManager::gameStartReviveCountLabel);
    b.Field("gemLabel", &UIManager::gemLabel);
    b.Field("gemUIObject", &UIManager::gemUIObject);
    b.Field("gemUIIconObject", &UIManager::gemUIIconObject);
    b.Field("GemCountGetRoot", &UIManager::GemCountGetRoot);
    b.Field("GemCountGetLabel", &UIManager::GemCountGetLabel);
    b.Field("RandomgemEffect", &UIManager::RandomgemEffect);
    b.Field("skinButton", &UIManager::skinButton);
    b.Field("ShopPanelObject", &UIManager::ShopPanelObject);
    b.Field("map3StarRootObject", &UIManager::map3StarRootObject);
    b.Field("mapStarCounts", &UIManager::mapStarCounts);
    b.Field("mapStarImages", &UIManager::mapStarImages);
    b.Field("mapStarClearFX", &UIManager::mapStarClearFX);
    b.Field("starClearImage", &UIManager::starClearImage);
    b.Field("gameResultClearObject", &UIManager::gameResultClearObject);
    b.Field("gameResultFailObject", &UIManager::gameResultFailObject);
    b.Field("gameResultTapToObject", &UIManager::gameResultTapToObject);
    b.Field("gameResultMoneTapToObject", &UIManager::gameResultMoneTapToObject);
    b.Field("resultNextButtonObject", &UIManager::resultNextButtonObject);
    b.Field("resultRetryButtonObject", &UIManager::resultRetryButtonObject);
    b.Field("resultClearUI", &UIManager::resultClearUI);
    b.Field("resultPanel", &UIManager::resultPanel);
    b.Field("gameResultReVivePanel", &UIManager::gameResultReVivePanel);
    b.Field("RevivegaugeImage", &UIManager::RevivegaugeImage);
    b.Field("ReviveContinueBTNObj", &UIManager::ReviveContinueBTNObj);
    b.Field("noThanksObject", &UIManager::noThanksObject);
    b.Field("blackScreenObject", &UIManager::blackScreenObject);
    b.Field("reviveSecondsLabel", &UIManager::reviveSecondsLabel);
    b.Field("clearStarsObject", &UIManager::clearStarsObject);
    b.Field("clearStarImages", &UIManager::clearStarImages);
    b.Field("vibrateObject", &UIManager::vibrateObject);
    b.Field("vibrate", &UIManager::vibrate);
    b.Field("privateBTN", &UIManager::privateBTN);
    b.Field("localizationController", &UIManager::localizationController);
    b.Field("isSettingOn", &UIManager::isSettingOn);
    b.Field("IsReward", &UIManager::IsReward);
    b.Field("ResultRVPopupIndex", &UIManager::ResultRVPopupIndex);
}

BH_UI_METHODS(UIManager) {
    m.Add("onSettingClick", &UIManager::onSettingClick);
    m.Add("onVibrateToggle", &UIManager::onVibrateToggle);
    m.Add("PrivateOnClick", &UIManager::PrivateOnClick);
    m.Add("OnSkinClick", &UIManager::OnSkinClick);
    m.Add("onHomeBTNClick", &UIManager::onHomeBTNClick);
    m.Add("onHomeButtonClick", &UIManager::onHomeButtonClick);
    m.Add("onNextButtonClick", &UIManager::onNextButtonClick);
    m.Add("onRetryButtonClick", &UIManager::onRetryButtonClick);
    m.Add("TapToContinue", &UIManager::TapToContinue);
    m.Add("GameReviveOKButton", &UIManager::GameReviveOKButton);
    m.Add("GameReviveNoThankButton", &UIManager::GameReviveNoThankButton);
    m.Add("ShowClearHome", &UIManager::ShowClearHome);
    m.Add("OpenDevPanel", &UIManager::OpenDevPanel);
    m.Add("OpenABTestPanel", &UIManager::OpenABTestPanel);
    m.Add("StageReset", &UIManager::StageReset);
}

UIManager* UIManager::Instance() {
    return instance_;
}

void UIManager::Awake() {
    instance_ = this;
}

void UIManager::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void UIManager::Start() {
    if (map3StarRootObject) map3StarRootObject->SetActive(false);
    if (skinButton) skinButton->SetActive(true);
    if (gemUIObject) gemUIObject->SetActive(true);
    GemRefresh();
    SettingsDrawer::ShowStoredVibration(vibrate);
    if (localizationController && !localizationController->localData) {
        // The scene lists the text controller first so that its record is there by now.
        bh::Log::Warning(
            "UIManager starts before the scene's LocalizationController; the "
            "compliments are rastered when first shown");
    }
    PrepareComplementTexts();
}

// The progress bar fills as the group travels: the share of the way from its start to the
// finish gate, the goal of the last segment (the earlier segments' goals only chain the track
// on). At a clear the stage controller fills it.
void UIManager::Update() {
    UpdateProgressBar();
    UpdateGemBump();
    UpdateWorldCount();
    UpdateReviveSeconds();
}

void UIManager::UpdateReviveSeconds() {
    bh::Text* label = reviveSecondsLabel;
    const GameManager* gm = GameManager::Instance();
    if (!label || !gm || !gameResultReVivePanel || !gameResultReVivePanel->activeInHierarchy())
        return;
    const int left =
        static_cast<int>(std::ceil(std::max(0.0f, gm->fReviveTime - gm->fReviveDuration)));
    const std::string text = std::to_string(left);
    if (label->text != text) label->text = text;
}

// The hole's count is world text, drawn over the scene: it waits while the ready screen shows
// its own copy (it would sit on the top bar there), and goes while the reward panel or the
// shop covers the stage (it would be drawn over the ball just won).
void UIManager::UpdateWorldCount() {
    bh::Text* count = m_CountText;
    if (!count || !count->GetComponentInParent<bh::Canvas>() ||
        count->GetComponentInParent<bh::Canvas>()->isScreenSpace())
        return;
    auto shown = [](const bh::GameObject* go) { return go && go->activeInHierarchy(); };
    const bh::GameObject* panel = resultClearUI ? resultClearUI->gameObject() : nullptr;
    const bool covered = shown(gamemainRootObject) || shown(panel) || shown(ShopPanelObject);
    if (count->enabled() == covered) count->SetEnabled(!covered);
}

void UIManager::UpdateProgressBar() {
    bh::Slider* slider = m_stageSlider;
    const GameManager* gm = GameManager::Instance();
    if (!slider || !gm || gm->_state != GameState::Playing || gm->goalList.empty()) return;
    const bh::GameObject* gate = gm->goalList.back();
    if (!gate || !gm->playerObject) return;
    const float start = gm->firstPlayerPosition.z;
    const float goal = gate->transform()->position().z;
    const float z = gm->playerObject->transform()->position().z;
    slider->SetValueWithoutNotify(
        goal > start ? std::clamp((z - start) / (goal - start), 0.0f, 1.0f) : 0.0f);
}

void UIManager::GemRefresh() {
    if (gemLabel) gemLabel->text = std::to_string(Ledger::Balance());
}

void UIManager::SetMapStarCount(int star1count, int star2count, int star3count) {
    const int counts[3] = {star1count, star2count, star3count};
    for (size_t i = 0; i < 3 && i < mapStarCounts.size(); ++i)
        if (mapStarCounts[i]) mapStarCounts[i]->text = std::to_string(counts[i]);
}

const std::vector<std::string>& UIManager::ComplementTexts() const {
    static const std::vector<std::string> kNone;
    if (complementTexts_) return *complementTexts_;
    const LocalizationController* texts = localizationController;
    return texts && texts->localData ? texts->localData->m_clearTextList : kNone;
}

void UIManager::SetComplementTexts(std::vector<std::string> texts) {
    complementTexts_ = std::move(texts);
    PrepareComplementTexts();
}

int UIManager::ComplementTextCount() const {
    return static_cast<int>(ComplementTexts().size());
}

void UIManager::PrepareComplementTexts() {
    bh::Text* label = sizeUpLabelObject;
    const std::vector<std::string>& texts = ComplementTexts();
    if (!label || texts.empty()) return;
    if (localizationController) label->language = localizationController->textLanguage();
    // The label pops in from scale zero and keeps the glyphs of its full size while it grows
    // (docs/interface.md), so those are the ones to raster; a little either side in case the
    // size sits on the boundary of two rungs.
    const bh::Canvas* canvas = label->GetComponentInParent<bh::Canvas>();
    const float pixelsPerEm = label->fontSize * (canvas ? canvas->scaleFactor() : 1.0f);
    std::string all;
    for (const std::string& t : texts) all += t + " ";
    const std::u32string chars = bh::utf8::Decode(all);
    for (const float f : {0.99f, 1.0f, 1.01f}) {
        bh::FontAtlas::Shared().Prepare(chars, pixelsPerEm * f, label->fontStyle, label->language);
    }
    // Until the first compliment the label is at scale zero and nobody sees its text: laid
    // out once with every compliment, its buffers have room for whichever comes first.
    label->text = all;
}

int UIManager::SetComplementText(int index) {
    const int n = ComplementTextCount();
    if (n == 0) return 0;  // nothing to show; never ask again
    const int r = bh::Random::Range(0, n);
    if (sizeUpLabelObject) sizeUpLabelObject->text = ComplementTexts()[r];
    return r == index ? -1 : r;
}

void UIManager::PlayMapStarFX(int index) {
    const size_t i = static_cast<size_t>(index - 1);
    if (index < 1 || index > 3) return;
    // With a star row on the clear screen, each star is heard as it pops in there.
    if (!clearStarsObject) GameSounds::StarEarned(index);
    if (i < mapStarClearFX.size() && mapStarClearFX[i]) mapStarClearFX[i]->SetActive(true);
    if (i >= mapStarImages.size() || !mapStarImages[i]) return;
    bh::Image* star = mapStarImages[i];
    star->sprite = starClearImage;
    TweenManager::GetSharedInstance()->ScaleEase(star->gameObject(), EaseType::EaseInBack,
                                                 {0.046f, 0.046f, 0.046f}, 0.2f);
}

void UIManager::ClearTextShow(int) {
    bh::Text* label = gameResultClearObject;
    if (!label) return;
    const LocalizationController* texts = localizationController;
    if (texts && texts->localData) label->text = texts->localData->m_clearCompleteText;
    if (GameManager* gm = GameManager::Instance())
        label->color = gm->CurrentMaterialData().clearTextColor;
    label->transform()->SetLocalScale({0, 0, 0});
    label->gameObject()->SetActive(true);
    TweenManager::GetSharedInstance()->ScaleEase(label->gameObject(), EaseType::EaseOutBounce,
                                                 {1, 1, 1}, 1.0f);
    if (const GameManager* gm = GameManager::Instance())
        StartCoroutine(PopClearStars(gm->clearCount()));
}

namespace {
// The first star comes as the title lands; the next ones a fifth of a second apart.
constexpr float kFirstStar = 0.4f;
constexpr float kStarGap = 0.2f;
}  // namespace

bh::Coroutine UIManager::PopClearStars(int stars) {
    if (!clearStarsObject) co_return;
    for (const bh::Ref<bh::GameObject>& star : clearStarImages)
        if (star) star->SetActive(false);
    clearStarsObject->SetActive(true);
    co_await bh::WaitForSeconds(kFirstStar);
    for (int i = 0; i < stars && i < static_cast<int>(clearStarImages.size()); ++i) {
        if (i > 0) co_await bh::WaitForSeconds(kStarGap);
        PopClearStar(i);
    }
}

void UIManager::PopClearStar(int index) {
    bh::GameObject* star = clearStarImages[static_cast<size_t>(index)];
    if (!star) return;
    star->transform()->SetLocalScale({0, 0, 0});
    star->SetActive(true);
    TweenManager::GetSharedInstance()->ScaleEase(star, EaseType::EaseOutBack, {1, 1, 1}, 0.3f);
    GameSounds::StarEarned(index + 1);
}

// ---- Settings drawer, shop, developer controls.

void UIManager::onSettingClick() {
    SettingsDrawer::Press(isSettingOn, vibrateObject, privateBTN);
}

void UIManager::onVibrateToggle(bool ischange) {
    const bool on = SettingsDrawer::StoreVibration(ischange, vibrate);
    if (GameManager* gm = GameManager::Instance()) gm->SetIsVibration(on);
}

void UIManager::PrivateOnClick() {
    SettingsDrawer::ShowConsentSettings();
}

void UIManager::OnSkinClick() {
    if (!ShopPanelObject) return;
    ShopPanelObject->transform()->SetLocalPosition({0, -3000, 0});
    ShopPanelObject->SetActive(true);
    TweenManager::GetSharedInstance()->PositionEase(ShopPanelObject, EaseType::EaseOutSine,
                                                    {0, 0, 0}, 0.3f, true, false);
}

void UIManager::OpenDevPanel() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    gm->IsCM = true;
    if (gm->m_DevPanelObject) gm->m_DevPanelObject->Open();
}

void UIManager::OpenABTestPanel() {
    SettingsDrawer::ShowCohortDebugMenu();
}

void UIManager::StageReset() {
    // Straight to the start-up scene, past the scene switcher: nothing of this run is kept.
    SavedState::GameStageReset();
}
