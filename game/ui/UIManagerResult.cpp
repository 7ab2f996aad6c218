// The result screen, the revive offer and the buttons that leave the game scene.
#include <string>

#include "engine/render/Animation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/services/PublisherSdk.h"
#include "engine/services/Services.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/SaveKeys.h"
#include "game/content/StagePick.h"
#include "game/locale/LocalizateData.h"
#include "game/locale/LocalizationController.h"
#include "game/play/GameManager.h"
#include "game/scenes/KestrinUtill.h"
#include "game/tween/TweenManager.h"
#include "game/ui/ResultUIClear.h"
#include "game/ui/UIManager.h"

namespace {
constexpr const char* kGameScene = "GameScene";
constexpr const char* kMainScene = "MainScene";
const bh::Vector3 kOffScreenBelow{0, -2000, 0};
const bh::Vector3 kTapToPlace{0, -149, 0};
}  // namespace

std::string UIManager::HomeSceneName() {
    return bh::SceneManager::GetBuildIndexByName(kMainScene) >= 0 ? kMainScene : kGameScene;
}

void UIManager::ShowResultPopup(bool isClear) {
    if (isClear) {
        StartCoroutine(ClearHomeBTN(true));
        return;
    }
    if (gameResultFailObject) gameResultFailObject->SetActive(true);
    if (gameResultTapToObject) gameResultTapToObject->SetActive(true);
}

bh::Coroutine UIManager::ClearHomeBTN(bool isClear) {
    if (isClear) {
        co_await bh::WaitForSeconds(0.5f);
        ResultRVPopupIndex = resultClearUI ? resultClearUI->GetRVPopupIndex() : 0;
        const GameManager* gm = GameManager::Instance();
        const bool gemOffer = ResultRVPopupIndex == 1 || ResultRVPopupIndex == 2;
        if (!gemOffer && gm && gm->GemCount() > 0) {
            ShowGetGemEffect(true);
            co_await bh::WaitForSeconds(2.0f);
        }
        if (resultNextButtonObject) resultNextButtonObject->SetActive(true);
        if (resultRetryButtonObject) resultRetryButtonObject->SetActive(false);
        if (resultClearUI) resultClearUI->OpenResultPanel();
        const LocalizationController* texts = localizationController;
        if (gameResultMoneTapToObject && texts && texts->localData) {
            for (bh::Text* t : gameResultMoneTapToObject->GetComponentsInChildren<bh::Text>(true))
                t->text = texts->localData->NoThanksString;
        }
    } else {
        if (resultNextButtonObject) resultNextButtonObject->SetActive(false);
        if (resultRetryButtonObject) resultRetryButtonObject->SetActive(true);
    }
    // From here on the reward screen's continue control is the tap-to control.
    gameResultTapToObject = gameResultMoneTapToObject;
    if (bh::GameObject* tapTo = gameResultTapToObject) {
        tapTo->transform()->SetLocalPosition(kOffScreenBelow);
        tapTo->SetActive(true);
    }
    co_await bh::WaitForSeconds(2.0f);
    if (gameResultTapToObject)
        TweenManager::GetSharedInstance()->PositionEase(
            gameResultTapToObject, EaseType::EaseOutQuad, kTapToPlace, 0.3f, true, false);
}

void UIManager::ShowClearHome() {
    bh::GameObject* tapTo = gameResultTapToObject;
    if (!tapTo) return;
    TweenManager::GetSharedInstance()->PositionEase(tapTo, EaseType::EaseOutQuad, kTapToPlace, 0.3f,
                                                    true, false);
    tapTo->SetActive(true);
}

void UIManager::ShowRevivePopup() {
    if (!gameResultReVivePanel || gameResultReVivePanel->activeSelf()) return;  // never stacked
    gameResultReVivePanel->SetActive(true);
    TweenManager* tweens = TweenManager::GetSharedInstance();
    if (bh::GameObject* button = ReviveContinueBTNObj) {
        button->transform()->SetLocalScale({0, 0, 0});
        bh::Ref<bh::GameObject> ref = button;
        tweens->ScaleEase(button, EaseType::EaseOutBack, {1, 1, 1}, 0.5f, [ref] {
            if (!ref) return;
            if (auto* anim = ref->GetComponent<bh::Animation>()) anim->Play();
        });
    }
    const GameManager* gm = GameManager::Instance();
    if (gm && gm->Is3StarGameSystem) {
        StartCoroutine(ClearHomeBTN(false));
        return;
    }
    if (bh::GameObject* decline = noThanksObject) {
        // The decline button rises into view a while after the offer opens.
        const bh::Vector3 place = decline->transform()->localPosition();
        decline->SetActive(true);
        decline->transform()->SetLocalPosition(kOffScreenBelow);
        tweens->PositionEaseDelay(decline, EaseType::Linear, place, 0.5f, 3.5f, true, false);
    }
}

void UIManager::CloseRevivePopup() {
    if (RevivegaugeImage) RevivegaugeImage->fillAmount = 0;
    if (gameResultReVivePanel) gameResultReVivePanel->SetActive(false);
    if (gameResultFailObject) gameResultFailObject->SetActive(true);
    if (bh::GameObject* tapTo = gameResultTapToObject) {
        // The offer is gone, so its decline no longer declines anything: the control says
        // what it does now.
        const LocalizationController* texts = localizationController;
        if (tapTo == gameResultMoneTapToObject.get() && texts && texts->localData) {
            for (bh::Text* t : tapTo->GetComponentsInChildren<bh::Text>(true))
                t->text = texts->localData->TapToContinue;
        }
        tapTo->SetActive(true);
    }
}

// ---- Leaving the scene. The stage's gems went into the balance with the clear, so no way
// out pays them: a kill or a quit on the result screen loses nothing.

void UIManager::LeaveTo(const std::string& scene) {
    leaving_ = true;
    if (blackScreenObject) blackScreenObject->SetActive(true);
    KestrinUtill::Instance()->GoScene(scene);
}

void UIManager::onHomeBTNClick() {
    if (leaving_) return;
    LeaveTo(HomeSceneName());
}

void UIManager::onHomeButtonClick() {
    if (leaving_) return;
    LeaveTo(HomeSceneName());
}

void UIManager::onNextButtonClick() {
    // The switcher drops repeated requests; the stored stage pick must not move on twice.
    if (leaving_) return;
    StagePick::CountUp();
    LeaveTo(kGameScene);
}

void UIManager::onRetryButtonClick() {
    if (leaving_) return;
    LeaveTo(kGameScene);
}

void UIManager::TapToContinue() {
    if (leaving_) return;
    // After a clear the continue goes on like next: the stage picked moves one on, or a
    // replayed (or just cleared) stage would be played again.
    if (const GameManager* gm = GameManager::Instance(); gm && gm->isClear()) StagePick::CountUp();
    LeaveTo(kGameScene);
}

void UIManager::GameReviveNoThankButton() {
    if (leaving_) return;
    LeaveTo(kGameScene);
}

void UIManager::GameReviveOKButton() {
    if (leaving_) return;
    leaving_ = true;  // one video per offer
    bh::Ref<UIManager> self = this;
    bh::Services::Publisher().ShowRewardedVideo([self](bool success) {
        if (!self) return;  // the scene went while the video played: nothing to revive
        if (success) bh::PlayerPrefs::SetInt(SaveKeys::Revive, 1);
        self->LeaveTo(kGameScene);
    });
}
