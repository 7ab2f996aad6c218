#pragma once
// Presses the screen at given game times, for screenshots of panels a player opens by hand
// (the shop, a popup): each tap finds its control by scene path and presses its centre for one
// frame. A control that is not there to be pressed yet (hidden, still sliding in) is waited
// for a while, then the tap is dropped with a warning.
#include <string>
#include <vector>

#include "engine/scene/Vector2.h"

namespace app {

struct ScriptedTap {
    std::string target;  // scene path of an interface control, "HUD/ReadyScreen/SkinButton"
    double at = 0;       // game seconds
    // A drag instead: from the middle of the window, this far up (fractions of the window's
    // height; negative: down), over half a second, then released.
    bool drag = false;
    float dragHeight = 0;
};

// "PATH@SECONDS"; false with `error` set when it is not that.
bool ParseScriptedTap(const std::string& text, ScriptedTap& out, std::string& error);
// "FRACTION@SECONDS", FRACTION in [-1, 1] of the window's height.
bool ParseScriptedDrag(const std::string& text, ScriptedTap& out, std::string& error);

class ScriptedTaps {
public:
    explicit ScriptedTaps(std::vector<ScriptedTap> taps);

    // The pointer for this frame (an InputSystem script).
    void Step(bh::Vector2& position, bool& held);
    bool done() const { return next_ >= taps_.size() && phase_ == Phase::Idle; }

private:
    enum class Phase { Idle, Pressed, Dragging };
    std::vector<ScriptedTap> taps_;
    size_t next_ = 0;
    Phase phase_ = Phase::Idle;
    bh::Vector2 at_{};
    bh::Vector2 dragFrom_{}, dragTo_{};
    double dragStart_ = 0;
};

}  // namespace app
