#pragma once
// A full-screen cover that fades, so scene changes pass through a colour instead of cutting.
// fadeIn: shown when a scene arrives, it clears over `seconds` and hides itself; it takes no
// press, so the scene under it answers from its first frame. Otherwise: shown as the scene
// leaves, it darkens from clear to covered while the next scene loads. It drives the object's
// CanvasGroup when there is one (a cover with a label on it), else its Image's alpha. Game time
// does not touch it: a slowed or paused game fades all the same.
#include "engine/scene/Behaviour.h"

class ScreenFade : public bh::Behaviour {
    BH_TYPE(ScreenFade, bh::Behaviour)
public:
    bool fadeIn = true;
    float seconds = 0.3f;
    float delay = 0.0f;  // seconds before the fade starts

    void OnEnable() override;
    void Update() override;

    // How covered the screen is (0 clear, 1 covered) `age` seconds after it was shown.
    float CoverAt(float age) const;

private:
    void Apply(float cover);
    float age_ = 0;
    float baseAlpha_ = -1;  // the Image's own alpha, taken the first time
};
