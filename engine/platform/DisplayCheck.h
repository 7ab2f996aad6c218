#pragma once
// Whether a desktop window can be shown at all. Without a display SDL may still start on an
// off-screen driver, and the game would then run invisibly; we would rather say so plainly.
#include <string>

namespace bh {

// The message to give instead of opening a window, or "" when a display may be there. The
// arguments are the environment's DISPLAY, WAYLAND_DISPLAY and SDL_VIDEODRIVER (null or empty
// when unset); a video driver chosen by hand is always trusted.
std::string NoDisplayReason(const char* display, const char* waylandDisplay,
                            const char* sdlVideoDriver);
// The same once SDL has started: a driver that draws nowhere, not asked for by hand.
std::string InvisibleDriverReason(const char* currentDriver, const char* sdlVideoDriver);
// NoDisplayReason with this process's environment (always "" off Linux desktops).
std::string NoDisplayReasonHere();

}  // namespace bh
