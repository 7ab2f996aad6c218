#pragma once
// The publisher's SDK: rewarded videos, the consent question, the cohort of an A/B test and
// the notices of a game started and finished.
//
// Answers never arrive inside the call that asked for them: they are queued and delivered
// by Poll, which the engine calls once per frame. So a caller always finishes its own call
// (and the rest of its frame's work) before its callback runs, as with the real SDK. A
// callback may come after its requester is gone; capture something that can tell.
#include <functional>
#include <string>

namespace bh {

class PublisherSdk {
public:
    using Callback = std::function<void(bool)>;

    // The words the SDK's own screens show, in the game's language; `language` picks the
    // glyph forms ("ja", "zh-Hant"). A real SDK follows the phone's locale and ignores them;
    // the desktop one shows them on its stand-in for a video.
    struct ScreenTexts {
        std::string videoTitle;
        std::string videoNote;
        std::string language;
    };

    virtual ~PublisherSdk() = default;

    virtual bool IsRewardedVideoAvailable() = 0;
    // onComplete(true) when the player watched the video to its reward, false otherwise
    // (no video, failed to show, cut short).
    virtual void ShowRewardedVideo(Callback onComplete) = 0;
    // onAnswer(true) when consent rules (GDPR and the like) apply to this player.
    virtual void ConsentApplies(Callback onAnswer) = 0;
    virtual void ShowConsentBanner() = 0;
    virtual void ShowConsentSettings() = 0;
    virtual void ShowCohortDebugMenu() = 0;
    // The A/B cohort the player was put in.
    virtual std::string CohortName() = 0;

    // level is the player's stage number as decimal text.
    virtual void GameStarted(const std::string& level) = 0;
    // levelCompleted: the stage was cleared; score: the stage number as a number.
    virtual void GameFinished(bool levelCompleted, int score, const std::string& level) = 0;

    virtual void SetScreenTexts(const ScreenTexts& texts) { (void)texts; }

    // Once per frame, with unscaled seconds since the game started: delivers the answers
    // queued since the last Poll and moves a playing video on.
    virtual void Poll(double nowSeconds) = 0;
};

}  // namespace bh
