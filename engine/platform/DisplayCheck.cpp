#include "engine/platform/DisplayCheck.h"

#include <cstdlib>
#include <cstring>

namespace bh {
namespace {

bool Set(const char* v) {
    return v && *v;
}

const char kAdvice[] =
    "; run with --headless for a game without a window, or start it under a virtual display "
    "(for example: xvfb-run -a ./play)";

}  // namespace

std::string NoDisplayReason(const char* display, const char* waylandDisplay,
                            const char* sdlVideoDriver) {
    if (Set(sdlVideoDriver) || Set(display) || Set(waylandDisplay)) return "";
    return std::string("no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set)") +
           kAdvice;
}

std::string InvisibleDriverReason(const char* currentDriver, const char* sdlVideoDriver) {
    if (Set(sdlVideoDriver) || !Set(currentDriver)) return "";
    if (std::strcmp(currentDriver, "offscreen") != 0 && std::strcmp(currentDriver, "dummy") != 0)
        return "";
    return std::string("no display to open a window on (only SDL's '") + currentDriver +
           "' video driver started, which shows nothing)" + kAdvice;
}

std::string NoDisplayReasonHere() {
#if defined(__linux__) && !defined(__ANDROID__)
    return NoDisplayReason(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"),
                           std::getenv("SDL_VIDEODRIVER"));
#else
    return "";
#endif
}

}  // namespace bh
