#pragma once
// The campaign's way round through the main menu: the game scene's home button a player can
// press at the end of a stage, and the map's button of the current stage in the main scene.
#include <optional>

#include "engine/scene/Vector2.h"

namespace bh {
class GameObject;
}  // namespace bh

namespace app {

// A shown, pressable button of the game scene bound to a home handler, or null.
bh::GameObject* ShownHomeButton();

// The main scene's map button of the stage the menu calls current, while a press there
// reaches it; and the number it stands for.
struct MapButton {
    bh::Vector2 at;
    int stage = 0;
};
std::optional<MapButton> CurrentStageButton();

}  // namespace app
