// The skin shop: the first opening, buying with exactly the price or too little, selecting
// what is owned, the tabs, and the texts of each scene the panel lives in.
#include <gtest/gtest.h>

#include "ShopFixture.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/SaveKeys.h"
#include "game/menu/BallBtn.h"
#include "game/menu/ShopBuyPopup.h"
#include "support/LogCapture.h"

namespace menu_test {
namespace {

using ShopType = ShopBuyPopup::ShopType;
using State = ShopPanelController::ShopButtonState;

TEST_F(ShopTest, FirstOpeningOwnsAndSelectsItemOneOfEachKindAndPricesTheRest) {
    Build();
    Store(SaveKeys::GemCount, 35);
    Open();
    EXPECT_EQ(Stored(SaveKeys::BallState(1)), 1);
    EXPECT_EQ(Stored(SaveKeys::BGState(1)), 1);
    EXPECT_EQ(panel->BallselectIndex, 1);
    EXPECT_EQ(panel->BGselectIndex, 1);
    EXPECT_EQ(Shown(ShopType::Ball, 1), State::Select);
    EXPECT_EQ(Shown(ShopType::BG, 1), State::Select);
    for (int n = 2; n <= kBalls; ++n) {
        EXPECT_EQ(Shown(ShopType::Ball, n), State::Buy) << n;
        EXPECT_EQ(PriceShown(ShopType::Ball, n), std::to_string(kBallPrices[n - 1])) << n;
        EXPECT_EQ(Stored(SaveKeys::BallState(n)), 0) << n;
    }
    for (int n = 2; n <= kBGs; ++n) {
        EXPECT_EQ(Shown(ShopType::BG, n), State::Buy) << n;
        EXPECT_EQ(PriceShown(ShopType::BG, n), std::to_string(kBGPrices[n - 1])) << n;
    }
    EXPECT_EQ(gemLabel->text, "35");
    EXPECT_TRUE(panel->IsRandomBall);
}

struct BuyCase {
    const char* name;
    ShopType type;
    int item;
};

void PrintTo(const BuyCase& c, std::ostream* os) {
    *os << c.name;
}

class ShopBuy : public ShopTest, public ::testing::WithParamInterface<BuyCase> {
protected:
    int Price() const {
        const BuyCase& c = GetParam();
        return c.type == ShopType::Ball ? kBallPrices[c.item - 1] : kBGPrices[c.item - 1];
    }
    void Tap(const BuyCase& c) {
        const std::string n = std::to_string(c.item);
        c.type == ShopType::Ball ? panel->OnBallBtnClick(n) : panel->OnBGBtnClick(n);
    }
    static std::string StateKey(const BuyCase& c) {
        return c.type == ShopType::Ball ? SaveKeys::BallState(c.item) : SaveKeys::BGState(c.item);
    }
    const char* SelectKey() const {
        return GetParam().type == ShopType::Ball ? SaveKeys::BallSelect : SaveKeys::BGSelect;
    }
};

TEST_P(ShopBuy, TheOfferShowsTheItemItsPriceAndTheScenesWords) {
    const BuyCase& c = GetParam();
    Build();
    Open();
    Tap(c);
    ASSERT_TRUE(PopupShown());
    EXPECT_EQ(popup->index, c.item);
    EXPECT_EQ(popup->cost, Price());
    EXPECT_EQ(popup->shoptype, c.type);
    EXPECT_EQ(popupCost->text, std::to_string(Price()));
    const auto& icons = c.type == ShopType::Ball ? data->ballIconSprites : data->BGIconSprites;
    EXPECT_EQ(popupIcon->sprite, icons[static_cast<size_t>(c.item - 1)]);
    EXPECT_EQ(question->text,
              Marker(c.type == ShopType::Ball ? "SkinBuyPopupString" : "BGBuyPopupString"));
    EXPECT_EQ(cancel->text, Marker("CancelString"));
    // The window rises from below the screen into the middle.
    EXPECT_FLOAT_EQ(WindowY(), -2000);
    Run(0.6f);
    EXPECT_FLOAT_EQ(WindowY(), 0);
}

TEST_P(ShopBuy, ExactlyThePriceBuysAndSelectsTheItemAndShowsTheBanner) {
    const BuyCase& c = GetParam();
    Build();
    Store(SaveKeys::GemCount, Price());
    Open();
    Tap(c);
    Run(0.6f);
    popup->BuyBTNClick();
    EXPECT_EQ(Gems(), 0);
    EXPECT_EQ(Stored(StateKey(c)), 1);
    EXPECT_EQ(Stored(SelectKey()), c.item);
    EXPECT_EQ(Shown(c.type, c.item), State::Select);
    EXPECT_EQ(Shown(c.type, 1), State::Possession);
    EXPECT_EQ(gemLabel->text, "0");
    EXPECT_EQ(hudGems->text, "0");
    EXPECT_FLOAT_EQ(WindowY(), -2000);
    EXPECT_TRUE(banner->activeSelf());
    EXPECT_EQ(bannerIcon->sprite, popupIcon->sprite);
    EXPECT_EQ(bannerLabel->text, "designer banner");  // a purchase keeps the banner's words
    Run(0.6f);
    EXPECT_FLOAT_EQ(banner->transform()->localPosition().y, 0);
    // A second on show, then it slides away and takes the popup with it.
    Run(0.9f);
    EXPECT_TRUE(PopupShown());
    Run(0.8f);
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(Gems(), 0);
}

// Two presses on BUY, quick as a player's double tap or one that lands while the banner
// shows: one charge, one item. With twice the price in the save the second would have paid.
TEST_P(ShopBuy, TwoPressesOnBuyChargeOnce) {
    const BuyCase& c = GetParam();
    Build();
    Store(SaveKeys::GemCount, 2 * Price());
    Open();
    Tap(c);
    Run(0.6f);
    int commits = 0;
    bh::PlayerPrefs::Store().SetCommitListener([&commits] { ++commits; });
    popup->BuyBTNClick();
    EXPECT_EQ(commits, 1) << "gems, item and selection in one commit";
    Step(1);
    popup->BuyBTNClick();
    Run(0.6f);
    popup->BuyBTNClick();
    EXPECT_EQ(Gems(), Price());
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(Stored(StateKey(c)), 1);
    EXPECT_EQ(Stored(SelectKey()), c.item);
    bh::PlayerPrefs::Store().SetCommitListener(nullptr);
}

TEST_P(ShopBuy, OneGemShortChangesNothingAndTheOfferStaysOpen) {
    const BuyCase& c = GetParam();
    Build();
    Store(SaveKeys::GemCount, Price() - 1);
    Open();
    Tap(c);
    Run(0.6f);
    popup->BuyBTNClick();
    Run(3);
    EXPECT_EQ(Gems(), Price() - 1);
    EXPECT_EQ(Stored(StateKey(c)), 0);
    EXPECT_EQ(Stored(SelectKey(), 1), 1);
    EXPECT_EQ(Shown(c.type, c.item), State::Buy);
    EXPECT_TRUE(PopupShown());
    EXPECT_FALSE(banner->activeSelf());
    EXPECT_FLOAT_EQ(WindowY(), 0);
    // Cancel slides it away.
    popup->PopupClose();
    Run(0.4f);
    EXPECT_FALSE(PopupShown());
}

INSTANTIATE_TEST_SUITE_P(Items, ShopBuy,
                         ::testing::Values(BuyCase{"SecondBall", ShopType::Ball, 2},
                                           BuyCase{"LastBall", ShopType::Ball, ShopTest::kBalls},
                                           BuyCase{"SecondBackground", ShopType::BG, 2},
                                           BuyCase{"LastBackground", ShopType::BG, ShopTest::kBGs}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopTest, ABuyTappedWhileTheWindowRisesIsNotCarriedBackIntoView) {
    Build();
    Store(SaveKeys::GemCount, 1000);
    Open();
    panel->OnBallBtnClick("2");
    Step(5);
    popup->BuyBTNClick();
    Run(0.6f);
    EXPECT_FLOAT_EQ(WindowY(), -2000);
    EXPECT_EQ(Gems(), 1000 - kBallPrices[1]);
}

TEST_F(ShopTest, TappingAnOwnedItemSelectsItWithoutAnOffer) {
    Build();
    Store(SaveKeys::BallState(3), 1);
    Store(SaveKeys::BGState(2), 1);
    Open();
    EXPECT_EQ(Shown(ShopType::Ball, 3), State::Possession);
    panel->OnBallBtnClick("3");
    panel->OnBGBtnClick("2");
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(Stored(SaveKeys::BallSelect), 3);
    EXPECT_EQ(Stored(SaveKeys::BGSelect), 2);
    EXPECT_EQ(Shown(ShopType::Ball, 3), State::Select);
    EXPECT_EQ(Shown(ShopType::Ball, 1), State::Possession);
    EXPECT_EQ(Shown(ShopType::BG, 2), State::Select);
    EXPECT_EQ(Shown(ShopType::BG, 1), State::Possession);
    // The selected one again: still selected, still no offer.
    panel->OnBallBtnClick("3");
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(Shown(ShopType::Ball, 3), State::Select);
    EXPECT_EQ(Stored(SaveKeys::BallSelect), 3);
}

TEST_F(ShopTest, ButtonTextsThatAreNoItemAreIgnored) {
    Build();
    Store(SaveKeys::GemCount, 1000);
    Open();
    bh::test::LogCapture log;
    for (const char* text : {"", "abc", "0", "-1", "5", "2x", "99999999999"}) {
        panel->OnBallBtnClick(text);
        EXPECT_FALSE(PopupShown()) << text;
    }
    panel->OnBGBtnClick(std::to_string(kBGs + 1));
    EXPECT_FALSE(PopupShown());
    EXPECT_TRUE(log.Contains("not an item of 1..4"));
    EXPECT_EQ(Gems(), 1000);
    EXPECT_EQ(Stored(SaveKeys::BallSelect, 1), 1);
}

TEST_F(ShopTest, TabsShowTheirListAndColourTheirCaption) {
    Build();
    Open();
    panel->OnBGTapClick(true);
    panel->OnBallTapClick(false);
    EXPECT_TRUE(bgList->activeSelf());
    EXPECT_FALSE(ballList->activeSelf());
    EXPECT_EQ(bgTab->color, panel->tapselectColor);
    EXPECT_EQ(ballTab->color, bh::Color::white());
    panel->OnBallTapClick(true);
    panel->OnBGTapClick(false);
    EXPECT_TRUE(ballList->activeSelf());
    EXPECT_FALSE(bgList->activeSelf());
    EXPECT_EQ(ballTab->color, panel->tapselectColor);
    EXPECT_EQ(bgTab->color, bh::Color::white());
}

// ---- Texts and gem counters of the scene the panel is in.

TEST_F(ShopTest, InTheGameSceneTheTextsAreTheHudsRecord) {
    Build(ShopScene::Game);
    Open();
    EXPECT_EQ(randomLabel->text, Marker("RandomSkinString"));
    EXPECT_EQ(ballTab->text, Marker("SkinString"));
    EXPECT_EQ(bgTab->text, Marker("BGString"));
    EXPECT_EQ(messageText->text, Marker("RandomSkinPopupString"));
}

TEST_F(ShopTest, InTheMainMenuTheTextsAndTheGemCounterAreTheHosts) {
    Build(ShopScene::Menu);
    Store(SaveKeys::GemCount, kBGPrices[1]);
    Open();
    EXPECT_EQ(ballTab->text, Marker("SkinString"));
    EXPECT_EQ(randomLabel->text, Marker("RandomSkinString"));
    panel->OnBGBtnClick("2");
    EXPECT_EQ(question->text, Marker("BGBuyPopupString"));
    EXPECT_EQ(cancel->text, Marker("CancelString"));
    popup->BuyBTNClick();
    EXPECT_EQ(host.gemRefreshes, 1);
    EXPECT_EQ(Stored(SaveKeys::BGSelect), 2);
}

TEST_F(ShopTest, WithNeitherSceneTheLabelsKeepTheirTextsAndTheQuestionIsFixed) {
    Build(ShopScene::None);
    Store(SaveKeys::GemCount, 1000);
    Open();
    EXPECT_EQ(ballTab->text, "designer balls");
    EXPECT_EQ(randomLabel->text, "designer random");
    panel->OnBallBtnClick("2");
    EXPECT_EQ(question->text, "Do you want to buy new ball?");
    EXPECT_EQ(cancel->text, "designer cancel");
    popup->PopupClose();
    Run(0.4f);
    panel->OnBGBtnClick("2");
    EXPECT_EQ(question->text, "Do you want to buy new BG");
    popup->BuyBTNClick();
    EXPECT_EQ(Stored(SaveKeys::BGSelect), 2);
}

}  // namespace
}  // namespace menu_test

namespace menu_test {
namespace {

// A catalogue that does not cover every button (or is missing): those items show no price,
// are not offered, and the rest of the shop works.
struct ShortCatalogue {
    const char* name;
    bool missing;
};

class ShopShortCatalogue : public ShopTest, public ::testing::WithParamInterface<ShortCatalogue> {};

TEST_P(ShopShortCatalogue, ItemsWithoutAPriceAreNotOfferedAndTheRestWorks) {
    Build();
    if (GetParam().missing) {
        panel->shopdata = nullptr;
    } else {
        data->BallCostList.resize(2);
        data->ballIconSprites.resize(1);
    }
    Store(SaveKeys::GemCount, 1000);
    Store(SaveKeys::BallState(3), 1);
    bh::test::LogCapture log;
    Open();
    EXPECT_EQ(PriceShown(ShopType::Ball, 4), "-");
    panel->OnBallBtnClick("4");
    EXPECT_FALSE(PopupShown());
    EXPECT_TRUE(log.Contains("no price")) << log.text();
    // An owned item still selects, and the random ball still grants.
    panel->OnBallBtnClick("3");
    EXPECT_EQ(Stored(SaveKeys::BallSelect), 3);
    panel->OnRandomBallClick();
    Step();
    EXPECT_EQ(Stored(SaveKeys::BallState(2)) + Stored(SaveKeys::BallState(4)), 1);
    EXPECT_EQ(Gems(), 1000);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShopShortCatalogue,
                         ::testing::Values(ShortCatalogue{"Shorter", false},
                                           ShortCatalogue{"Missing", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace menu_test
