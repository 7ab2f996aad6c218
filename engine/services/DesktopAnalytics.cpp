/*
 * Writes progression events through an event log file. One helper builds the fields for both
 * FormatLine and ProgressionEvent, so a line formatted for a given time has the same shape as one
 * appended with the current time.
 */
#include "engine/services/DesktopAnalytics.h"

namespace bh {
namespace {

// The ordered JSON type keeps insertion order, so status comes before progression in the line.
nlohmann::ordered_json ProgressionFields(ProgressionStatus status, const std::string& progression) {
    nlohmann::ordered_json fields;
    fields["status"] = ToString(status);
    fields["progression"] = progression;
    return fields;
}

}  // namespace

DesktopAnalytics::DesktopAnalytics(std::string filePath) : file_(std::move(filePath)) {}

std::string DesktopAnalytics::FormatLine(long long unixMillis, ProgressionStatus status,
                                         const std::string& progression) {
    return EventLogFile::FormatLine(unixMillis, "progression",
                                    ProgressionFields(status, progression));
}

void DesktopAnalytics::ProgressionEvent(ProgressionStatus status, const std::string& progression) {
    file_.Append("progression", ProgressionFields(status, progression));
}

}  // namespace bh
