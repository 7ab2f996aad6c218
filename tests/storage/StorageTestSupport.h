#pragma once
// A scratch folder under /tmp that is removed with everything in it, and a capture of what
// the engine logs while a test runs.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/Log.h"

namespace bh::test {

class TempDir {
public:
    TempDir() {
        char pattern[] = "/tmp/bh-storage-XXXXXX";
        const char* made = mkdtemp(pattern);
        path_ = made ? made : "";
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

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
