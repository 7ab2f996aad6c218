#include "support/LogCapture.h"

namespace bh::test {

LogCapture::LogCapture() {
    Log::SetSink(&LogCapture::Record, this);
}

LogCapture::~LogCapture() {
    Log::SetSink(nullptr, nullptr);
}

std::vector<std::string> LogCapture::Errors() const {
    std::vector<std::string> errors;
    for (const LoggedLine& line : lines_) {
        if (line.level == LogLevel::Error) errors.push_back(line.text);
    }
    return errors;
}

void LogCapture::Record(LogLevel level, std::string_view message, void* user) {
    auto* self = static_cast<LogCapture*>(user);
    self->text_.append(message);
    self->text_.push_back('\n');
    self->lines_.push_back({level, std::string(message)});
}

}  // namespace bh::test
