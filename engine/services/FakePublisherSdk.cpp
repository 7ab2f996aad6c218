#include "engine/services/FakePublisherSdk.h"

#include <algorithm>

namespace bh {

int FakePublisherSdk::Count(Call call) const {
    return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                          [call](const Record& r) { return r.call == call; }));
}

std::vector<FakePublisherSdk::Record> FakePublisherSdk::CallsOf(Call call) const {
    std::vector<Record> matching;
    for (const Record& record : calls) {
        if (record.call == call) matching.push_back(record);
    }
    return matching;
}

bool FakePublisherSdk::IsRewardedVideoAvailable() {
    Note(Call::IsRewardedVideoAvailable);
    return videoAvailable;
}

void FakePublisherSdk::ShowRewardedVideo(Callback onComplete) {
    Note(Call::ShowRewardedVideo);
    answers_.Push(std::move(onComplete), nextShowResult);
}

void FakePublisherSdk::ConsentApplies(Callback onAnswer) {
    Note(Call::ConsentApplies);
    answers_.Push(std::move(onAnswer), consentApplies);
}

std::string FakePublisherSdk::CohortName() {
    Note(Call::CohortName);
    return cohortName;
}

void FakePublisherSdk::GameStarted(const std::string& level) {
    Record record;
    record.call = Call::GameStarted;
    record.level = level;
    calls.push_back(std::move(record));
}

void FakePublisherSdk::GameFinished(bool levelCompleted, int score, const std::string& level) {
    Record record;
    record.call = Call::GameFinished;
    record.level = level;
    record.score = score;
    record.levelCompleted = levelCompleted;
    calls.push_back(std::move(record));
}

void FakePublisherSdk::Poll(double) {
    ++polls;
    answers_.Deliver();
}

}  // namespace bh
