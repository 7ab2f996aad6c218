// The window's stand-in for a rewarded video: a cover over the game with the seconds left
// and a close button; closing early is a video cut short.
#include <gtest/gtest.h>

#include <optional>

#include "UiTestSupport.h"
#include "engine/services/DesktopPublisherSdk.h"
#include "engine/services/ServicePump.h"
#include "engine/services/Services.h"
#include "engine/services/VideoStandIn.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

class VideoStandInTest : public bh::test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        bh::DesktopPublisherConfig config;
        config.headless = false;
        config.videoSeconds = 3.0;
        auto sdk = std::make_unique<bh::DesktopPublisherSdk>(config);
        this->sdk = sdk.get();
        bh::Services::SetPublisher(std::move(sdk));
        world->AddSystem<bh::ServicePump>();
        standIn = world->AddSystem<bh::VideoStandIn>();
        MakeCanvas("Game");
        Step();
    }
    void TearDown() override {
        UiTest::TearDown();
        bh::Services::Reset();
    }

    std::string Countdown() const {
        auto* t = bh::GameObject::Find("RewardedVideoStandIn/Countdown");
        return t ? t->GetComponent<bh::Text>()->text : "";
    }

    bh::DesktopPublisherSdk* sdk = nullptr;
    bh::VideoStandIn* standIn = nullptr;
    std::optional<bool> answer;
};

TEST_F(VideoStandInTest, PlaysItsSecondsAndRewards) {
    sdk->ShowRewardedVideo([this](bool ok) { answer = ok; });
    Step();
    ASSERT_NE(standIn->cover(), nullptr);
    EXPECT_EQ(Countdown(), "3");
    Step(70);
    EXPECT_EQ(Countdown(), "2");
    EXPECT_FALSE(answer.has_value());
    Step(120);
    ASSERT_TRUE(answer.has_value());
    EXPECT_TRUE(*answer);
    Step();
    EXPECT_EQ(standIn->cover(), nullptr);
    EXPECT_EQ(bh::GameObject::Find("RewardedVideoStandIn"), nullptr);
}

TEST_F(VideoStandInTest, ClosingEarlyReportsFailure) {
    sdk->ShowRewardedVideo([this](bool ok) { answer = ok; });
    Step(2);
    ASSERT_NE(standIn->closeButton(), nullptr);
    Tap(CenterOf(standIn->closeButton()->GetComponent<bh::RectTransform>()));
    Step();
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(*answer);
    EXPECT_FALSE(sdk->IsShowingVideo());
    Step();
    EXPECT_EQ(standIn->cover(), nullptr);
}

// The game hands over its record's words; the stand-in shows them in that language's glyph
// forms, on one line of its title box.
TEST_F(VideoStandInTest, ShowsTheWordsOfThePlayersLanguage) {
    sdk->SetScreenTexts({"獎勵影片", "發行商廣告的替代畫面", "zh-Hant"});
    sdk->ShowRewardedVideo([this](bool ok) { answer = ok; });
    Step();
    for (const char* name : {"Title", "Note"}) {
        auto* label = bh::GameObject::Find(std::string("RewardedVideoStandIn/") + name)
                          ->GetComponent<bh::Text>();
        EXPECT_EQ(label->language, "zh-Hant") << name;
        EXPECT_EQ(label->layout().lineCount(), 1) << name;
    }
    EXPECT_EQ(bh::GameObject::Find("RewardedVideoStandIn/Title")->GetComponent<bh::Text>()->text,
              "獎勵影片");
}

}  // namespace
