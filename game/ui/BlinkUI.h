#pragma once
// Fades an interface group out and in without end (a "tap to continue" that breathes).
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace bh {
class CanvasGroup;
}

class BlinkUI : public bh::Behaviour {
    BH_TYPE(BlinkUI, bh::Behaviour)
public:
    bh::Ref<bh::CanvasGroup> m_canvasGroup;
    float m_ftime = 3.0f;  // one fade, seconds
    float m_fdurationTime = 0.0f;
    bool bIsdirection = true;  // the direction each showing begins with
    bool isdirection = true;   // true: 1 to 0; false: 0 to 1
    float m_firstvalue = 1.0f;

    void OnEnable() override;
    void Update() override;
};
