#include "ShopFixture.h"

#include "engine/render/Sprite.h"
#include "engine/scene/Transform.h"
#include "engine/services/FakePublisherSdk.h"
#include "engine/services/Services.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/SaveKeys.h"
#include "game/content/ShopData.h"
#include "game/locale/LocalizationController.h"
#include "game/menu/BallBtn.h"
#include "game/play/GameManager.h"
#include "game/ui/UIManager.h"
#include "support/FakeServices.h"
#include "support/UiNodes.h"

namespace menu_test {

const int ShopTest::kBallPrices[kBalls] = {0, 50, 120, 300};
const int ShopTest::kBGPrices[kBGs] = {0, 150, 400};

namespace {

bh::GameObject* Node(const std::string& name, bh::Transform* parent, bool active = true) {
    return bh::test::UiNode(name, parent, active);
}
bh::Text* Label(const std::string& name, bh::Transform* parent, const std::string& text) {
    return bh::test::UiLabel(name, parent, true, text);
}

}  // namespace

void ShopTest::SetUp() {
    MenuTest::SetUp();
    WriteRecords();
    SetLanguage("en");
    bh::PlayerPrefs::Install(nullptr);
    publisher = bh::test::InstallFakeServices(*world);
    WriteScene("Startup", R"([{"name": "StartupMarker"}])");
    WriteScene("GameScene", R"([{"name": "Game"}])");
    SetBuildList({"Startup", "GameScene"});

    auto sprite = [this] {
        sprites.push_back(bh::Sprite::Create(nullptr, 0, 0, 1, 1));
        return sprites.back().get();
    };
    buyLook = sprite();
    data = std::make_unique<ShopData>();
    data->ballPossessionSprite = ballOwned = sprite();
    data->ballSelectSprite = ballSelected = sprite();
    data->BGProssessionSprite = bgOwned = sprite();
    data->BGSelectSprite = bgSelected = sprite();
    for (int i = 0; i < kBalls; ++i) {
        data->ballIconSprites.push_back(sprite());
        data->BallCostList.push_back(kBallPrices[i]);
    }
    for (int i = 0; i < kBGs; ++i) {
        data->BGIconSprites.push_back(sprite());
        data->BGCostList.push_back(kBGPrices[i]);
    }
}

void ShopTest::TearDown() {
    ShopMenuHost::Unregister(&host);
    MenuTest::TearDown();
    bh::Services::Reset();
    bh::PlayerPrefs::Install(nullptr);
}

void ShopTest::Build(ShopScene scene) {
    if (scene != ShopScene::None) {
        bh::GameObject* textsObject = bh::GameObject::Create("Localization");
        auto* texts = textsObject->AddComponent<LocalizationController>();
        if (scene == ShopScene::Game) {
            gm = bh::GameObject::Create("GameManager")->AddComponent<GameManager>();
            hud = bh::GameObject::Create("UIManager")->AddComponent<UIManager>();
            gm->StageNum = 999;  // no such record: the stage's set-up stops early
            gm->UiManger = hud;
            hud->localizationController = texts;
            hudGems = Label("HudGems", nullptr, "");
            hud->gemLabel = hudGems;
        } else {
            host.texts = texts;
            ShopMenuHost::Register(&host);
        }
    }

    bh::GameObject* root = Node("ShopPanel", nullptr, false);
    bh::Transform* t = root->transform();
    panel = root->AddComponent<ShopPanelController>();
    panel->shopdata = data.get();
    panel->tapselectColor = bh::Color(1, 0.8f, 0.2f, 1);
    ballList = Node("BallList", t);
    bgList = Node("BGList", t, false);
    panel->BallScrolTapObject = ballList;
    panel->BGScrollTapObject = bgList;
    panel->skinTabLabel = ballTab = Label("BallTab", t, "designer balls");
    panel->BGTabLabel = bgTab = Label("BGTab", t, "designer backgrounds");
    panel->RandomSkinLabel = randomLabel = Label("Random", t, "designer random");
    panel->gemCountLabel = gemLabel = Label("Gems", t, "designer gems");

    for (const ShopType type : {ShopType::Ball, ShopType::BG}) {
        const bool ball = type == ShopType::Ball;
        const int count = ball ? kBalls : kBGs;
        bh::Transform* list = (ball ? ballList : bgList)->transform();
        for (int n = 1; n <= count; ++n) {
            bh::GameObject* b = Node("Item" + std::to_string(n), list);
            auto* button = b->AddComponent<BallBtn>();
            button->shoptype = type;
            button->BGImage = b->AddComponent<bh::Image>();
            button->BGImage->sprite = buyLook;
            button->iconImage = Node("Icon", b->transform())->AddComponent<bh::Image>();
            button->CostLabel = Label("Cost", b->transform(), "designer price");
            button->selectBadgeObject = Node("Badge", b->transform(), false);
            (ball ? panel->ballButtonList : panel->BGButtonList).push_back(button);
        }
    }

    bh::GameObject* popupObject = Node("Popup", t, false);
    popup = popupObject->AddComponent<ShopBuyPopup>();
    window = Node("Window", popupObject->transform());
    popup->PopupWindowObject = window;
    popup->iconImage = popupIcon = Node("Icon", window->transform())->AddComponent<bh::Image>();
    popup->descriptionText = question = Label("Question", window->transform(), "");
    popup->CancelBtnText = cancel = Label("Cancel", window->transform(), "designer cancel");
    popup->buyCostText = popupCost = Label("Cost", window->transform(), "");
    banner = Node("Banner", popupObject->transform(), false);
    popup->BuyCompleteObject = banner;
    popup->BuyCompleteIcon = bannerIcon =
        Node("Icon", banner->transform())->AddComponent<bh::Image>();
    popup->BuyCompleteLabel = bannerLabel = Label("Label", banner->transform(), "designer banner");
    panel->shopPopup = popup;

    message = Node("RandomMessage", t, false);
    panel->RandomErrorPopup = message;
    panel->RandomErrorPopupTextBox = messageText = Label("Text", message->transform(), "designer");
    Step();  // the scene's controllers start; the text controller loads its record
}

void ShopTest::Open() {
    panel->gameObject()->SetActive(true);
    Step();
}

void ShopTest::Run(float seconds) {
    Step(static_cast<int>(seconds * 60.0f + 0.5f));
}

int ShopTest::Stored(const std::string& key, int fallback) {
    return bh::PlayerPrefs::GetInt(key, fallback);
}

void ShopTest::Store(const std::string& key, int value) {
    bh::PlayerPrefs::SetInt(key, value);
}

int ShopTest::Gems() {
    return Stored(SaveKeys::GemCount);
}

BallBtn* ShopTest::Button(ShopType type, int n) const {
    const auto& list = type == ShopType::Ball ? panel->ballButtonList : panel->BGButtonList;
    return list.at(static_cast<size_t>(n - 1));
}

ShopTest::State ShopTest::Shown(ShopType type, int n) const {
    const BallBtn* b = Button(type, n);
    const bool ball = type == ShopType::Ball;
    const bh::Sprite* look = b->BGImage->sprite;
    const bool badge = b->selectBadgeObject->activeSelf();
    const bool price = b->CostLabel->gameObject()->activeSelf();
    if (look == buyLook && price && !badge) return State::Buy;
    if (look == (ball ? ballOwned : bgOwned) && !price && !badge) return State::Possession;
    if (look == (ball ? ballSelected : bgSelected) && !price && badge) return State::Select;
    ADD_FAILURE() << (ball ? "ball " : "background ") << n << " shows a mix of looks";
    return static_cast<State>(-1);
}

std::string ShopTest::PriceShown(ShopType type, int n) const {
    return Button(type, n)->CostLabel->text;
}

bool ShopTest::PopupShown() const {
    return popup->gameObject()->activeSelf();
}

float ShopTest::WindowY() const {
    return window->transform()->localPosition().y;
}

}  // namespace menu_test
