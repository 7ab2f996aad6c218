#pragma once
// Records progression events for tests.
#include <string>
#include <vector>

#include "engine/services/Analytics.h"

namespace bh {

class FakeAnalytics : public Analytics {
public:
    struct Event {
        ProgressionStatus status;
        std::string progression;
    };
    std::vector<Event> events;

    void ProgressionEvent(ProgressionStatus status, const std::string& progression) override {
        events.push_back({status, progression});
    }
};

}  // namespace bh
