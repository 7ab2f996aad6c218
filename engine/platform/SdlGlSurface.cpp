#include "engine/platform/SdlGlSurface.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

#include "engine/platform/DisplayCheck.h"
#include "engine/platform/Log.h"

namespace bh {
namespace {

// SDL_Init and SDL_Quit pair up across windows (tests open several in one process).
int g_sdlUsers = 0;

bool AcquireSdl(std::string& error) {
    if (g_sdlUsers == 0) {
        error = NoDisplayReasonHere();
        if (!error.empty()) return false;
        // We turn touches into the pointer ourselves; no synthetic mouse or touch events.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            error = std::string("SDL cannot start video: ") + SDL_GetError();
            return false;
        }
        error = InvisibleDriverReason(SDL_GetCurrentVideoDriver(), SDL_getenv("SDL_VIDEODRIVER"));
        // With a display there, SDL's X11 start now and then fails once (seen about one start
        // in a hundred on a busy machine) and it falls through to its off-screen driver; a
        // second start finds the display.
        for (int retry = 0; retry < 3 && !error.empty() && NoDisplayReasonHere().empty(); ++retry) {
            SDL_VideoQuit();
            if (SDL_VideoInit(nullptr) != 0) continue;
            error =
                InvisibleDriverReason(SDL_GetCurrentVideoDriver(), SDL_getenv("SDL_VIDEODRIVER"));
        }
        if (!error.empty()) {
            SDL_Quit();
            return false;
        }
    }
    ++g_sdlUsers;
    return true;
}

void ReleaseSdl() {
    if (--g_sdlUsers == 0) SDL_Quit();
}

void SetContextAttributes(GlFlavor flavor, int samples) {
    SDL_GL_ResetAttributes();
    if (flavor == GlFlavor::Es) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 1 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 1 ? samples : 0);
}

#ifdef __EMSCRIPTEN__
constexpr const char* kCanvas = "#canvas";
#endif

Uint32 WindowFlags(bool hidden) {
#ifdef __EMSCRIPTEN__
    // The page's canvas: its drawing buffer is sized by SetPixelDensity, not by SDL.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
#else
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#endif
    if (hidden) flags |= SDL_WINDOW_HIDDEN;
    return flags;
}

}  // namespace

std::unique_ptr<SdlGlSurface> SdlGlSurface::Open(const Options& o, std::string& error) {
    if (!AcquireSdl(error)) return nullptr;
    std::unique_ptr<SdlGlSurface> w(new SdlGlSurface());
    w->flavor_ = o.flavor;

    Multisampling mode = o.multisampling;
    if (mode == Multisampling::Auto) {
        mode = o.flavor == GlFlavor::Es ? Multisampling::Window : Multisampling::Offscreen;
    }
    const int windowSamples = mode == Multisampling::Window && o.samples > 1 ? o.samples : 0;
    // A multisampled window first; a display without one (or a driver that refuses such a
    // context) gets a plain one, said once, and the backend's own target instead.
    static bool toldNoMultisampling = false;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    for (int samples : {windowSamples, 0}) {
        SetContextAttributes(o.flavor, samples);
        window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  o.width, o.height, WindowFlags(o.hidden));
        if (window) context = SDL_GL_CreateContext(window);
        if ((window && context) || samples == 0) break;
        if (!toldNoMultisampling) {
            toldNoMultisampling = true;
            Log::Info("no ", samples, "x multisampled window here (", SDL_GetError(), ")");
        }
        if (window) SDL_DestroyWindow(window);
        window = nullptr;
    }
    if (!window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        ReleaseSdl();
        return nullptr;
    }
    w->window_ = window;
    if (!context) {
        error = std::string("cannot create an ") +
                (o.flavor == GlFlavor::Es ? "OpenGL ES 3.0" : "OpenGL 3.3 core") +
                " context: " + SDL_GetError();
        return nullptr;  // the destructor closes the window
    }
    w->context_ = context;
    SDL_GL_MakeCurrent(window, context);
    if (o.vsync) {
        w->vsync_ = SDL_GL_SetSwapInterval(1) == 0;
        if (!w->vsync_) Log::Info("no vsync (", SDL_GetError(), "); frames are paced by the clock");
    } else {
        SDL_GL_SetSwapInterval(0);
    }

    return w;
}

SdlGlSurface::~SdlGlSurface() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) {
        SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
        ReleaseSdl();
    }
}

void SdlGlSurface::DrawableSize(int& width, int& height) const {
    DrawableSizeOf(window_, width, height);
}

void SdlGlSurface::DrawableSizeOf(void* sdlWindow, int& width, int& height) {
#ifdef __EMSCRIPTEN__
    (void)sdlWindow;
    emscripten_get_canvas_element_size(kCanvas, &width, &height);
#else
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(sdlWindow), &width, &height);
#endif
}

void SdlGlSurface::WindowSize(int& width, int& height) const {
    SDL_GetWindowSize(static_cast<SDL_Window*>(window_), &width, &height);
}

float SdlGlSurface::DeviceRatio() const {
#ifdef __EMSCRIPTEN__
    return static_cast<float>(emscripten_get_device_pixel_ratio());
#else
    return PixelScale();
#endif
}

bool SdlGlSurface::SetPixelDensity(float density) {
#ifdef __EMSCRIPTEN__
    int ww = 0, wh = 0;
    SDL_GetWindowSize(static_cast<SDL_Window*>(window_), &ww, &wh);
    const int w = std::max(1, static_cast<int>(std::lround(ww * density)));
    const int h = std::max(1, static_cast<int>(std::lround(wh * density)));
    int cw = 0, ch = 0;
    emscripten_get_canvas_element_size(kCanvas, &cw, &ch);
    if (cw == w && ch == h) return false;
    emscripten_set_canvas_element_size(kCanvas, w, h);
    return true;
#else
    (void)density;
    return false;
#endif
}

float SdlGlSurface::PixelScale() const {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(static_cast<SDL_Window*>(window_), &ww, &wh);
    DrawableSize(dw, dh);
    return ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1.0f;
}

void SdlGlSurface::Swap() {
    SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
}

SdlGlSurface::ProcAddress SdlGlSurface::procAddress() const {
    return reinterpret_cast<ProcAddress>(&SDL_GL_GetProcAddress);
}

float SdlGlSurface::Dpi() const {
    float dpi = 0;
    const int display = SDL_GetWindowDisplayIndex(static_cast<SDL_Window*>(window_));
    if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0) return 0.0f;
    return dpi;
}

void SdlGlSurface::MakeCurrent() {
    if (context_) SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window_), context_);
}

}  // namespace bh
