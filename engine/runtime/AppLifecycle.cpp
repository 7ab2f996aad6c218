#include "engine/runtime/AppLifecycle.h"

namespace bh {

bool AppLifecycle::Apply(const WindowEvent& event) {
    const bool before = paused();
    using T = WindowEvent::Type;
    switch (event.type) {
        case T::FocusLost:
            focused_ = false;
            break;
        case T::FocusGained:
            focused_ = true;
            break;
        case T::Hidden:
            hidden_ = true;
            break;
        case T::Shown:
            // A window shown again (restored, the page back in sight) has the player back
            // even when the platform sends no focus of its own.
            hidden_ = false;
            focused_ = true;
            break;
        default:
            break;
    }
    return paused() != before;
}

}  // namespace bh
