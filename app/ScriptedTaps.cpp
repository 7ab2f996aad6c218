#include "ScriptedTaps.h"

#include <algorithm>

#include "CommandLine.h"
#include "TapPoint.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

namespace app {
namespace {
// Game seconds a tap waits for its control to be there before it is dropped.
constexpr double kPatience = 5.0;
constexpr double kDragSeconds = 0.5;
}  // namespace

bool ParseScriptedTap(const std::string& text, ScriptedTap& out, std::string& error) {
    const auto at = text.rfind('@');
    if (at == std::string::npos || at == 0 || !ParseNumber(text.substr(at + 1), out.at) ||
        out.at < 0) {
        error =
            "--tap takes PATH@SECONDS (a control's scene path and a game time), not '" + text + "'";
        return false;
    }
    out.target = text.substr(0, at);
    return true;
}

bool ParseScriptedDrag(const std::string& text, ScriptedTap& out, std::string& error) {
    const auto at = text.rfind('@');
    float height = 0;
    if (at == std::string::npos || !ParseNumber(text.substr(0, at), height) || height < -1 ||
        height > 1 || !ParseNumber(text.substr(at + 1), out.at) || out.at < 0) {
        error =
            "--drag takes FRACTION@SECONDS (up by this part of the window, -1 to 1, at a "
            "game time), not '" +
            text + "'";
        return false;
    }
    out.drag = true;
    out.dragHeight = height;
    return true;
}

ScriptedTaps::ScriptedTaps(std::vector<ScriptedTap> taps) : taps_(std::move(taps)) {
    std::stable_sort(taps_.begin(), taps_.end(),
                     [](const ScriptedTap& a, const ScriptedTap& b) { return a.at < b.at; });
}

void ScriptedTaps::Step(bh::Vector2& position, bool& held) {
    position = at_;
    held = false;
    if (phase_ == Phase::Pressed) {  // release where it was pressed: a click
        phase_ = Phase::Idle;
        return;
    }
    const double now = bh::Time::timeAsDouble();
    if (phase_ == Phase::Dragging) {
        const float t = static_cast<float>(std::min(1.0, (now - dragStart_) / kDragSeconds));
        at_ = dragFrom_ + (dragTo_ - dragFrom_) * t;
        position = at_;
        held = t < 1.0f;  // the frame it arrives, the finger lifts
        if (!held) phase_ = Phase::Idle;
        return;
    }
    while (next_ < taps_.size() && now >= taps_[next_].at) {
        const ScriptedTap& tap = taps_[next_];
        if (tap.drag) {
            const float w = static_cast<float>(bh::Screen::width());
            const float h = static_cast<float>(bh::Screen::height());
            dragFrom_ = {w * 0.5f, h * 0.5f};
            dragTo_ = {w * 0.5f, h * (0.5f + tap.dragHeight)};
            dragStart_ = now;
            at_ = dragFrom_;
            position = at_;
            held = true;
            phase_ = Phase::Dragging;
            ++next_;
            return;
        }
        const TapCheck check = CheckTapPoint(bh::GameObject::Find(tap.target));
        if (check.at) {
            at_ = *check.at;
            position = at_;
            held = true;
            phase_ = Phase::Pressed;
            ++next_;
            return;
        }
        if (now - tap.at < kPatience) return;  // not there yet: try again next frame
        bh::Log::Warning("--tap: ", tap.target, " at ", tap.at,
                         " s was not pressed: a finger could not press it (", check.why,
                         "); dropped");
        ++next_;
    }
}

}  // namespace app
