#include "game/ui/SettingsDrawer.h"

#include <initializer_list>

#include "engine/scene/GameObject.h"
#include "engine/services/PublisherSdk.h"
#include "engine/services/Services.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/content/SaveKeys.h"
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

void Press(bool& open, bh::GameObject* vibrateObject, bh::Button* privacy) {
    open = !open;
    Fold(vibrateObject, privacy ? privacy->gameObject() : nullptr, open);
}

namespace {
bool StoredVibration() {
    return bh::PlayerPrefs::GetInt(SaveKeys::Vibration, SaveKeys::VibrationDefault) == 1;
}
}  // namespace

void ShowStoredVibration(bh::Toggle* vibrate) {
    if (vibrate) vibrate->SetIsOnWithoutNotify(StoredVibration());
}

bool StoreVibration(bool on, bh::Toggle* vibrate) {
    bh::PlayerPrefs::SetInt(SaveKeys::Vibration, on ? 1 : 0);
    const bool stored = StoredVibration();
    if (vibrate) vibrate->SetIsOnWithoutNotify(stored);
    return vibrate ? vibrate->isOn() : stored;
}

void ShowConsentSettings() {
    bh::Services::Publisher().ShowConsentSettings();
}

void ShowCohortDebugMenu() {
    bh::Services::Publisher().ShowCohortDebugMenu();
}

}  // namespace SettingsDrawer
