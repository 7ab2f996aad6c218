#pragma once
// The primary pointer (the mouse, or the first finger) as game code reads it. Sampled once
// at the start of the frame, so the flags hold for the whole frame, fixed steps included.
// A press that the interface takes (a tap on a button) is hidden from these calls.
#include <string>

#include "engine/scene/Vector2.h"
#include "engine/scene/Vector3.h"

namespace bh {

class Input {
public:
    // Only button 0 (the primary pointer) exists on a phone; other buttons read false.
    static bool GetMouseButtonDown(int button);  // pressed this frame
    static bool GetMouseButton(int button);      // held
    static bool GetMouseButtonUp(int button);    // released this frame
    // Pixels, origin bottom-left, y up; z is 0.
    static Vector3 mousePosition();
    // Text typed this frame (UTF-8), for input fields.
    static const std::string& inputString();
    // Backspace and Enter pressed this frame, for input fields.
    static bool backspacePressed();
    static bool returnPressed();
};

// The same pointer before the interface had its say, for the interface itself.
struct PointerFrame {
    bool down = false;
    bool held = false;
    bool up = false;
    Vector2 position;
    // Set by the interface when it took this press (down) and everything until its release.
    bool consumedByUi = false;
};

}  // namespace bh
