#pragma once
// A window to draw the game in: the platform's SDL2 window and GL context with the GL render
// backend on it. The window driver runs the game in one; window tests open one directly (an
// ES context too, to prove the shaders build for the phone and the browser).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/SdlGlSurface.h"

namespace bh {

class GlBackend;

class SdlGlWindow {
public:
    using Options = SdlGlSurface::Options;
    // nullptr with `error` set when there is no display, no such context or the shaders fail.
    static std::unique_ptr<SdlGlWindow> Open(const Options& options, std::string& error);
    ~SdlGlWindow();

    SdlGlSurface& surface() const { return *surface_; }
    void* sdlWindow() const { return surface_->sdlWindow(); }
    void* glContext() const { return surface_->glContext(); }
    GlBackend& backend() const { return *backend_; }
    GlFlavor flavor() const { return surface_->flavor(); }
    bool vsync() const { return surface_->vsync(); }
    void DrawableSize(int& width, int& height) const { surface_->DrawableSize(width, height); }
    float PixelScale() const { return surface_->PixelScale(); }
    void Swap() { surface_->Swap(); }
    // The frame drawn so far, RGBA, top row first.
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height);
    const std::string& glVersion() const { return version_; }
    // The GPU as the driver names it (in a browser the unmasked name, where it is given).
    const std::string& renderer() const { return renderer_; }
    // Samples per pixel the frames are drawn with (1 without multisampling).
    int samples() const { return samples_; }

private:
    SdlGlWindow() = default;
    std::unique_ptr<SdlGlSurface> surface_;
    std::unique_ptr<GlBackend> backend_;  // made on the surface's context, goes before it
    std::string version_;
    std::string renderer_;
    int samples_ = 1;
};

}  // namespace bh
