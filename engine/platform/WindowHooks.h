#pragma once
// Lets a part of the engine that talks to the window directly (the developer overlay on
// Dear ImGui) join the window driver without the driver knowing it. Hooks are called only
// in window mode.
#include <vector>

namespace bh {

class WindowHook {
public:
    virtual ~WindowHook() = default;
    // After the window and GL context exist. `sdlWindow` is an SDL_Window*, `glContext` an
    // SDL_GLContext.
    virtual void OnWindowCreated(void* sdlWindow, void* glContext) = 0;
    // Every SDL event (an SDL_Event*), before the driver turns it into input. True: the hook
    // consumed it and the game must not see it (a click on an overlay window).
    virtual bool OnEvent(const void* sdlEvent) = 0;
    // Once per frame after the game interface is drawn, before the buffers are swapped.
    virtual void OnDraw() = 0;
    virtual void OnWindowDestroyed() = 0;
};

class WindowHooks {
public:
    static void Add(WindowHook* hook);
    static void Remove(WindowHook* hook);
    static const std::vector<WindowHook*>& All();
};

}  // namespace bh
