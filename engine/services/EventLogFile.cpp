/*
 * Appends events to a file as JSON lines stamped with UTC time. Append works out the path afresh
 * for each event, reads the system clock, has FormatLine build the line and then writes it. With
 * no path to write to, the event only reaches the debug log.
 */
#include "engine/services/EventLogFile.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"

namespace bh {
namespace {

// Whole seconds and the remaining milliseconds are formatted apart, since strftime has no
// fractions: 1500 gives 1970-01-01T00:00:01.500Z.
std::string IsoTime(long long unixMillis) {
    const std::time_t seconds = static_cast<std::time_t>(unixMillis / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &utc);
    char full[48];
    std::snprintf(full, sizeof full, "%s.%03dZ", date, static_cast<int>(unixMillis % 1000));
    return full;
}

}  // namespace

EventLogFile::EventLogFile(std::string filePath) : filePath_(std::move(filePath)) {}

std::string EventLogFile::FormatLine(long long unixMillis, std::string_view event,
                                     const nlohmann::ordered_json& fields) {
    nlohmann::ordered_json line;
    line["time"] = IsoTime(unixMillis);
    line["event"] = std::string(event);
    // Anything but an object adds no fields. A field called time or event would replace the value
    // set above.
    if (fields.is_object())
        for (const auto& [key, value] : fields.items()) line[key] = value;
    // Text that is not valid UTF-8 is written with U+FFFD rather than throwing.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

std::string EventLogFile::FilePath() const {
    if (!filePath_.empty()) return filePath_;
    const std::string& dataDir = Paths::DataDirectory();
    return dataDir.empty() ? "" : fs::Join(dataDir, "analytics.jsonl");
}

void EventLogFile::Append(std::string_view event, const nlohmann::ordered_json& fields) {
    const std::string path = FilePath();
    if (path.empty()) {
        Log::Debug("event log: ", event, " ",
                   fields.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace),
                   " (no data folder)");
        return;
    }
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const long long millis = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
    // The write comes first in the condition, so later events are still tried after a failure and
    // only the warning is held back.
    if (!fs::AppendFile(path, FormatLine(millis, event, fields)) && !warned_) {
        // Once: a full disk should not fill the log as well.
        warned_ = true;
        Log::Warning("event log: cannot append to ", path);
    }
}

}  // namespace bh
