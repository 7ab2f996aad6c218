#include "game/ui/ScreenFade.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

BH_REFLECT(ScreenFade) {
    b.Field("fadeIn", &ScreenFade::fadeIn);
    b.Field("seconds", &ScreenFade::seconds);
    b.Field("delay", &ScreenFade::delay);
}

float ScreenFade::CoverAt(float age) const {
    const float t = seconds > 0 ? std::clamp((age - delay) / seconds, 0.0f, 1.0f) : 1.0f;
    // Eased at both ends: the cover neither pops on nor stops dead.
    const float s = t * t * (3 - 2 * t);
    return fadeIn ? 1 - s : s;
}

void ScreenFade::OnEnable() {
    age_ = 0;
    Apply(CoverAt(0));
}

void ScreenFade::Update() {
    age_ += bh::Time::unscaledDeltaTime();
    Apply(CoverAt(age_));
    if (fadeIn && age_ >= delay + seconds) gameObject()->SetActive(false);
}

void ScreenFade::Apply(float cover) {
    if (auto* group = GetComponent<bh::CanvasGroup>()) {
        group->alpha = cover;
        return;
    }
    if (auto* image = GetComponent<bh::Image>()) {
        if (baseAlpha_ < 0) baseAlpha_ = image->color.a;
        bh::Color c = image->color;
        c.a = baseAlpha_ * cover;
        image->color = c;
    }
}
