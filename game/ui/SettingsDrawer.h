#pragma once
// The settings drawer of the HUD and of the main menu: the vibration switch and the consent
// button fold out by scale under the settings button, the consent button a moment later, and
// fold away in the other order. Both scenes' controllers bind their controls to these.
namespace bh {
class Button;
class GameObject;
class Toggle;
}  // namespace bh

namespace SettingsDrawer {

// Opens (open = true) or closes the drawer. A press during an animation starts the opposite
// one at once: the scale tweens still running on the two controls are stopped first.
void Fold(bh::GameObject* vibrateObject, bh::GameObject* privacy, bool open);
// The settings button: flips `open` and folds the drawer that way.
void Press(bool& open, bh::GameObject* vibrateObject, bh::Button* privacy);

// The vibration switch as the store holds it.
void ShowStoredVibration(bh::Toggle* vibrate);
// The switch was turned: writes "Vibration" and reads it back, so the switch, the store and
// the caller agree even when the store could not keep the value. Answers the switch's state.
bool StoreVibration(bool on, bh::Toggle* vibrate);

// The consent button and the hidden cohort menu, both the publisher SDK's own screens.
void ShowConsentSettings();
void ShowCohortDebugMenu();

}  // namespace SettingsDrawer
