#pragma once
// Interface parts that change by themselves over time (a list gliding on, a caret blinking,
// a pressed button's tint). The interface system ticks them after every Update, before it
// lays the interface out, with the unscaled frame time: a paused game still scrolls.
namespace bh {

class UiTickable {
public:
    virtual ~UiTickable() = default;
    virtual void OnUiTick(float unscaledDeltaTime) = 0;
};

}  // namespace bh
