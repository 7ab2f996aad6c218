#pragma once
// A shop panel built in code the way the scenes lay it out: four balls and three
// backgrounds, each button with its background, price and badge; the confirmation popup with
// its banner; the random ball's message popup. The scene around it is the game scene (a stage
// controller with its HUD and text controller), the main menu (a host that gives its own
// text controller and counts its gem refreshes) or neither. The save is in memory, the
// publisher SDK scripted, and the build list starts with a small start-up scene, so a restart
// from the shop really switches.
#include <memory>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "engine/render/Sprite.h"
#include "game/content/ShopData.h"
#include "game/menu/ShopBuyPopup.h"
#include "game/menu/ShopMenuHost.h"
#include "game/menu/ShopPanelController.h"

class BallBtn;
class GameManager;
class LocalizationController;
class UIManager;
namespace bh {
class FakePublisherSdk;
class Image;
class Text;
}  // namespace bh

namespace menu_test {

enum class ShopScene { Game, Menu, None };

class FakeMenuHost : public ShopMenuHost {
public:
    LocalizationController* texts = nullptr;
    int gemRefreshes = 0;
    LocalizationController* ShopTextController() override { return texts; }
    void GemRefresh() override { ++gemRefreshes; }
};

class ShopTest : public MenuTest {
public:
    static constexpr int kBalls = 4;
    static constexpr int kBGs = 3;
    static const int kBallPrices[kBalls];
    static const int kBGPrices[kBGs];

protected:
    using ShopType = ShopBuyPopup::ShopType;
    using State = ShopPanelController::ShopButtonState;

    void SetUp() override;
    void TearDown() override;

    // Builds the scene around the panel and the panel itself, hidden as the scenes have it.
    void Build(ShopScene scene = ShopScene::Game);
    // Shows the panel (as the HUD's skin button does) and runs the frame that starts it.
    void Open();
    void Run(float seconds);

    static int Stored(const std::string& key, int fallback = 0);
    static void Store(const std::string& key, int value);
    static int Gems();

    BallBtn* Button(ShopType type, int n) const;
    // What a button shows: for sale (price shown, buy look), owned or selected.
    State Shown(ShopType type, int n) const;
    std::string PriceShown(ShopType type, int n) const;
    bool PopupShown() const;
    float WindowY() const;
    std::string Marker(const std::string& field) const { return MenuTest::Marker("EN", field); }

    ShopPanelController* panel = nullptr;
    ShopBuyPopup* popup = nullptr;
    bh::FakePublisherSdk* publisher = nullptr;
    GameManager* gm = nullptr;
    UIManager* hud = nullptr;
    bh::Text* hudGems = nullptr;
    FakeMenuHost host;

    bh::GameObject* ballList = nullptr;
    bh::GameObject* bgList = nullptr;
    bh::Text* ballTab = nullptr;
    bh::Text* bgTab = nullptr;
    bh::Text* randomLabel = nullptr;
    bh::Text* gemLabel = nullptr;
    bh::GameObject* window = nullptr;
    bh::Image* popupIcon = nullptr;
    bh::Text* question = nullptr;
    bh::Text* cancel = nullptr;
    bh::Text* popupCost = nullptr;
    bh::GameObject* banner = nullptr;
    bh::Image* bannerIcon = nullptr;
    bh::Text* bannerLabel = nullptr;
    bh::GameObject* message = nullptr;
    bh::Text* messageText = nullptr;

    std::unique_ptr<ShopData> data;
    std::vector<std::unique_ptr<bh::Sprite>> sprites;
    bh::Sprite* buyLook = nullptr;
    bh::Sprite* ballOwned = nullptr;
    bh::Sprite* ballSelected = nullptr;
    bh::Sprite* bgOwned = nullptr;
    bh::Sprite* bgSelected = nullptr;
};

}  // namespace menu_test
