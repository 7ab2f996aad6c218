#pragma once
// Hands the window's events to the engine: pointer and keys into the input system, a closed
// window into a quit request.
#include <vector>

#include "engine/platform/WindowEvent.h"

namespace bh {

class InputSystem;

void FeedWindowEvents(const std::vector<WindowEvent>& events, InputSystem& input);

}  // namespace bh
