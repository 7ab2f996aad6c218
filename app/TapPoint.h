#pragma once
// Where a finger would press an interface control: the window pixel at its centre, when it
// is there to be pressed. Shared by the campaign bot and the scripted taps.
#include <optional>

#include "engine/scene/Vector2.h"

namespace bh {
class GameObject;
}

namespace app {

// The centre of `go`'s rectangle in window pixels while it is shown, interactable, not
// sliding or popping in, and not covered by another control; nullopt otherwise.
std::optional<bh::Vector2> TapPointOf(bh::GameObject* go);

// Where a finger would press a 3D object: its position seen through the main camera, when
// it is in the view and a press there reaches it (the same ray the game's pointer casts, so
// a button under an interface bar or behind another object is not pressed); nullopt
// otherwise.
std::optional<bh::Vector2> TapPointOfObject(bh::GameObject* go);

}  // namespace app
