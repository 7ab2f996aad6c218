#include "engine/services/DesktopAnalytics.h"

#include <chrono>
#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"

namespace bh {
namespace {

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

DesktopAnalytics::DesktopAnalytics(std::string filePath) : filePath_(std::move(filePath)) {}

std::string DesktopAnalytics::FormatLine(long long unixMillis, ProgressionStatus status,
                                         const std::string& progression) {
    nlohmann::ordered_json event;
    event["time"] = IsoTime(unixMillis);
    event["status"] = ToString(status);
    event["progression"] = progression;
    // A name that is not valid UTF-8 is written with U+FFFD rather than throwing.
    return event.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

std::string DesktopAnalytics::FilePath() const {
    if (!filePath_.empty()) return filePath_;
    const std::string& dataDir = Paths::DataDirectory();
    return dataDir.empty() ? "" : fs::Join(dataDir, "analytics.jsonl");
}

void DesktopAnalytics::ProgressionEvent(ProgressionStatus status, const std::string& progression) {
    const std::string path = FilePath();
    if (path.empty()) {
        Log::Debug("analytics: ", ToString(status), " ", progression, " (no data folder)");
        return;
    }
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const long long millis = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
    if (!fs::AppendFile(path, FormatLine(millis, status, progression)) && !warned_) {
        // Once: a full disk should not fill the log as well.
        warned_ = true;
        Log::Warning("analytics: cannot append to ", path);
    }
}

}  // namespace bh
