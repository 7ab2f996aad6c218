#pragma once
// Collects what the engine logs while alive. Every test program links the support folder, so
// this is the one capture type of all of them: a second class of the same name in a test
// folder would be a different layout under one name, and the linker keeps only one of them.
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Log.h"

namespace bh::test {

struct LoggedLine {
    LogLevel level;
    std::string text;
};

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Everything logged, one message a line.
    const std::string& text() const { return text_; }
    bool Contains(const std::string& s) const { return text_.find(s) != std::string::npos; }
    // The messages logged as errors, in order.
    std::vector<std::string> Errors() const;

private:
    static void Record(LogLevel level, std::string_view message, void* user);

    std::string text_;
    std::vector<LoggedLine> lines_;
};

}  // namespace bh::test
