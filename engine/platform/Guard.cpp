#include "engine/platform/Guard.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace bh::detail {
namespace {

std::string Line(const char* what, const char* condition, const std::string& message,
                 const char* file, int line) {
    std::string out = what;
    out += " (";
    out += condition;
    out += ")";
    if (!message.empty()) {
        out += ": ";
        out += message;
    }
    out += " at ";
    out += ShortSourcePath(file);
    out += ":";
    out += std::to_string(line);
    return out;
}

}  // namespace

const char* ShortSourcePath(const char* file) {
    // The build maps the source root away (-fmacro-prefix-map), so paths usually arrive
    // short already; without that the compiler gives whatever absolute, machine-specific path
    // CMake passed it: keep it from the first top folder of the source tree on.
    const std::string_view path(file);
    size_t best = std::string_view::npos;
    for (const std::string_view root :
         {"/engine/", "/game/", "/app/", "/tests/", "/examples/", "/bench/"}) {
        best = std::min(best, path.find(root));
    }
    return best == std::string_view::npos ? file : file + best + 1;
}

void GuardFailed(const char* condition, const std::string& message, const char* file, int line) {
    Log::Error(Line("refused", condition, message, file, line));
}

void AssertFailed(const char* condition, const std::string& message, const char* file, int line) {
    Log::Error(Line("assertion failed", condition, message, file, line));
    std::abort();
}

}  // namespace bh::detail
