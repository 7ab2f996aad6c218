// The interface controller: what the stage controller shows of the stage (StageScreen), each
// report written into the widgets the scene wires.
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/play/GameManager.h"
#include "game/track/ResultPanelController.h"
#include "game/tween/TweenManager.h"
#include "game/ui/CountLabels.h"
#include "game/ui/UIManager.h"

namespace {
void Show(bh::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
void ShowSlider(bh::Slider* slider, bool on) {
    if (slider) slider->gameObject()->SetActive(on);
}
}  // namespace

UIManager* UIManager::ForStage() {
    if (const GameManager* gm = GameManager::Instance(); gm && gm->UiManger) {
        if (auto* ui = dynamic_cast<UIManager*>(gm->UiManger.get())) return ui;
    }
    return instance_;
}

// ---- Set-up.

void UIManager::ShowStageNumbers(int stage, int next) {
    CountLabels::WriteNumber(stageNumLabel.get(), stage);
    CountLabels::WriteNumber(goalstageNumLabel.get(), next);
}

void UIManager::PaintProgress(const bh::Color& top) {
    if (currentLevelImage) currentLevelImage->color = top;
    if (m_stageSlider && m_stageSlider->fillRect)
        if (auto* fill = m_stageSlider->fillRect->GetComponent<bh::Image>()) fill->color = top;
}

void UIManager::SetFinishHole(ResultPanelController* hole) {
    resultPanel = hole;
    if (hole) m_CountText = hole->goalLabel;
}

ResultPanelController* UIManager::FinishHole() const {
    return resultPanel.get();
}

void UIManager::StyleGoalCounts(const bh::Color& text) {
    if (bh::Text* t = m_CountText.get()) {
        t->SetMaterialColor("_FaceColor", bh::Color::white());
        t->color = text;
        if (auto* rt = t->GetComponent<bh::RectTransform>())
            rt->SetSizeWithCurrentAnchors(bh::RectTransform::Axis::Horizontal, 500);
    }
    if (m_StartCountText) m_StartCountText->color = text;
    if (m_StartGoalText) m_StartGoalText->color = text;
}

void UIManager::PlaceStarMap(float z) {
    if (!map3StarRootObject) return;
    bh::Transform* t = map3StarRootObject->transform();
    const bh::Vector3 p = t->position();
    t->SetPosition({p.x, p.y, z});
}

void UIManager::ShowReviveCountdown() {
    Show(gamemainRootObject, false);
    Show(gameStartRevivePanel, true);
}

void UIManager::HidePrivacyButton() {
    if (privateBTN) privateBTN->gameObject()->SetActive(false);
}

void UIManager::HideBlackScreen() {
    Show(blackScreenObject, false);
}

// ---- The run.

void UIManager::ShowBlockCount(int count) {
    if (!m_tempBlockCountText) return;
    char buf[32];
    std::snprintf(buf, sizeof buf, "Block:%d", count);
    m_tempBlockCountText->text.assign(buf);
}

void UIManager::ShowGoalCount(int balls, int target) {
    CountLabels::WriteCount(m_CountText.get(), balls, target);
    CountLabels::WriteCount(m_StartCountText.get(), balls, target);
}

bool UIManager::ShopCoversReadyScreen() const {
    return ShopPanelObject && ShopPanelObject->activeInHierarchy();
}

void UIManager::ShowRun() {
    Show(gamemainRootObject, false);
    ShowSlider(m_stageSlider, true);
}

void UIManager::ShowReviveSecondsLeft(int seconds) {
    CountLabels::WriteNumber(gameStartReviveCountLabel.get(), seconds);
}

void UIManager::EndReviveCountdown() {
    ShowSlider(m_stageSlider, true);
    Show(gameStartRevivePanel, false);
}

void UIManager::ShowReviveGauge(float fill) {
    if (RevivegaugeImage) RevivegaugeImage->fillAmount = fill;
}

void UIManager::PopComplement(const bh::Color& color) {
    if (!sizeUpLabelObject) return;
    sizeUpLabelObject->color = color;
    TweenManager::GetSharedInstance()->ScaleEase(sizeUpLabelObject->gameObject(),
                                                 EaseType::EaseOutBounce, {1, 1, 1}, 1.0f);
}

void UIManager::DropComplement() {
    if (!sizeUpLabelObject) return;
    TweenManager::GetSharedInstance()->ScaleEase(sizeUpLabelObject->gameObject(), EaseType::Linear,
                                                 {0, 0, 0}, 0.3f);
}

void UIManager::ShowBlockCountLabel(bool show) {
    if (m_tempBlockCountText) m_tempBlockCountText->gameObject()->SetActive(show);
}

// ---- The goal and the end of the stage.

void UIManager::JumpGoalCount(EventHandler done) {
    bh::Text* label = m_CountText.get();
    if (!label) return;
    label->color = bh::Color::white();
    bh::GameObject* go = label->gameObject();
    const bh::Vector3 lp = go->transform()->localPosition();
    TweenManager* tm = TweenManager::GetSharedInstance();
    tm->PositionEase(go, EaseType::EaseOutBack, {lp.x, 0, lp.z}, 0.1f, true, false,
                     std::move(done));
    tm->ScaleEase(go, EaseType::EaseOutBack, {1, 1, 1}, 0.3f);
}

void UIManager::SetGoalCountColor(const bh::Color& color) {
    if (m_CountText) m_CountText->color = color;
}

void UIManager::FillProgress() {
    if (m_stageSlider) m_stageSlider->SetValue(1);
}

void UIManager::PopLastGoal(const bh::Color& top) {
    if (!LastGoalImage) return;
    LastGoalImage->color = top;
    bh::GameObject* img = LastGoalImage->gameObject();
    img->transform()->SetLocalScale({0.1f, 0.1f, 0.1f});
    TweenManager::GetSharedInstance()->ScaleEase(img, EaseType::EaseOutBack, {0.4f, 0.4f, 0.4f},
                                                 0.3f);
}
