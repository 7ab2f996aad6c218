#pragma once
// Levelled log to stderr and, once a data folder is known, to blockhole.log inside it.
// Arguments are streamed one after another: Log::Info("loaded ", n, " stages").
#include <sstream>
#include <string>
#include <string_view>

namespace bh {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

class Log {
public:
    static void Write(LogLevel level, std::string_view message);

    template <class... Args>
    static void Debug(const Args&... args) {
        Emit(LogLevel::Debug, args...);
    }
    template <class... Args>
    static void Info(const Args&... args) {
        Emit(LogLevel::Info, args...);
    }
    template <class... Args>
    static void Warning(const Args&... args) {
        Emit(LogLevel::Warning, args...);
    }
    template <class... Args>
    static void Error(const Args&... args) {
        Emit(LogLevel::Error, args...);
    }

    // Messages below this level are dropped (stderr and file alike).
    static void SetMinimumLevel(LogLevel level);
    static LogLevel MinimumLevel();
    // Opens (appends to) a log file; an empty path closes it.
    static void SetFile(const std::string& path);
    // Tests capture what was logged through this hook; it sees every message that passes the
    // level filter. Pass nullptr to remove it.
    using Sink = void (*)(LogLevel, std::string_view, void* user);
    static void SetSink(Sink sink, void* user);

private:
    template <class... Args>
    static void Emit(LogLevel level, const Args&... args) {
        if (level < MinimumLevel()) return;
        std::ostringstream out;
        (out << ... << args);
        Write(level, out.str());
    }
};

}  // namespace bh
