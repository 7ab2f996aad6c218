#pragma once
// Progression events on a desktop go to analytics.jsonl, one JSON object a line:
//   {"time":"2024-05-01T12:00:00.125Z","event":"progression","status":"complete",
//    "progression":"12"}
// so a run can be looked at (or checked by a tool) afterwards.
#include <string>

#include "engine/services/Analytics.h"
#include "engine/services/EventLogFile.h"

namespace bh {

class DesktopAnalytics : public Analytics {
public:
    // With no file given, events go to analytics.jsonl in the data folder current at the
    // time of each event, and are dropped while there is none.
    explicit DesktopAnalytics(std::string filePath = "");

    void ProgressionEvent(ProgressionStatus status, const std::string& progression) override;

    // The line written for an event at the given time (UTC, milliseconds since 1970).
    static std::string FormatLine(long long unixMillis, ProgressionStatus status,
                                  const std::string& progression);

private:
    EventLogFile file_;
};

}  // namespace bh
