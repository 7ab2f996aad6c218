#include "game/ui/SettingsDrawer.h"

#include <initializer_list>

#include "engine/scene/GameObject.h"
#include "game/tween/TweenManager.h"

namespace SettingsDrawer {

void Fold(bh::GameObject* vibrateObject, bh::GameObject* privacy, bool open) {
    TweenManager* tweens = TweenManager::GetSharedInstance();
    // Scale tweens of one object run side by side, so the old ones go first: a consent button
    // still waiting for its delayed opening would otherwise pop open after the drawer closed.
    for (bh::GameObject* folded : {vibrateObject, privacy}) {
        for (int i = 0; folded && i < 4 && tweens->IsTargetObject(folded); ++i)
            tweens->ScaleEaseStop(folded);
    }
    if (open) {
        if (vibrateObject) tweens->ScaleEase(vibrateObject, EaseType::EaseOutExpo, {1, 1, 1}, 0.2f);
        if (privacy) tweens->ScaleEaseDelay(privacy, EaseType::EaseOutExpo, {1, 1, 1}, 0.2f, 0.15f);
    } else {
        if (privacy) tweens->ScaleEase(privacy, EaseType::Linear, {0, 0, 0}, 0.2f);
        if (vibrateObject)
            tweens->ScaleEaseDelay(vibrateObject, EaseType::Linear, {0, 0, 0}, 0.1f, 0.15f);
    }
}

}  // namespace SettingsDrawer
