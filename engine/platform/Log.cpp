#include "engine/platform/Log.h"

#include <cstdio>

namespace bh {
namespace {

struct LogState {
    LogLevel minimum = LogLevel::Info;
    std::FILE* file = nullptr;
    Log::Sink sink = nullptr;
    void* sinkUser = nullptr;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    if (level < s.minimum) return;
    const int len = static_cast<int>(message.size());
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), len, message.data());
    if (s.file) {
        std::fprintf(s.file, "[%s] %.*s\n", LevelName(level), len, message.data());
        std::fflush(s.file);
    }
    if (s.sink) s.sink(level, message, s.sinkUser);
}

void Log::SetMinimumLevel(LogLevel level) { State().minimum = level; }
LogLevel Log::MinimumLevel() { return State().minimum; }

void Log::SetFile(const std::string& path) {
    LogState& s = State();
    if (s.file) std::fclose(s.file);
    s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
    if (!path.empty() && !s.file) Write(LogLevel::Warning, "cannot open log file " + path);
}

void Log::SetSink(Sink sink, void* user) {
    State().sink = sink;
    State().sinkUser = user;
}

}  // namespace bh
