/*
 * Plays the publisher SDK from a fixed configuration. Requests do not call back directly: each
 * answer is queued in answers_ and delivered at the end of Poll, so the owner has to keep polling.
 * Only a video in a window waits longer: ShowRewardedVideo parks its callback in videoDone_, and
 * either Poll at the end time or CloseVideo moves it to the queue, with true or false. Game
 * notices are appended to the event log at once.
 */
#include "engine/services/DesktopPublisherSdk.h"

#include <algorithm>

#include "engine/platform/Log.h"

namespace bh {

// The log path is read from config_ because the parameter has been moved from by then; this needs
// config_ declared before notices_ in the class.
DesktopPublisherSdk::DesktopPublisherSdk(DesktopPublisherConfig config)
    : config_(std::move(config)), notices_(config_.eventLogPath) {}

bool DesktopPublisherSdk::IsRewardedVideoAvailable() {
    return config_.ads != AdsMode::None;
}

void DesktopPublisherSdk::ShowRewardedVideo(Callback onComplete) {
    if (showing_) {
        // The real SDK refuses a second video over a playing one.
        Log::Warning("publisher: a rewarded video is already playing; this show fails");
        answers_.Push(std::move(onComplete), false);
        return;
    }
    if (config_.ads != AdsMode::Available) {
        Log::Info("publisher: rewarded video not shown (ads mode ", ToString(config_.ads), ")");
        answers_.Push(std::move(onComplete), false);
        return;
    }
    Log::Info("publisher: rewarded video shown");
    if (config_.headless) {
        answers_.Push(std::move(onComplete), true);
        return;
    }
    videoDone_ = std::move(onComplete);
    showing_ = true;
    // The current time is not known here, so the next Poll sets the end time.
    clockStarted_ = false;
}

void DesktopPublisherSdk::ConsentApplies(Callback onAnswer) {
    answers_.Push(std::move(onAnswer), config_.consent == ConsentMode::Yes);
}

void DesktopPublisherSdk::ShowConsentBanner() {
    Log::Info("publisher: consent banner");
}

void DesktopPublisherSdk::ShowConsentSettings() {
    Log::Info("publisher: consent settings");
}

void DesktopPublisherSdk::ShowCohortDebugMenu() {
    Log::Info("publisher: cohort debug menu (cohort ", config_.cohort, ")");
}

std::string DesktopPublisherSdk::CohortName() {
    return config_.cohort;
}

void DesktopPublisherSdk::GameStarted(const std::string& level) {
    Log::Info("publisher: game started, level ", level);
    notices_.Append("game_started", {{"level", level}});
}

void DesktopPublisherSdk::GameFinished(bool levelCompleted, int score, const std::string& level) {
    Log::Info("publisher: game finished, level ", level, ", completed ", levelCompleted, ", score ",
              score);
    notices_.Append("game_finished",
                    {{"level_completed", levelCompleted}, {"score", score}, {"level", level}});
}

void DesktopPublisherSdk::Poll(double nowSeconds) {
    lastNow_ = nowSeconds;
    if (showing_) {
        // The clock starts at the first frame after the show, so a long frame spent in the
        // call that asked for it does not eat into the video.
        if (!clockStarted_) {
            clockStarted_ = true;
            // With videoSeconds at 3.0 and a first Poll at 10.0, the video ends at the first Poll
            // at or after 13.0.
            videoEndsAt_ = nowSeconds + config_.videoSeconds;
        }
        if (nowSeconds >= videoEndsAt_) {
            showing_ = false;
            // Queued before Deliver, so the reward arrives in this same Poll. showing_ is already
            // false by then, so the callback may ask for another video.
            answers_.Push(std::move(videoDone_), true);
            videoDone_ = nullptr;
        }
    }
    answers_.Deliver();
}

void DesktopPublisherSdk::CloseVideo() {
    if (!showing_) return;
    Log::Info("publisher: rewarded video closed early");
    showing_ = false;
    answers_.Push(std::move(videoDone_), false);
    videoDone_ = nullptr;
}

double DesktopPublisherSdk::VideoSecondsRemaining() const {
    if (!showing_) return 0.0;
    if (!clockStarted_) return config_.videoSeconds;
    // Measured from the last Poll, so the value stands still between polls.
    return std::max(0.0, videoEndsAt_ - lastNow_);
}

}  // namespace bh
