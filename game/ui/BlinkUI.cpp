#include "game/ui/BlinkUI.h"

#include "engine/scene/Mathf.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Time.h"
#include "engine/ui/CanvasGroup.h"

BH_REFLECT(BlinkUI) {
    b.Field("m_canvasGroup", &BlinkUI::m_canvasGroup);
    b.Field("m_ftime", &BlinkUI::m_ftime);
    b.Field("bIsdirection", &BlinkUI::bIsdirection);
    b.Field("m_firstvalue", &BlinkUI::m_firstvalue);
}

void BlinkUI::OnEnable() {
    if (m_canvasGroup) m_canvasGroup->alpha = m_firstvalue;
    m_fdurationTime = 0;
    isdirection = bIsdirection;
}

void BlinkUI::Update() {
    const float t = m_fdurationTime + bh::Time::deltaTime();
    m_fdurationTime = t;
    if (t < m_ftime) {
        const float a = isdirection ? 1.0f : 0.0f;
        if (m_canvasGroup) m_canvasGroup->alpha = bh::Mathf::Lerp(a, 1.0f - a, t / m_ftime);
    } else {
        // The turn: one frame without a write, then the other way.
        isdirection = !isdirection;
        m_fdurationTime = 0;
    }
}
