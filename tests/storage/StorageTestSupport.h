#pragma once
// A scratch folder under /tmp that is removed with everything in it, and a capture of what
// the engine logs while a test runs.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "support/TempDir.h"

namespace bh::test {

struct LoggedLine {
    LogLevel level;
    std::string text;
};

class LogCapture {
public:
    LogCapture() { Log::SetSink(&LogCapture::Record, this); }
    ~LogCapture() { Log::SetSink(nullptr, nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        for (const LoggedLine& line : lines_) {
            if (line.level == LogLevel::Error) errors.push_back(line.text);
        }
        return errors;
    }

private:
    static void Record(LogLevel level, std::string_view text, void* user) {
        static_cast<LogCapture*>(user)->lines_.push_back({level, std::string(text)});
    }
    std::vector<LoggedLine> lines_;
};

}  // namespace bh::test
