#include "ScriptedTaps.h"

#include <algorithm>

#include "CommandLine.h"
#include "TapPoint.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

namespace app {
namespace {
// Game seconds a tap waits for its control to be there before it is dropped.
constexpr double kPatience = 5.0;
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
    while (next_ < taps_.size() && now >= taps_[next_].at) {
        const ScriptedTap& tap = taps_[next_];
        if (auto p = TapPointOf(bh::GameObject::Find(tap.target))) {
            at_ = *p;
            position = at_;
            held = true;
            phase_ = Phase::Pressed;
            ++next_;
            return;
        }
        if (now - tap.at < kPatience) return;  // not there yet: try again next frame
        bh::Log::Warning("--tap: ", tap.target, " was not there to press; dropped");
        ++next_;
    }
}

}  // namespace app
