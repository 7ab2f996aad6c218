#pragma once
// The smoothed frame time and frame rate in a label, for the developer display.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace bh {
class Text;
}

class FPSDisplay : public bh::Behaviour {
    BH_TYPE(FPSDisplay, bh::Behaviour)
public:
    float deltaTime = 0;  // smoothed unscaled frame time, seconds
    bh::Ref<bh::Text> m_FrameText;

    void Update() override;

    // "16.7 ms (60 fps)" for a frame time in seconds.
    static void Format(float frameSeconds, char* out, size_t size);

private:
    void FPSShow();
};
