#pragma once
// What the window hands the engine each frame, as plain data: the one pointer the game knows
// (mouse or first finger, in drawable pixels with the origin bottom-left and y up), typed
// text and the keys a text field needs, and the window's own requests and comings and goings
// (focus, minimised, the phone's app sent to the background, the page hidden).
#include <cstddef>

namespace bh {

struct WindowEvent {
    enum class Type {
        PointerPressed,
        PointerMoved,
        PointerReleased,
        Text,  // `text` holds the UTF-8 typed
        Backspace,
        Return,
        Quit,       // the window was closed
        FocusLost,  // another window or app has the player's attention
        FocusGained,
        Hidden,  // minimised, the app in the background, the page's tab hidden
        Shown,
    };
    static constexpr size_t kTextCapacity = 32;  // SDL's own bound on one text event

    Type type = Type::PointerMoved;
    float x = 0, y = 0;             // pointer events only
    char text[kTextCapacity] = {};  // zero-terminated
};

}  // namespace bh
