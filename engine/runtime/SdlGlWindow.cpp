#include "engine/runtime/SdlGlWindow.h"

#include <utility>

#include "engine/platform/BrowserPage.h"
#include "engine/render/gl/GlBackend.h"

namespace bh {

std::unique_ptr<SdlGlWindow> SdlGlWindow::Open(const Options& o, std::string& error) {
    std::unique_ptr<SdlGlWindow> w(new SdlGlWindow());
    w->surface_ = SdlGlSurface::Open(o, error);
    if (!w->surface_) return nullptr;
    w->backend_ = GlBackend::Create(
        reinterpret_cast<gl::ProcLoader>(w->surface_->procAddress()),
        o.flavor == GlFlavor::Es ? gl::ShaderDialect::Essl300 : gl::ShaderDialect::Glsl330, error);
    if (!w->backend_) return nullptr;
    // What the window's framebuffer really has (a display may round down what was asked);
    // without samples there, the backend's own multisampled target stands in.
    GLint samples = 0;
    gl::GetIntegerv(GL_SAMPLES, &samples);
    w->samples_ = samples > 1 ? samples : 1;
    if (w->samples_ == 1 && o.samples > 1) w->samples_ = w->backend_->SetMultisampling(o.samples);
    if (const GLubyte* v = gl::GetString(GL_VERSION)) {
        w->version_ = reinterpret_cast<const char*>(v);
    }
    if (const GLubyte* r = gl::GetString(GL_RENDERER)) {
        w->renderer_ = reinterpret_cast<const char*>(r);
    }
    if (std::string unmasked = BrowserPage::GpuRenderer(); !unmasked.empty()) {
        w->renderer_ = std::move(unmasked);
    }
    if (!w->renderer_.empty()) w->version_ += " (" + w->renderer_ + ")";
    return w;
}

SdlGlWindow::~SdlGlWindow() {
    // GL objects go while their context is current, before the context itself.
    if (surface_) surface_->MakeCurrent();
    backend_.reset();
    surface_.reset();
}

bool SdlGlWindow::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    DrawableSize(width, height);
    return backend_->ReadPixels(width, height, rgba);
}

}  // namespace bh
