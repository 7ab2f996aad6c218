#pragma once
// An SDL2 window with a GL context and the GL render backend on it. The window driver runs
// the game in one; window tests open one directly (an ES context too, to prove the shaders
// build for the phone and the browser).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace bh {

class GlBackend;

// Where anti-aliasing comes from: the window's own multisampled surface (which a phone's tiled
// GPU resolves on chip), or a target of the backend's, resolved into the window at the end of
// each frame (right on desktops, and on displays whose surfaces claim samples they do not
// draw, such as Xvfb's). Auto: the window's on GL ES, the backend's on desktop GL.
enum class Multisampling { Auto, Window, Offscreen };

enum class GlFlavor {
    Desktop,  // OpenGL 3.3 core, GLSL 3.30
    Es,       // OpenGL ES 3.0, GLSL ES 3.00
};

class SdlGlWindow {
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
    // nullptr with `error` set when there is no display, no such context or the shaders fail.
    static std::unique_ptr<SdlGlWindow> Open(const Options& options, std::string& error);
    ~SdlGlWindow();

    void* sdlWindow() const { return window_; }
    void* glContext() const { return context_; }
    GlBackend& backend() const { return *backend_; }
    GlFlavor flavor() const { return flavor_; }
    // Whether swaps wait for the display (false on displays that cannot, such as Xvfb).
    bool vsync() const { return vsync_; }
    // The drawable in pixels (larger than the window on a high-density screen).
    void DrawableSize(int& width, int& height) const;
    // Pixels per window point, for turning event coordinates into pixels.
    float PixelScale() const;
    void Swap();
    // The frame drawn so far, RGBA, top row first.
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height);
    const std::string& glVersion() const { return version_; }
    // Samples per pixel the frames are drawn with (1 without multisampling).
    int samples() const { return samples_; }

private:
    SdlGlWindow() = default;
    void* window_ = nullptr;
    void* context_ = nullptr;
    std::unique_ptr<GlBackend> backend_;
    GlFlavor flavor_ = GlFlavor::Desktop;
    bool vsync_ = false;
    int samples_ = 1;
    std::string version_;
};

}  // namespace bh
