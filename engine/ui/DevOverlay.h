#pragma once
// The developer overlay on Dear ImGui, drawn over the game in window mode. Parts of the game
// register a draw callback that runs every frame between ImGui's NewFrame and Render, where
// they open windows and controls (ImGui::Begin, Checkbox, SliderFloat, InputText,
// ColorPicker3, ...). While the pointer is over an overlay window (or an overlay text field
// has the keyboard) the game does not see those events. Headless runs never open ImGui and
// the callbacks never run.
#include <functional>
#include <string>

#include "engine/scene/Color.h"
#include "engine/scene/Vector2.h"

namespace bh {

class DevOverlay {
public:
    using Draw = std::function<void()>;
    // Returns an id for RemovePanel.
    static int AddPanel(std::string name, Draw draw);
    static void RemovePanel(int id);
    static int panelCount();
    // ImGui is running (a window exists and the overlay was set up).
    static bool active();
    // Frames the overlay has drawn, for tests.
    static long long framesDrawn();

    // Helpers for panels that follow interface elements: window pixels (origin bottom-left)
    // to ImGui's coordinates (origin top-left).
    static Vector2 ToOverlay(Vector2 windowPixels);

    // Inside a panel: a hue wheel and a colour-code field ("RRGGBB", "#" optional) for one
    // colour. The field keeps what is being typed until it reads as a colour. True when the
    // colour changed this frame.
    static bool ColorPickerWithCode(const char* label, Color& color, bool alpha = false);
};

}  // namespace bh
