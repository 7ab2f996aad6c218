#pragma once
// A scriptable publisher SDK for tests: set its answers, run the code under test, then read
// back every call in order. Answers are queued like the real one's and arrive at Poll.
#include <vector>

#include "engine/services/CallbackQueue.h"
#include "engine/services/PublisherSdk.h"

namespace bh {

class FakePublisherSdk : public PublisherSdk {
public:
    enum class Call {
        IsRewardedVideoAvailable,
        ShowRewardedVideo,
        ConsentApplies,
        ShowConsentBanner,
        ShowConsentSettings,
        ShowCohortDebugMenu,
        CohortName,
        GameStarted,
        GameFinished,
    };
    struct Record {
        Call call = Call::IsRewardedVideoAvailable;
        std::string level;            // GameStarted, GameFinished
        int score = 0;                // GameFinished
        bool levelCompleted = false;  // GameFinished
    };

    // Answers.
    bool videoAvailable = true;
    bool nextShowResult = true;  // what every show reports, whether or not a video is there
    bool consentApplies = false;
    std::string cohortName = "test-cohort";

    // Every call, in order, and the number of Polls.
    std::vector<Record> calls;
    int polls = 0;

    int Count(Call call) const;
    std::vector<Record> CallsOf(Call call) const;
    size_t PendingAnswers() const { return answers_.Size(); }

    bool IsRewardedVideoAvailable() override;
    void ShowRewardedVideo(Callback onComplete) override;
    void ConsentApplies(Callback onAnswer) override;
    void ShowConsentBanner() override { Note(Call::ShowConsentBanner); }
    void ShowConsentSettings() override { Note(Call::ShowConsentSettings); }
    void ShowCohortDebugMenu() override { Note(Call::ShowCohortDebugMenu); }
    std::string CohortName() override;
    void GameStarted(const std::string& level) override;
    void GameFinished(bool levelCompleted, int score, const std::string& level) override;
    void Poll(double nowSeconds) override;

private:
    void Note(Call call) {
        Record record;
        record.call = call;
        calls.push_back(std::move(record));
    }

    CallbackQueue answers_;
};

}  // namespace bh
