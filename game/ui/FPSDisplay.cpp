#include "game/ui/FPSDisplay.h"

#include <cmath>
#include <cstdio>

#include "engine/scene/Reflect.h"
#include "engine/scene/Time.h"
#include "engine/ui/Text.h"

BH_REFLECT(FPSDisplay) {
    b.Field("m_FrameText", &FPSDisplay::m_FrameText);
}

void FPSDisplay::Update() {
    // A running average on unscaled time: a slowed or paused game still shows its real rate.
    deltaTime += (bh::Time::unscaledDeltaTime() - deltaTime) * 0.1f;
    FPSShow();
}

void FPSDisplay::Format(float frameSeconds, char* out, size_t size) {
    const double ms = frameSeconds * 1000.0;
    const double fps = 1.0 / frameSeconds;
    // Whole frames per second, halves away from zero; a zero frame time (nothing measured
    // yet) has no rate to show rather than an infinite one.
    const long long whole = std::isfinite(fps) ? std::llround(fps) : 0;
    std::snprintf(out, size, "%.1f ms (%lld fps)", ms, whole);
}

void FPSDisplay::FPSShow() {
    if (!m_FrameText) return;
    char buf[64];
    Format(deltaTime, buf, sizeof buf);
    // Assigned into the label's own buffer: a readout that changes every frame must not
    // allocate every frame.
    m_FrameText->text.assign(buf);
}
