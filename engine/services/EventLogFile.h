#pragma once
// The desktop stand-ins' record of what they were told: one JSON object a line,
//   {"time":"2024-05-01T12:00:00.125Z","event":"progression","status":"complete",...}
// the time stamp first, then the event's name, then its own fields in the order given.
// The analytics stand-in and the publisher stand-in share one file, so a run reads as the
// phone would have reported it.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace bh {

class EventLogFile {
public:
    // With no file given, lines go to analytics.jsonl in the data folder current at the time
    // of each event, and are dropped while there is none.
    explicit EventLogFile(std::string filePath = "");

    void Append(std::string_view event, const nlohmann::ordered_json& fields);

    // The line written for an event at the given time (UTC, milliseconds since 1970). fields
    // must be an object (or null for none).
    static std::string FormatLine(long long unixMillis, std::string_view event,
                                  const nlohmann::ordered_json& fields);

private:
    std::string FilePath() const;

    std::string filePath_;
    bool warned_ = false;
};

}  // namespace bh
