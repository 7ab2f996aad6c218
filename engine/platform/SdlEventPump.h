#pragma once
// Turns the SDL event queue into WindowEvents. Mouse and the first finger both drive the one
// pointer; the developer overlay's hooks see every SDL event first and may keep it. Resizes
// keep Screen current here, so the layers above never see SDL.
#include <vector>

#include "engine/platform/WindowEvent.h"

namespace bh {

class SdlGlSurface;

class SdlEventPump {
public:
    explicit SdlEventPump(const SdlGlSurface& surface);
    // Text events flow only after this (the on-screen keyboard on a phone).
    void StartTextInput();
    // Appends the events since the last call to `out` (cleared first; it keeps its room).
    void Poll(std::vector<WindowEvent>& out);
    // Screen's size and density from the surface's drawable.
    void RefreshScreen();

private:
    void Translate(const void* sdlEvent, std::vector<WindowEvent>& out);
    void Pointer(WindowEvent::Type type, float x, float y, std::vector<WindowEvent>& out) const;
    float ToPixelsX(float x) const;
    float ToPixelsY(float y) const;

    const SdlGlSurface& surface_;
    bool pointerFromMouse_ = false;
    bool pointerFromFinger_ = false;
    long long finger_ = 0;
};

}  // namespace bh
