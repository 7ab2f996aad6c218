#include "engine/platform/SdlEventPump.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/platform/Screen.h"
#include "engine/platform/SdlGlSurface.h"
#include "engine/platform/WindowHooks.h"

namespace bh {

SdlEventPump::SdlEventPump(const SdlGlSurface& surface) : surface_(surface) {}

void SdlEventPump::StartTextInput() {
    SDL_StartTextInput();
}

void SdlEventPump::RefreshScreen() {
    int w = 0, h = 0;
    surface_.DrawableSize(w, h);
    Screen::Set(w, h, surface_.Dpi());
}

// Events come in window points with y down; the game wants drawable pixels with y up.
float SdlEventPump::ToPixelsX(float x) const {
    return x * surface_.PixelScale();
}
float SdlEventPump::ToPixelsY(float y) const {
    return static_cast<float>(Screen::height()) - y * surface_.PixelScale();
}

void SdlEventPump::Pointer(WindowEvent::Type type, float x, float y,
                           std::vector<WindowEvent>& out) const {
    WindowEvent ev;
    ev.type = type;
    ev.x = x;
    ev.y = y;
    out.push_back(ev);
}

void SdlEventPump::Translate(const void* sdlEvent, std::vector<WindowEvent>& out) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    using T = WindowEvent::Type;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID &&
                !pointerFromFinger_) {
                pointerFromMouse_ = true;
                Pointer(T::PointerPressed, ToPixelsX(static_cast<float>(e.button.x)),
                        ToPixelsY(static_cast<float>(e.button.y)), out);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && pointerFromMouse_) {
                pointerFromMouse_ = false;
                Pointer(T::PointerReleased, ToPixelsX(static_cast<float>(e.button.x)),
                        ToPixelsY(static_cast<float>(e.button.y)), out);
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID && !pointerFromFinger_) {
                Pointer(T::PointerMoved, ToPixelsX(static_cast<float>(e.motion.x)),
                        ToPixelsY(static_cast<float>(e.motion.y)), out);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Touch positions are fractions of the window; only the first finger steers.
            const float x = e.tfinger.x * static_cast<float>(Screen::width());
            const float y = (1.0f - e.tfinger.y) * static_cast<float>(Screen::height());
            if (e.type == SDL_FINGERDOWN && !pointerFromFinger_ && !pointerFromMouse_) {
                pointerFromFinger_ = true;
                finger_ = e.tfinger.fingerId;
                Pointer(T::PointerPressed, x, y, out);
            } else if (pointerFromFinger_ && e.tfinger.fingerId == finger_) {
                if (e.type == SDL_FINGERUP) {
                    pointerFromFinger_ = false;
                    Pointer(T::PointerReleased, x, y, out);
                } else {
                    Pointer(T::PointerMoved, x, y, out);
                }
            }
            break;
        }
        case SDL_TEXTINPUT: {
            WindowEvent ev;
            ev.type = T::Text;
            const size_t n = std::min(std::strlen(e.text.text), WindowEvent::kTextCapacity - 1);
            std::memcpy(ev.text, e.text.text, n);
            out.push_back(ev);
            break;
        }
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_BACKSPACE) out.push_back({T::Backspace});
            if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) {
                out.push_back({T::Return});
            }
            break;
        default:
            break;
    }
}

void SdlEventPump::Poll(std::vector<WindowEvent>& out) {
    out.clear();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        bool consumed = false;
        for (WindowHook* h : WindowHooks::All()) consumed = h->OnEvent(&e) || consumed;
        if (e.type == SDL_QUIT) {
            out.push_back({WindowEvent::Type::Quit});
            continue;
        }
        if (e.type == SDL_APP_WILLENTERBACKGROUND || e.type == SDL_APP_DIDENTERFOREGROUND) {
            out.push_back({e.type == SDL_APP_WILLENTERBACKGROUND ? WindowEvent::Type::Hidden
                                                                 : WindowEvent::Type::Shown});
            continue;
        }
        if (e.type == SDL_WINDOWEVENT) {
            using T = WindowEvent::Type;
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    out.push_back({T::Quit});
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    RefreshScreen();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    out.push_back({T::FocusLost});
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    out.push_back({T::FocusGained});
                    break;
                // A browser's page going out of sight comes as the window hidden.
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    out.push_back({T::Hidden});
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    out.push_back({T::Shown});
                    break;
                default:
                    break;
            }
            continue;
        }
        if (consumed) {
            // The overlay may take a release whose press the game saw; the game must still
            // let go, or its pointer would stay held.
            const bool release =
                (e.type == SDL_MOUSEBUTTONUP && pointerFromMouse_) ||
                (e.type == SDL_FINGERUP && pointerFromFinger_ && e.tfinger.fingerId == finger_);
            if (!release) continue;
        }
        Translate(&e, out);
    }
}

}  // namespace bh
