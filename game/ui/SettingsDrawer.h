#pragma once
// The settings drawer of the HUD and of the main menu: the vibration switch and the consent
// button fold out by scale under the settings button, the consent button a moment later, and
// fold away in the other order.
namespace bh {
class GameObject;
}

namespace SettingsDrawer {

// Opens (open = true) or closes the drawer. A press during an animation starts the opposite
// one at once: the scale tweens still running on the two controls are stopped first.
void Fold(bh::GameObject* vibrateObject, bh::GameObject* privacy, bool open);

}  // namespace SettingsDrawer
