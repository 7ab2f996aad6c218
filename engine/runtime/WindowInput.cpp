#include "engine/runtime/WindowInput.h"

#include "engine/input/InputSystem.h"
#include "engine/scene/Application.h"

namespace bh {

void FeedWindowEvents(const std::vector<WindowEvent>& events, InputSystem& input) {
    using T = WindowEvent::Type;
    for (const WindowEvent& e : events) {
        switch (e.type) {
            case T::PointerPressed:
                input.OnPointerPressed({e.x, e.y});
                break;
            case T::PointerMoved:
                input.OnPointerMoved({e.x, e.y});
                break;
            case T::PointerReleased:
                input.OnPointerReleased({e.x, e.y});
                break;
            case T::Text:
                input.OnText(e.text);
                break;
            case T::Backspace:
                input.OnBackspace();
                break;
            case T::Return:
                input.OnReturn();
                break;
            case T::Quit:
                Application::Quit();
                break;
            case T::FocusLost:
            case T::FocusGained:
            case T::Hidden:
            case T::Shown:
                break;  // the driver's pause (AppLifecycle)
        }
    }
}

}  // namespace bh
