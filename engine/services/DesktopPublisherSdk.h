#pragma once
// The publisher SDK on a desktop: rewarded videos and consent answer as configured, the
// game started and finished notices are written to the event log file (beside the analytics
// events), and everything else only leaves a line in the log. In a window a shown video "plays" for
// the configured number of real seconds; the renderer can draw its stand-in from IsShowingVideo and
// VideoSecondsRemaining.
#include "engine/services/CallbackQueue.h"
#include "engine/services/DesktopPublisherConfig.h"
#include "engine/services/EventLogFile.h"
#include "engine/services/PublisherSdk.h"

namespace bh {

class DesktopPublisherSdk : public PublisherSdk {
public:
    explicit DesktopPublisherSdk(DesktopPublisherConfig config = {});

    bool IsRewardedVideoAvailable() override;
    void ShowRewardedVideo(Callback onComplete) override;
    void ConsentApplies(Callback onAnswer) override;
    void ShowConsentBanner() override;
    void ShowConsentSettings() override;
    void ShowCohortDebugMenu() override;
    std::string CohortName() override;
    void GameStarted(const std::string& level) override;
    void GameFinished(bool levelCompleted, int score, const std::string& level) override;
    void Poll(double nowSeconds) override;
    void SetScreenTexts(const ScreenTexts& texts) override { screenTexts_ = texts; }

    // What the stand-in shows; English until the game hands over its record's words.
    const ScreenTexts& screenTexts() const { return screenTexts_; }
    bool IsShowingVideo() const { return showing_; }
    // The player closed the video before its end: no reward, reported at the next Poll.
    void CloseVideo();
    // The whole length until the first Poll after the show starts the clock; 0 when none.
    double VideoSecondsRemaining() const;
    const DesktopPublisherConfig& Config() const { return config_; }

private:
    DesktopPublisherConfig config_;
    EventLogFile notices_;
    CallbackQueue answers_;
    Callback videoDone_;
    bool showing_ = false;
    bool clockStarted_ = false;
    double videoEndsAt_ = 0.0;
    double lastNow_ = 0.0;
    ScreenTexts screenTexts_{"REWARDED VIDEO", "A stand-in for the publisher's ad", "en"};
};

}  // namespace bh
