#include "game/menu/ShopPanelController.h"

#include <charconv>
#include <string>

#include "engine/platform/Log.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiMethods.h"
#include "game/content/ShopData.h"
#include "game/locale/LocalizateData.h"
#include "game/locale/LocalizationController.h"
#include "game/menu/BallBtn.h"
#include "game/menu/ShopMenuHost.h"
#include "game/play/GameManager.h"
#include "game/ui/UIManager.h"

ShopPanelController* ShopPanelController::instance_ = nullptr;

BH_REFLECT(ShopPanelController) {
    b.Field("BallScrolTapObject", &ShopPanelController::BallScrolTapObject);
    b.Field("BGScrollTapObject", &ShopPanelController::BGScrollTapObject);
    b.Field("skinTabLabel", &ShopPanelController::skinTabLabel);
    b.Field("BGTabLabel", &ShopPanelController::BGTabLabel);
    b.Field("tapselectColor", &ShopPanelController::tapselectColor);
    b.Field("RandomSkinLabel", &ShopPanelController::RandomSkinLabel);
    b.Field("ballButtonList", &ShopPanelController::ballButtonList);
    b.Field("BGButtonList", &ShopPanelController::BGButtonList);
    b.Field("shopdata", &ShopPanelController::shopdata);
    b.Field("gemCountLabel", &ShopPanelController::gemCountLabel);
    b.Field("localizateData", &ShopPanelController::localizateData);
    b.Field("shopPopup", &ShopPanelController::shopPopup);
    b.Field("RandomErrorPopup", &ShopPanelController::RandomErrorPopup);
    b.Field("RandomErrorPopupTextBox", &ShopPanelController::RandomErrorPopupTextBox);
    b.Field("BallselectIndex", &ShopPanelController::BallselectIndex);
    b.Field("BGselectIndex", &ShopPanelController::BGselectIndex);
    b.Field("originBallSelectIndex", &ShopPanelController::originBallSelectIndex);
    b.Field("originBGSelectIndex", &ShopPanelController::originBGSelectIndex);
    b.Field("IsRandomBall", &ShopPanelController::IsRandomBall);
}

BH_UI_METHODS(ShopPanelController) {
    m.Add("OnBallTapClick", &ShopPanelController::OnBallTapClick);
    m.Add("OnBGTapClick", &ShopPanelController::OnBGTapClick);
    m.Add("OnBallBtnClick", &ShopPanelController::OnBallBtnClick);
    m.Add("OnBGBtnClick", &ShopPanelController::OnBGBtnClick);
    m.Add("OnRandomBallClick", &ShopPanelController::OnRandomBallClick);
    m.Add("RandomPopupOKBTn", &ShopPanelController::RandomPopupOKBTn);
    m.Add("OnClosePanel", &ShopPanelController::OnClosePanel);
}

ShopPanelController* ShopPanelController::Instance() {
    return instance_;
}

void ShopPanelController::Awake() {
    instance_ = this;
}

void ShopPanelController::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

LocalizationController* ShopPanelController::SceneTextController() {
    if (const GameManager* gm = GameManager::Instance()) {
        const auto* hud = dynamic_cast<const UIManager*>(gm->UiManger.get());
        return hud ? hud->localizationController.get() : nullptr;
    }
    if (ShopMenuHost* host = ShopMenuHost::Current()) return host->ShopTextController();
    return nullptr;
}

const LocalizateData* ShopPanelController::SceneTexts() {
    const LocalizationController* c = SceneTextController();
    return c ? c->localData : nullptr;
}

void ShopPanelController::SetText(bh::Text* label, const std::string& text) {
    if (!label) return;
    label->text = text;
    if (const LocalizationController* c = SceneTextController())
        label->language = c->textLanguage();
}

void ShopPanelController::ShowGems() {
    if (gemCountLabel) gemCountLabel->text = std::to_string(Ledger::Balance());
}

std::vector<bh::Ref<BallBtn>>& ShopPanelController::Buttons(ShopType type) {
    return type == ShopType::Ball ? ballButtonList : BGButtonList;
}

int& ShopPanelController::SelectIndex(ShopType type) {
    return type == ShopType::Ball ? BallselectIndex : BGselectIndex;
}

// Every time the panel is shown.
void ShopPanelController::OnEnable() {
    ShowGems();
    originBallSelectIndex =
        Ledger::RepairSelection(SkinKind::Ball, static_cast<int>(ballButtonList.size()));
    originBGSelectIndex =
        Ledger::RepairSelection(SkinKind::BG, static_cast<int>(BGButtonList.size()));
    bool ballLeft = false;
    for (size_t i = 0; i < ballButtonList.size() && !ballLeft; ++i)
        ballLeft = !Ledger::Owns(SkinKind::Ball, static_cast<int>(i) + 1);
    if (!ballLeft) IsRandomBall = false;
    // A popup left open when the panel was hidden (a video answer that came late) would
    // cover the panel with nothing to tap.
    if (shopPopup) shopPopup->gameObject()->SetActive(false);
}

void ShopPanelController::Start() {
    // Texts for the popup's cancel button: the scene's own, unless the designer chose.
    if (!localizateData) localizateData = SceneTextController();
    ShowGems();
    BallselectIndex =
        Ledger::RepairSelection(SkinKind::Ball, static_cast<int>(ballButtonList.size()));
    BGselectIndex = Ledger::RepairSelection(SkinKind::BG, static_cast<int>(BGButtonList.size()));
    // Item 1 of each kind is the plain look every player owns from the first opening.
    for (const ShopType type : {ShopType::Ball, ShopType::BG}) {
        Ledger::ReportOddStates(KindOf(type), static_cast<int>(Buttons(type).size()));
        if (!Buttons(type).empty()) Ledger::Grant(KindOf(type), 1);
        RefreshList(type);
    }
    if (const LocalizateData* texts = SceneTexts()) {
        SetText(RandomSkinLabel, texts->RandomSkinString);
        SetText(skinTabLabel, texts->SkinString);
        SetText(BGTabLabel, texts->BGString);
        SetText(RandomErrorPopupTextBox, texts->RandomSkinPopupString);
    }
}

void ShopPanelController::RefreshList(ShopType type) {
    const std::vector<bh::Ref<BallBtn>>& buttons = Buttons(type);
    const int selected = SelectIndex(type);
    for (size_t i = 0; i < buttons.size(); ++i) {
        BallBtn* button = buttons[i];
        if (!button) continue;
        const int n = static_cast<int>(i) + 1;
        const ShopButtonState state = n == selected ? ShopButtonState::Select
                                      : !Ledger::Owns(KindOf(type), n)
                                          ? ShopButtonState::Buy
                                          : ShopButtonState::Possession;
        button->SetBtn(n, state);
    }
}

void ShopPanelController::OnBallTapClick(bool on) {
    if (BallScrolTapObject) BallScrolTapObject->SetActive(on);
    if (skinTabLabel) skinTabLabel->color = on ? tapselectColor : bh::Color::white();
}

void ShopPanelController::OnBGTapClick(bool on) {
    if (BGScrollTapObject) BGScrollTapObject->SetActive(on);
    if (BGTabLabel) BGTabLabel->color = on ? tapselectColor : bh::Color::white();
}

void ShopPanelController::OnBallBtnClick(const std::string& index) {
    ItemClick(ShopType::Ball, index);
}

void ShopPanelController::OnBGBtnClick(const std::string& index) {
    ItemClick(ShopType::BG, index);
}

void ShopPanelController::ItemClick(ShopType type, const std::string& index) {
    const bool ball = type == ShopType::Ball;
    const char* kind = ball ? "ball" : "background";
    int n = 0;
    const auto [end, ec] = std::from_chars(index.data(), index.data() + index.size(), n);
    const int count = static_cast<int>(Buttons(type).size());
    if (ec != std::errc() || end != index.data() + index.size() || n < 1 || n > count) {
        bh::Log::Warning("shop: a ", kind, " button passed \"", index, "\", not an item of 1..",
                         count);
        return;
    }
    if (Ledger::Owns(KindOf(type), n)) {
        SelectItem(type, n);
        return;
    }
    const std::vector<int>* prices =
        shopdata ? (ball ? &shopdata->BallCostList : &shopdata->BGCostList) : nullptr;
    const size_t i = static_cast<size_t>(n - 1);
    if (!prices || i >= prices->size() || !shopPopup) {
        bh::Log::Warning("shop: ", kind, " ", n, " has no price in the catalogue or no popup");
        return;
    }
    const std::vector<bh::Sprite*>& icons =
        ball ? shopdata->ballIconSprites : shopdata->BGIconSprites;
    const LocalizateData* texts = SceneTexts();
    const std::string question =
        texts ? (ball ? texts->SkinBuyPopupString : texts->BGBuyPopupString)
              : (ball ? "Do you want to buy new ball?" : "Do you want to buy new BG");
    if (const LocalizationController* c = SceneTextController(); c && shopPopup->descriptionText)
        shopPopup->descriptionText->language = c->textLanguage();
    shopPopup->PopupOpen(n, question, (*prices)[i], i < icons.size() ? icons[i] : nullptr, type);
}

void ShopPanelController::SelectItem(ShopType type, int n) {
    SelectIndex(type) = n;
    Ledger::Select(KindOf(type), n);
    RefreshList(type);
}

void ShopPanelController::OnClosePanel() {
    const int ball = Ledger::Selection(SkinKind::Ball, static_cast<int>(ballButtonList.size()));
    const int bg = Ledger::Selection(SkinKind::BG, static_cast<int>(BGButtonList.size()));
    if (ball == originBallSelectIndex && bg == originBGSelectIndex) {
        gameObject()->SetActive(false);
        return;
    }
    // A new look: every scene is built again from the start-up scene, which wears it.
    bh::SceneManager::LoadScene(0);
}
