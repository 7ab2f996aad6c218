#pragma once
// An SDL2 window with a GL context made current on it: what a renderer needs to draw into a
// window, and nothing of the renderer itself (the runtime puts the GL backend on it).
#include <memory>
#include <string>

namespace bh {

// Where anti-aliasing comes from: the window's own multisampled surface (which a phone's tiled
// GPU resolves on chip), or a target of the render backend's, resolved into the window at the
// end of each frame (right on desktops, and on displays whose surfaces claim samples they do
// not draw, such as Xvfb's). Auto: the window's on GL ES, the backend's on desktop GL.
enum class Multisampling { Auto, Window, Offscreen };

enum class GlFlavor {
    Desktop,  // OpenGL 3.3 core, GLSL 3.30
    Es,       // OpenGL ES 3.0, GLSL ES 3.00
};

class SdlGlSurface {
public:
    struct Options {
        int width = 540;
        int height = 960;
        std::string title = "Blockhole";
        GlFlavor flavor = GlFlavor::Desktop;
        bool vsync = true;
        bool hidden = false;
        // Multisampled anti-aliasing when the display offers it; 0 or 1: none.
        int samples = 4;
        Multisampling multisampling = Multisampling::Auto;
    };
    // The address of a GL entry point by name, for loading the GL functions.
    using ProcAddress = void* (*)(const char* name);

    // nullptr with `error` set when there is no display or no such context.
    static std::unique_ptr<SdlGlSurface> Open(const Options& options, std::string& error);
    ~SdlGlSurface();
    SdlGlSurface(const SdlGlSurface&) = delete;
    SdlGlSurface& operator=(const SdlGlSurface&) = delete;

    void* sdlWindow() const { return window_; }
    void* glContext() const { return context_; }
    GlFlavor flavor() const { return flavor_; }
    ProcAddress procAddress() const;
    // Whether swaps wait for the display (false on displays that cannot, such as Xvfb).
    bool vsync() const { return vsync_; }
    // The drawable in pixels (larger than the window on a high-density screen).
    void DrawableSize(int& width, int& height) const;
    // The same for any of our windows (the developer overlay sizes itself by it).
    static void DrawableSizeOf(void* sdlWindow, int& width, int& height);
    // The window in points (CSS pixels in a browser).
    void WindowSize(int& width, int& height) const;
    // The screen's own pixels per window point (the browser's devicePixelRatio).
    float DeviceRatio() const;
    // The browser page only: sizes the canvas's drawing buffer to `density` pixels per CSS
    // pixel; true when that changed it. Elsewhere the drawable is the screen's and it
    // answers false.
    bool SetPixelDensity(float density);
    // Pixels per window point, for turning event coordinates into pixels.
    float PixelScale() const;
    // Dots per inch of the window's display, 0 when unknown.
    float Dpi() const;
    // Makes the context current again (before releasing GL objects made on it).
    void MakeCurrent();
    void Swap();

private:
    SdlGlSurface() = default;
    void* window_ = nullptr;
    void* context_ = nullptr;
    GlFlavor flavor_ = GlFlavor::Desktop;
    bool vsync_ = false;
};

}  // namespace bh
