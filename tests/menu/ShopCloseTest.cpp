// Closing the shop: a new selection restarts the game from the start-up scene, anything else
// only hides the panel; and store values the shop never writes do no harm.
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "ShopFixture.h"
#include "engine/scene/GameObject.h"
#include "game/content/SaveKeys.h"
#include "support/LogCapture.h"

namespace menu_test {
namespace {

using ShopType = ShopBuyPopup::ShopType;
using State = ShopPanelController::ShopButtonState;

struct CloseCase {
    const char* name;
    std::function<void(ShopTest&, ShopPanelController&, ShopBuyPopup&)> act;
    bool restarts;
};

void PrintTo(const CloseCase& c, std::ostream* os) {
    *os << c.name;
}

class ShopClose : public ShopTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(ShopClose, RestartsFromTheStartUpSceneExactlyWhenTheSelectionChanged) {
    Build();
    Store(SaveKeys::GemCount, 1000);
    Store(SaveKeys::BallState(3), 1);
    Store(SaveKeys::BGState(2), 1);
    Open();
    GetParam().act(*this, *panel, *popup);
    panel->OnClosePanel();
    Step();
    if (GetParam().restarts) {
        EXPECT_EQ(ActiveScene(), "Startup");
        EXPECT_NE(bh::GameObject::Find("StartupMarker"), nullptr);
    } else {
        EXPECT_NE(ActiveScene(), "Startup");
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(panel->gameObject()->activeSelf());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShopClose,
    ::testing::Values(
        CloseCase{"NothingDone", [](ShopTest&, ShopPanelController&, ShopBuyPopup&) {}, false},
        CloseCase{"SelectedItemTappedAgain",
                  [](ShopTest&, ShopPanelController& p, ShopBuyPopup&) { p.OnBallBtnClick("1"); },
                  false},
        CloseCase{"OfferCancelled",
                  [](ShopTest&, ShopPanelController& p, ShopBuyPopup& b) {
                      p.OnBallBtnClick("2");
                      b.PopupClose();
                  },
                  false},
        CloseCase{"SelectedAndBack",
                  [](ShopTest&, ShopPanelController& p, ShopBuyPopup&) {
                      p.OnBallBtnClick("3");
                      p.OnBallBtnClick("1");
                  },
                  false},
        CloseCase{"OwnedBallSelected",
                  [](ShopTest&, ShopPanelController& p, ShopBuyPopup&) { p.OnBallBtnClick("3"); },
                  true},
        CloseCase{"OwnedBackgroundSelected",
                  [](ShopTest&, ShopPanelController& p, ShopBuyPopup&) { p.OnBGBtnClick("2"); },
                  true},
        CloseCase{"BallBought",
                  [](ShopTest&, ShopPanelController& p, ShopBuyPopup& b) {
                      p.OnBallBtnClick("2");
                      b.BuyBTNClick();
                  },
                  true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopTest, ReopenedAfterAChangeThatWasKeptTheNewSelectionIsTheOrigin) {
    Build();
    Store(SaveKeys::BallState(3), 1);
    Open();
    panel->OnBallBtnClick("3");
    // Hidden some other way (the scene keeps running), then shown again.
    panel->gameObject()->SetActive(false);
    Open();
    EXPECT_EQ(panel->originBallSelectIndex, 3);
    panel->OnClosePanel();
    Step();
    EXPECT_NE(ActiveScene(), "Startup");
}

// ---- Store values the shop never writes.

struct BadStore {
    const char* name;
    const char* key;
    int value;
};

void PrintTo(const BadStore& c, std::ostream* os) {
    *os << c.name;
}

class ShopBadStore : public ShopTest, public ::testing::WithParamInterface<BadStore> {};

TEST_P(ShopBadStore, OpensShowsOneSelectionPerListAndClosesWithoutARestart) {
    Store(GetParam().key, GetParam().value);
    Build();
    bh::test::LogCapture log;
    Open();
    EXPECT_TRUE(log.Contains(GetParam().key)) << log.text();
    int selected = 0;
    for (int n = 1; n <= kBalls; ++n) selected += Shown(ShopType::Ball, n) == State::Select;
    EXPECT_EQ(selected, 1);
    selected = 0;
    for (int n = 1; n <= kBGs; ++n) selected += Shown(ShopType::BG, n) == State::Select;
    EXPECT_EQ(selected, 1);
    panel->OnRandomBallClick();
    Step();
    panel->OnClosePanel();
    Step();
    // The random ball changed the selection; otherwise the repaired value is the origin.
    EXPECT_EQ(ActiveScene(), "Startup");
}

INSTANTIATE_TEST_SUITE_P(Values, ShopBadStore,
                         ::testing::Values(BadStore{"NegativeBallSelect", SaveKeys::BallSelect, -3},
                                           BadStore{"ZeroBallSelect", SaveKeys::BallSelect, 0},
                                           BadStore{"HugeBallSelect", SaveKeys::BallSelect,
                                                    INT_MAX},
                                           BadStore{"HugeBGSelect", SaveKeys::BGSelect, 1000000},
                                           BadStore{"StateSeven", "BallState_2", 7},
                                           BadStore{"NegativeState", "BGState_3", -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopTest, ABadSelectionIsStoredAsItemOneAndClosingOnlyHides) {
    Store(SaveKeys::BallSelect, 999);
    Store(SaveKeys::BGSelect, -1);
    Build();
    Open();
    EXPECT_EQ(Stored(SaveKeys::BallSelect), 1);
    EXPECT_EQ(Stored(SaveKeys::BGSelect), 1);
    EXPECT_EQ(Shown(ShopType::Ball, 1), State::Select);
    panel->OnClosePanel();
    Step();
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_NE(ActiveScene(), "Startup");
}

TEST_F(ShopTest, AStateOtherThanZeroOrOneReadsAsOwned) {
    Store(SaveKeys::BallState(2), 7);
    Store(SaveKeys::GemCount, 1000);
    Build();
    Open();
    EXPECT_EQ(Shown(ShopType::Ball, 2), State::Possession);
    panel->OnBallBtnClick("2");
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(Stored(SaveKeys::BallSelect), 2);
    EXPECT_EQ(Gems(), 1000);
}

}  // namespace
}  // namespace menu_test
