#pragma once
// Where a finger would press an interface control: the window pixel at its centre, when it
// is there to be pressed. Shared by the campaign bot and the scripted taps.
#include <optional>
#include <string>

#include "engine/scene/Vector2.h"

namespace bh {
class GameObject;
}

namespace app {

// A control's press point, or why a finger could not press it now.
struct TapCheck {
    std::optional<bh::Vector2> at;
    std::string why;  // "hidden", "off the screen", "covered by Popup", ... when `at` is empty
};

// What a finger could press: `go` shown, interactable, still (not sliding or popping in), its
// centre inside the window (a window put away below the screen is gone), and not covered by
// another control.
// A scripted tap presses as soon as this answers a point.
TapCheck CheckTapPoint(bh::GameObject* go);
// The campaign's press point: the same but for the window test. The campaign presses only
// after a control has answered for half a second (CampaignFinger::WaitFor), by which time
// whatever slid in with its panel has arrived.
std::optional<bh::Vector2> TapPointOf(bh::GameObject* go);

// Where a finger would press a 3D object: its position seen through the main camera, when
// it is in the view and a press there reaches it (the same ray the game's pointer casts, so
// a button under an interface bar or behind another object is not pressed); nullopt
// otherwise.
std::optional<bh::Vector2> TapPointOfObject(bh::GameObject* go);

}  // namespace app
