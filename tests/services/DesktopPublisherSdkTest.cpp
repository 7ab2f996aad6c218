/*
 * Drives the desktop publisher SDK purely by the times handed to Poll, so nothing here waits on a
 * real clock. The SDK tests ask for a video or a consent answer, pass a callback, and compare what
 * has arrived before and after each poll. Two timings are pinned: a config left at its headless
 * default answers at the next poll, while a windowed one keeps a successful video showing until
 * its length has passed. The last test covers the parsers that turn words into the two mode enums
 * and the ToString calls that turn them back.
 */
#include "engine/services/DesktopPublisherSdk.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace bh {
namespace {

// Collects what the callbacks were given, so a test can see when they ran.
struct Answers {
    // One entry per answer in arrival order: an empty list means nothing has come yet, and a size
    // of 2 would show a double answer.
    std::vector<bool> values;
    // The returned function keeps a pointer to this object, so the Answers must outlive the last
    // poll that can call it and must not be copied or moved in between.
    PublisherSdk::Callback Callback() {
        return [this](bool value) { values.push_back(value); };
    }
};

// Availability and outcome are separate columns because they can differ: Fail offers a video and
// then answers the show with false.
struct AdsCase {
    const char* name;
    AdsMode mode;
    bool available;
    bool showResult;
};

class DesktopPublisherAdsTest : public ::testing::TestWithParam<AdsCase> {};

TEST_P(DesktopPublisherAdsTest, HeadlessShowAnswersAtTheNextPollOnly) {
    const AdsCase& c = GetParam();
    DesktopPublisherConfig config;
    config.ads = c.mode;
    DesktopPublisherSdk sdk(config);
    EXPECT_EQ(sdk.IsRewardedVideoAvailable(), c.available);

    Answers answers;
    sdk.ShowRewardedVideo(answers.Callback());
    EXPECT_TRUE(answers.values.empty()) << "answered inside the show call";
    // Headless shows have no playing phase, even in the mode that goes on to answer true.
    EXPECT_FALSE(sdk.IsShowingVideo());
    sdk.Poll(0.0);
    // Braces build a one-element list holding the flag; in parentheses the bool would be taken as
    // a size.
    EXPECT_EQ(answers.values, std::vector<bool>{c.showResult});
    // Nothing new was asked, so this poll only proves that the first one removed the answer it
    // delivered.
    sdk.Poll(0.02);
    EXPECT_EQ(answers.values.size(), 1u) << "answered twice";
}

// The last argument turns each row's name into the test's suffix, so names must be unique and free
// of spaces and dashes.
INSTANTIATE_TEST_SUITE_P(Modes, DesktopPublisherAdsTest,
                         ::testing::Values(AdsCase{"Available", AdsMode::Available, true, true},
                                           AdsCase{"None", AdsMode::None, false, false},
                                           AdsCase{"Fail", AdsMode::Fail, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

DesktopPublisherConfig WindowConfig(AdsMode mode, double seconds) {
    DesktopPublisherConfig config;
    config.ads = mode;
    config.headless = false;
    config.videoSeconds = seconds;
    return config;
}

TEST(DesktopPublisherWindowTest, VideoPlaysForItsLengthFromTheFirstPollAfterTheShow) {
    DesktopPublisherSdk sdk(WindowConfig(AdsMode::Available, 2.0));
    Answers answers;
    sdk.ShowRewardedVideo(answers.Callback());
    EXPECT_TRUE(sdk.IsShowingVideo());
    // No poll has given a start time yet, so the full length remains.
    EXPECT_DOUBLE_EQ(sdk.VideoSecondsRemaining(), 2.0);

    sdk.Poll(10.0);  // the clock starts here, not at game start
    EXPECT_TRUE(sdk.IsShowingVideo());
    EXPECT_DOUBLE_EQ(sdk.VideoSecondsRemaining(), 2.0);
    // 11.25 is 1.25 s after the start at 10.0, which leaves 2.0 - 1.25 = 0.75.
    sdk.Poll(11.25);
    EXPECT_DOUBLE_EQ(sdk.VideoSecondsRemaining(), 0.75);
    // 1.99 s have played, just short of the length, so the callback must still be waiting.
    sdk.Poll(11.99);
    EXPECT_TRUE(answers.values.empty());

    // The end is inclusive: at exactly 12.0 - 10.0 = 2.0 this same poll answers and clears the
    // showing state.
    sdk.Poll(12.0);
    EXPECT_EQ(answers.values, std::vector<bool>{true});
    EXPECT_FALSE(sdk.IsShowingVideo());
    EXPECT_DOUBLE_EQ(sdk.VideoSecondsRemaining(), 0.0);
}

TEST(DesktopPublisherWindowTest, SecondShowDuringAVideoFailsAndTheFirstPlaysOn) {
    DesktopPublisherSdk sdk(WindowConfig(AdsMode::Available, 1.0));
    Answers first, second;
    sdk.ShowRewardedVideo(first.Callback());
    sdk.Poll(0.0);
    // The second request is refused, not queued behind the first. Its false comes at the next
    // poll, and the first video keeps its start at 0.0, so it still ends at 1.0.
    sdk.ShowRewardedVideo(second.Callback());
    sdk.Poll(0.5);
    EXPECT_EQ(second.values, std::vector<bool>{false});
    EXPECT_TRUE(first.values.empty());
    EXPECT_TRUE(sdk.IsShowingVideo());
    sdk.Poll(1.0);
    EXPECT_EQ(first.values, std::vector<bool>{true});
}

TEST(DesktopPublisherWindowTest, FailingModesAnswerAtTheNextPollWithoutAVideo) {
    for (AdsMode mode : {AdsMode::None, AdsMode::Fail}) {
        // The 5 s length must have no effect, since a show that fails never starts the clock.
        DesktopPublisherSdk sdk(WindowConfig(mode, 5.0));
        Answers answers;
        sdk.ShowRewardedVideo(answers.Callback());
        EXPECT_FALSE(sdk.IsShowingVideo()) << ToString(mode);
        sdk.Poll(0.0);
        EXPECT_EQ(answers.values, std::vector<bool>{false}) << ToString(mode);
    }
}

TEST(DesktopPublisherConsentTest, ConsentAnswerIsTheConfiguredFlagAtTheNextPoll) {
    for (ConsentMode mode : {ConsentMode::Yes, ConsentMode::No}) {
        DesktopPublisherConfig config;
        config.consent = mode;
        DesktopPublisherSdk sdk(config);
        Answers answers;
        sdk.ConsentApplies(answers.Callback());
        EXPECT_TRUE(answers.values.empty());
        sdk.Poll(0.0);
        // The expected flag is worked out from the mode: Yes gives true, No gives false.
        EXPECT_EQ(answers.values, std::vector<bool>{mode == ConsentMode::Yes}) << ToString(mode);
    }
}

// A reward callback that asks for another video (a "watch again" button) must not be
// answered within the same Poll, or a chain of them would never let the frame end.
TEST(DesktopPublisherQueueTest, RequestMadeInsideACallbackIsAnsweredAtTheFollowingPoll) {
    DesktopPublisherSdk sdk;
    Answers again;
    int firstCalls = 0;
    // The callback holds references to sdk, again and firstCalls, so all three have to live until
    // the polls are done. It calls back into the SDK while Poll is still handing out answers, so
    // Poll must cope with its queue growing under it.
    sdk.ShowRewardedVideo([&](bool) {
        ++firstCalls;
        sdk.ShowRewardedVideo(again.Callback());
    });
    sdk.Poll(0.0);
    EXPECT_EQ(firstCalls, 1);
    EXPECT_TRUE(again.values.empty());
    sdk.Poll(0.02);
    EXPECT_EQ(again.values, std::vector<bool>{true});
    // Checked again after the second poll, to show that the outer callback was not run a second
    // time along with the inner one.
    EXPECT_EQ(firstCalls, 1);
}

TEST(DesktopPublisherQueueTest, AnswersArriveInTheOrderTheyWereAskedFor) {
    DesktopPublisherConfig config;
    config.consent = ConsentMode::Yes;
    config.ads = AdsMode::Fail;
    DesktopPublisherSdk sdk(config);
    std::vector<std::string> order;
    // The video sits between two consent requests on purpose: with a separate queue per kind its
    // answer would come first or last, not in the middle.
    sdk.ConsentApplies([&](bool v) { order.push_back(v ? "consent yes" : "consent no"); });
    sdk.ShowRewardedVideo([&](bool v) { order.push_back(v ? "video ok" : "video failed"); });
    sdk.ConsentApplies([&](bool v) { order.push_back(v ? "consent yes" : "consent no"); });
    sdk.Poll(0.0);
    EXPECT_EQ(order, (std::vector<std::string>{"consent yes", "video failed", "consent yes"}));
}

// An empty optional means that the parser must refuse the word, so rows with two of them are
// refused by both.
struct ParseCase {
    const char* text;
    std::optional<AdsMode> ads;
    std::optional<ConsentMode> consent;
};

TEST(DesktopPublisherConfigTest, ParsersAcceptOnlyTheCommandLineWords) {
    const ParseCase cases[] = {
        {"available", AdsMode::Available, std::nullopt},
        {"none", AdsMode::None, std::nullopt},
        {"fail", AdsMode::Fail, std::nullopt},
        {"yes", std::nullopt, ConsentMode::Yes},
        {"no", std::nullopt, ConsentMode::No},
        {"", std::nullopt, std::nullopt},
        {"Available", std::nullopt, std::nullopt},
        {" none", std::nullopt, std::nullopt},
        {"failed", std::nullopt, std::nullopt},
        {"y", std::nullopt, std::nullopt},
        {"true", std::nullopt, std::nullopt},
    };
    for (const ParseCase& c : cases) {
        // Starts at the value that the check below falls back on, so a refused word must leave it
        // alone. For "fail" the value is the same either way, and only the returned flag tells
        // success from refusal.
        AdsMode ads = AdsMode::Fail;
        const bool adsParsed = ParseAdsMode(c.text, ads);
        EXPECT_EQ(adsParsed, c.ads.has_value()) << '"' << c.text << '"';
        EXPECT_EQ(ads, c.ads.value_or(AdsMode::Fail)) << "changed on failure: " << c.text;
        // An accepted word must survive the round trip, so ToString has to give back exactly the
        // text that was parsed.
        if (adsParsed) {
            EXPECT_STREQ(ToString(ads), c.text);
        }

        ConsentMode consent = ConsentMode::No;
        const bool consentParsed = ParseConsent(c.text, consent);
        EXPECT_EQ(consentParsed, c.consent.has_value()) << '"' << c.text << '"';
        EXPECT_EQ(consent, c.consent.value_or(ConsentMode::No)) << c.text;
        if (consentParsed) {
            EXPECT_STREQ(ToString(consent), c.text);
        }
    }
}

}  // namespace
}  // namespace bh
