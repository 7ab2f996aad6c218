/*
 * Pins down how the recording fakes for the publisher, the Android bridge and analytics behave, so
 * that tests built on them can rely on their records. Calls land in public lists and counters that
 * are read back afterwards, while public fields set beforehand script what the fakes answer. The
 * publisher fake holds its callbacks until Poll, and the bridge fake hands out handles in which 0
 * means nothing was found.
 */
#include <gtest/gtest.h>

#include "engine/services/FakeAnalytics.h"
#include "engine/services/FakeAndroidBridge.h"
#include "engine/services/FakePublisherSdk.h"

namespace bh {
namespace {

using Call = FakePublisherSdk::Call;

TEST(FakePublisherSdkTest, RecordsEveryCallInOrderWithItsArguments) {
    FakePublisherSdk sdk;
    sdk.GameStarted("12");
    sdk.IsRewardedVideoAvailable();
    sdk.GameFinished(true, 12, "12");
    sdk.GameFinished(false, 13, "13");
    sdk.ShowConsentSettings();
    sdk.ShowCohortDebugMenu();

    // Stops the test here if a call is missing, because the indexing below would run past the end.
    // The availability query counts as a call too, which makes six.
    ASSERT_EQ(sdk.calls.size(), 6u);
    EXPECT_EQ(sdk.calls[0].call, Call::GameStarted);
    EXPECT_EQ(sdk.calls[0].level, "12");
    EXPECT_EQ(sdk.calls[1].call, Call::IsRewardedVideoAvailable);
    // The filtered list keeps call order but has its own indexes: finished[0] is calls[2] and
    // finished[1] is calls[3].
    const auto finished = sdk.CallsOf(Call::GameFinished);
    ASSERT_EQ(finished.size(), 2u);
    EXPECT_TRUE(finished[0].levelCompleted);
    EXPECT_EQ(finished[0].score, 12);
    EXPECT_FALSE(finished[1].levelCompleted);
    EXPECT_EQ(finished[1].level, "13");
    // A call that was never made counts as 0.
    EXPECT_EQ(sdk.Count(Call::ShowConsentBanner), 0);
    EXPECT_EQ(sdk.Count(Call::ShowConsentSettings), 1);
}

TEST(FakePublisherSdkTest, ScriptedAnswersArriveOnlyAtPoll) {
    FakePublisherSdk sdk;
    sdk.videoAvailable = false;
    sdk.nextShowResult = false;
    sdk.consentApplies = true;
    sdk.cohortName = "B";
    EXPECT_FALSE(sdk.IsRewardedVideoAvailable());
    EXPECT_EQ(sdk.CohortName(), "B");

    std::vector<std::string> heard;
    sdk.ShowRewardedVideo([&](bool ok) { heard.push_back(ok ? "video ok" : "video failed"); });
    sdk.ConsentApplies([&](bool on) { heard.push_back(on ? "consent" : "no consent"); });
    EXPECT_TRUE(heard.empty());
    // Both kinds of request are counted together while they wait.
    EXPECT_EQ(sdk.PendingAnswers(), 2u);

    sdk.Poll(0.0);
    EXPECT_EQ(heard, (std::vector<std::string>{"video failed", "consent"}));
    EXPECT_EQ(sdk.PendingAnswers(), 0u);
    // Counts calls to Poll, not answers: two answers went out in this one.
    EXPECT_EQ(sdk.polls, 1);

    // Set before both the show and the poll, so the outcome holds whichever of the two reads the
    // field.
    sdk.nextShowResult = true;
    sdk.ShowRewardedVideo([&](bool ok) { heard.push_back(ok ? "video ok" : "video failed"); });
    sdk.Poll(0.02);
    EXPECT_EQ(heard.back(), "video ok");
}

TEST(FakeAndroidBridgeTest, RecordsBothKindsOfVibrationAndApiQueries) {
    FakeAndroidBridge bridge;
    // VibrationEffect exists from API level 26 on, so this is the lowest level at which both forms
    // of vibrate can be tried.
    bridge.apiLevel = 26;
    const AndroidClass version = bridge.FindClass("android.os.Build$VERSION");
    EXPECT_EQ(bridge.GetStaticInt(version, "SDK_INT"), 26);
    bridge.ReleaseClass(version);
    const AndroidObject vibrator = bridge.CallObjectMethod(
        bridge.CurrentActivity(), "getSystemService", {AndroidArg::Text("vibrator")});
    // Handle 0 is no object, and the vibrate calls below need a real target.
    ASSERT_NE(vibrator, 0u);
    bridge.CallVoidMethod(vibrator, "vibrate", {AndroidArg::Long(1)});
    const AndroidClass effects = bridge.FindClass("android.os.VibrationEffect");
    // Making the effect records no vibration by itself; only passing it to vibrate does, so the
    // total below is 2.
    const AndroidObject effect = bridge.CallStaticObjectMethod(
        effects, "createOneShot", {AndroidArg::Long(1), AndroidArg::Int(255)});
    bridge.CallVoidMethod(vibrator, "vibrate", {AndroidArg::Object(effect)});
    bridge.ReleaseClass(effects);
    EXPECT_EQ(bridge.apiLevelQueries, 1);
    // Both classes found above were released, so the balance is back to zero. Leaving out either
    // ReleaseClass would show here.
    EXPECT_EQ(bridge.classesOpen, 0);
    ASSERT_EQ(bridge.vibrations.size(), 2u);
    EXPECT_FALSE(bridge.vibrations[0].oneShot);
    EXPECT_EQ(bridge.vibrations[0].milliseconds, 1);
    EXPECT_TRUE(bridge.vibrations[1].oneShot);
    EXPECT_EQ(bridge.vibrations[1].amplitude, 255);
}

// The fake answers only what a phone would: calls with the wrong shape give nothing.
TEST(FakeAndroidBridgeTest, OldPhonesHaveNoEffectClassAndOddCallsDoNothing) {
    FakeAndroidBridge bridge;
    // One level below the first that has the effect class.
    bridge.apiLevel = 25;
    EXPECT_EQ(bridge.FindClass("android.os.VibrationEffect"), 0u);
    const AndroidObject activity = bridge.CurrentActivity();
    EXPECT_EQ(bridge.CallObjectMethod(activity, "getSystemService", {AndroidArg::Text("audio")}),
              0u);
    EXPECT_EQ(bridge.CallObjectMethod(activity, "getSystemService", {AndroidArg::Int(1)}), 0u);
    // A valid vibrator, so the next two calls are turned away for their argument and not for their
    // target.
    const AndroidObject vibrator =
        bridge.CallObjectMethod(activity, "getSystemService", {AndroidArg::Text("vibrator")});
    bridge.CallVoidMethod(vibrator, "vibrate", {AndroidArg::Int(1)});         // not a long
    bridge.CallVoidMethod(vibrator, "vibrate", {AndroidArg::Object(12345)});  // no such effect
    EXPECT_TRUE(bridge.vibrations.empty());
    // The lookup that failed above must not be listed as found.
    EXPECT_TRUE(bridge.classesFound.empty());
}

TEST(FakeAnalyticsTest, RecordsEventsInOrder) {
    FakeAnalytics analytics;
    // Both events carry the same progression, so only the status shows that their order was kept.
    analytics.ProgressionEvent(ProgressionStatus::Start, "4");
    analytics.ProgressionEvent(ProgressionStatus::Fail, "4");
    ASSERT_EQ(analytics.events.size(), 2u);
    EXPECT_EQ(analytics.events[0].status, ProgressionStatus::Start);
    EXPECT_EQ(analytics.events[1].status, ProgressionStatus::Fail);
    EXPECT_EQ(analytics.events[1].progression, "4");
}

}  // namespace
}  // namespace bh
