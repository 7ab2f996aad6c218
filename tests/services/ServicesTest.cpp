/*
 * Checks the process-wide access point through which game code reaches the Android bridge, the
 * publisher and analytics. With nothing installed it hands out desktop defaults; a Set call takes
 * ownership of a replacement, and Poll passes the time on to the current publisher. That state is
 * shared between tests, so the fixture resets it around each one.
 */
#include "engine/services/Services.h"

#include <gtest/gtest.h>

#include "engine/services/DesktopPublisherSdk.h"
#include "engine/services/FakeAnalytics.h"
#include "engine/services/FakeAndroidBridge.h"
#include "engine/services/FakePublisherSdk.h"

namespace bh {
namespace {

class ServicesTest : public ::testing::Test {
protected:
    // Reset on both sides: before, in case earlier code in this process installed something, and
    // after, so that no fake leaks into a later test.
    void SetUp() override { Services::Reset(); }
    void TearDown() override { Services::Reset(); }
};

TEST_F(ServicesTest, DesktopDefaultsWhenNothingIsInstalled) {
    EXPECT_FALSE(Services::Android().IsAndroid());
    EXPECT_EQ(Services::Android().CurrentActivity(), 0u);
    EXPECT_EQ(Services::Android().FindClass("android.os.Build$VERSION"), 0u);
    // The pointer form of dynamic_cast gives null for another type, which the check can report;
    // the reference form would throw.
    EXPECT_NE(dynamic_cast<DesktopPublisherSdk*>(&Services::Publisher()), nullptr);
    // The default is the same object from call to call: a queued answer is not lost.
    bool answered = false;
    Services::Publisher().ConsentApplies([&](bool) { answered = true; });
    Services::Poll(0.0);
    EXPECT_TRUE(answered);
}

TEST_F(ServicesTest, InstalledServicesAreTheOnesGameCodeReaches) {
    auto android = std::make_unique<FakeAndroidBridge>();
    auto publisher = std::make_unique<FakePublisherSdk>();
    auto analytics = std::make_unique<FakeAnalytics>();
    // Taken before the moves below. Moving a unique_ptr leaves the object where it is, so these
    // references stay good while Services owns the fakes.
    FakeAndroidBridge& fakeAndroid = *android;
    FakePublisherSdk& fakePublisher = *publisher;
    FakeAnalytics& fakeAnalytics = *analytics;
    Services::SetAndroid(std::move(android));
    Services::SetPublisher(std::move(publisher));
    Services::SetAnalytics(std::move(analytics));

    Services::Android().CallVoidMethod(FakeAndroidBridge::kVibrator, "vibrate",
                                       {AndroidArg::Long(1)});
    Services::Publisher().GameStarted("2");
    Services::Analytics().ProgressionEvent(ProgressionStatus::Start, "2");
    Services::Poll(1.0);
    EXPECT_EQ(fakeAndroid.vibrations.size(), 1u);
    EXPECT_EQ(fakePublisher.Count(FakePublisherSdk::Call::GameStarted), 1);
    EXPECT_EQ(fakePublisher.polls, 1);
    EXPECT_EQ(fakeAnalytics.events.size(), 1u);

    // Installing null brings the desktop default back. Reads of fakePublisher all come before this
    // line, since replacing it can end its life.
    Services::SetPublisher(nullptr);
    EXPECT_NE(dynamic_cast<DesktopPublisherSdk*>(&Services::Publisher()), nullptr);
}

}  // namespace
}  // namespace bh
