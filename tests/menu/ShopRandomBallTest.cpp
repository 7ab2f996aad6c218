// The random ball for a rewarded video: one ball not yet owned, free and selected at once;
// the message when there is no video or nothing left; one video per press.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ShopFixture.h"
#include "engine/services/FakePublisherSdk.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/SaveKeys.h"

namespace menu_test {
namespace {

using ShopType = ShopBuyPopup::ShopType;
using State = ShopPanelController::ShopButtonState;
using Call = bh::FakePublisherSdk::Call;

class ShopRandomBall : public ShopTest {
protected:
    // Presses the random button and lets the video's answer arrive.
    void Press() {
        panel->OnRandomBallClick();
        Step();
    }
    int Videos() const { return publisher->Count(Call::ShowRewardedVideo); }
    int OwnedBalls() const {
        int owned = 0;
        for (int n = 1; n <= kBalls; ++n) owned += Stored(SaveKeys::BallState(n));
        return owned;
    }
};

TEST_F(ShopRandomBall, EachVideoWinsOneBallNotYetOwnedUntilNoneIsLeft) {
    Build();
    Store(SaveKeys::GemCount, 7);
    Open();
    std::vector<int> won;
    for (int press = 1; press < kBalls; ++press) {
        SCOPED_TRACE(press);
        EXPECT_TRUE(panel->IsRandomBall);
        Press();
        EXPECT_EQ(Videos(), press);
        EXPECT_EQ(OwnedBalls(), 1 + press);
        const int n = Stored(SaveKeys::BallSelect);
        EXPECT_NE(n, 1);
        EXPECT_EQ(std::count(won.begin(), won.end(), n), 0) << "won twice: " << n;
        won.push_back(n);
        EXPECT_EQ(Shown(ShopType::Ball, n), State::Select);
        EXPECT_EQ(Gems(), 7);  // a ball won by video costs nothing
        EXPECT_TRUE(banner->activeSelf());
        EXPECT_EQ(bannerLabel->text, Marker("UnlockedString"));
        EXPECT_EQ(bannerIcon->sprite, data->ballIconSprites[static_cast<size_t>(n - 1)]);
        Run(2.5f);
        EXPECT_FALSE(PopupShown());
    }
    // The last one turned the button off: the next press says so and asks for no video.
    EXPECT_FALSE(panel->IsRandomBall);
    Press();
    EXPECT_EQ(Videos(), kBalls - 1);
    EXPECT_TRUE(message->activeSelf());
    EXPECT_EQ(messageText->text, Marker("RandomSkinPopupString"));
    panel->RandomPopupOKBTn();
    EXPECT_FALSE(message->activeSelf());
}

TEST_F(ShopRandomBall, WithoutAVideoTheMessageSaysSoAndNothingIsGranted) {
    Build();
    publisher->videoAvailable = false;
    Open();
    messageText->text = "";
    Press();
    EXPECT_EQ(Videos(), 0);
    EXPECT_TRUE(message->activeSelf());
    EXPECT_EQ(messageText->text, Marker("RandomSkinNoAdsErrorSting"));
    EXPECT_EQ(OwnedBalls(), 1);
}

TEST_F(ShopRandomBall, AVideoCutShortGrantsNothing) {
    Build();
    publisher->nextShowResult = false;
    Open();
    Press();
    EXPECT_EQ(Videos(), 1);
    EXPECT_EQ(OwnedBalls(), 1);
    EXPECT_EQ(Stored(SaveKeys::BallSelect, 1), 1);
    EXPECT_FALSE(PopupShown());
    // The button works again after the answer.
    publisher->nextShowResult = true;
    Press();
    EXPECT_EQ(OwnedBalls(), 2);
}

TEST_F(ShopRandomBall, TwoPressesBeforeTheAnswerAskForOneVideo) {
    Build();
    Open();
    panel->OnRandomBallClick();
    panel->OnRandomBallClick();
    Step();
    EXPECT_EQ(Videos(), 1);
    EXPECT_EQ(OwnedBalls(), 2);
}

TEST_F(ShopRandomBall, WithEveryBallOwnedWhenShownTheButtonIsOffEvenWithAVideo) {
    Build();
    for (int n = 1; n <= kBalls; ++n) Store(SaveKeys::BallState(n), 1);
    Open();
    EXPECT_FALSE(panel->IsRandomBall);
    Press();
    EXPECT_EQ(Videos(), 0);
    EXPECT_EQ(messageText->text, Marker("RandomSkinPopupString"));
}

TEST_F(ShopRandomBall, AnAnswerAfterEveryBallWasBoughtGrantsNothing) {
    Build();
    Open();
    panel->OnRandomBallClick();
    for (int n = 2; n <= kBalls; ++n) Store(SaveKeys::BallState(n), 1);
    Step();
    EXPECT_EQ(Stored(SaveKeys::BallSelect, 1), 1);
    EXPECT_FALSE(PopupShown());
}

}  // namespace
}  // namespace menu_test
