#pragma once
// Whether the game should be running: not while its window has lost focus, is minimised, the
// phone's app is in the background or the page is hidden. While it is paused the window
// driver runs no frames (game time stands still, so the stage resumes exactly where it was)
// and the sound is paused. A headless run has no window and never pauses.
#include "engine/platform/WindowEvent.h"

namespace bh {

class AppLifecycle {
public:
    // True when the event changed whether the game is paused.
    bool Apply(const WindowEvent& event);
    bool paused() const { return !focused_ || hidden_; }

private:
    bool focused_ = true;  // a window starts with the player's attention
    bool hidden_ = false;
};

}  // namespace bh
