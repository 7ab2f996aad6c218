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

}  // namespace app
