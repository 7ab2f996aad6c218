#include "engine/render/gl/GlBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"

namespace bh {

using namespace bh::gl;

// The frame's targets: the multisampled, possibly smaller scene target under the interface, and the
// shadow map.

int GlBackend::SetMultisampling(int samples) {
    if (maxSamples_ < 0) {
        GLint most = 0;
        GetIntegerv(GL_MAX_SAMPLES, &most);
        maxSamples_ = most;
    }
    msaaSamples_ = samples > 1 ? std::min(samples, maxSamples_) : 0;
    // A sample count never tried is tried now, so the answer is what frames will use.
    if (msaaSamples_ > 1 && !TriedTarget(msaaSamples_)) {
        msaaWidth_ = msaaHeight_ = 0;
        EnsureSceneTarget(width_ > 0 ? width_ : 16, height_ > 0 ? height_ : 16, msaaSamples_);
    }
    return multisampling();
}

float GlBackend::SetSceneScale(float scale) {
    sceneScale_ = std::clamp(scale, 0.25f, 1.0f);
    if (scaledBroken_) sceneScale_ = 1.0f;
    return sceneScale_;
}

bool GlBackend::TriedTarget(int samples) const {
    return samples > 1 ? triedSamples_ == samples : triedSingle_;
}

bool GlBackend::EnsureSceneTarget(int width, int height, int samples) {
    if (width == msaaWidth_ && height == msaaHeight_ && samples == targetSamples_ && msaaFbo_) {
        return true;
    }
    if (!msaaFbo_) {
        GenFramebuffers(1, &msaaFbo_);
        GenRenderbuffers(1, &msaaColor_);
        GenRenderbuffers(1, &msaaDepth_);
    }
    // GL ES resolves only between identical formats: take the window's (with or without
    // alpha). Desktop GL converts, and has no alpha query in its core profile.
    if (targetFormat_ == 0) {
        targetFormat_ = GL_RGBA8;
        if (dialect_ == ShaderDialect::Essl300) {
            BindFramebuffer(GL_FRAMEBUFFER, defaultFbo_);
            GLint alpha = 0;
            constexpr GLenum kAlphaBits = 0x0D55;  // GL_ALPHA_BITS: ES only, not in the core header
            GetIntegerv(kAlphaBits, &alpha);
            if (alpha == 0) targetFormat_ = GL_RGB8;
        }
    }
    BindRenderbuffer(GL_RENDERBUFFER, msaaColor_);
    RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, targetFormat_, width, height);
    BindRenderbuffer(GL_RENDERBUFFER, msaaDepth_);
    RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    BindRenderbuffer(GL_RENDERBUFFER, 0);
    BindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
    FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor_);
    FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msaaDepth_);
    msaaWidth_ = width;
    msaaHeight_ = height;
    targetSamples_ = samples;
    if (TriedTarget(samples)) return true;
    // Asked of the driver once per kind of target: a browser answers by waiting for the GPU
    // to finish everything before, a stall no resize should pay.
    if (samples > 1) {
        triedSamples_ = samples;
    } else {
        triedSingle_ = true;
    }
    const GLenum status = CheckFramebufferStatus(GL_FRAMEBUFFER);
    BindFramebuffer(GL_FRAMEBUFFER, defaultFbo_);
    if (status == GL_FRAMEBUFFER_COMPLETE && GetError() == GL_NO_ERROR) return true;
    if (samples > 1) {
        Log::Info("no ", samples, "x multisampled target here (status ", status,
                  "); drawing without anti-aliasing");
        msaaSamples_ = 0;
    } else {
        Log::Info("no target to draw the world in at a smaller size (status ", status,
                  "); drawing it at full size");
        scaledBroken_ = true;
        sceneScale_ = 1.0f;
    }
    msaaWidth_ = msaaHeight_ = 0;
    return false;
}

void GlBackend::ResolveScene() {
    if (drawFbo_ == defaultFbo_) return;
    // The samples of each pixel averaged into the window's one, or the smaller picture of the
    // world scaled up to fill it.
    BindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
    BindFramebuffer(GL_DRAW_FRAMEBUFFER, defaultFbo_);
    Disable(GL_SCISSOR_TEST);
    const bool scaled = width_ != frameWidth_ || height_ != frameHeight_;
    BlitFramebuffer(0, 0, width_, height_, 0, 0, frameWidth_, frameHeight_, GL_COLOR_BUFFER_BIT,
                    scaled ? GL_LINEAR : GL_NEAREST);
    BindFramebuffer(GL_FRAMEBUFFER, defaultFbo_);
    drawFbo_ = defaultFbo_;
    width_ = frameWidth_;
    height_ = frameHeight_;
}

void GlBackend::EndFrame() {
    ResolveScene();
}

void GlBackend::BeginFrame(int width, int height) {
    frameWidth_ = width_ = width;
    frameHeight_ = height_ = height;
    ReleaseDead();
    drawFbo_ = defaultFbo_;
    if (width > 0 && height > 0 && (msaaSamples_ > 1 || sceneScale_ < 1.0f)) {
        // A smaller world is drawn single-sampled: a multisampled picture resolves only into
        // one of its own size.
        const bool scaled = sceneScale_ < 1.0f;
        const int w =
            scaled ? std::max(1, static_cast<int>(std::lround(width * sceneScale_))) : width;
        const int h =
            scaled ? std::max(1, static_cast<int>(std::lround(height * sceneScale_))) : height;
        if (EnsureSceneTarget(w, h, scaled ? 0 : msaaSamples_)) {
            drawFbo_ = msaaFbo_;
            width_ = w;
            height_ = h;
        }
    }
    BindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
    blend_ = cull_ = depthTest_ = depthWrite_ = -1;
    Disable(GL_SCISSOR_TEST);
    Viewport(0, 0, width_, height_);
    SetDepth(true, true);
    ClearColor(0, 0, 0, 1);
    Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

bool GlBackend::EnsureShadowMap(int size) {
    if (shadowBroken_) return false;
    if (size == shadowSize_ && shadowTexture_) return true;
    if (!shadowTexture_) GenTextures(1, &shadowTexture_);
    BindTexture(GL_TEXTURE_2D, shadowTexture_);
    TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_INT, nullptr);
    // Linear filtering of a comparison blends the four nearest results: soft for free.
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    if (!shadowFbo_) GenFramebuffers(1, &shadowFbo_);
    BindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    const GLenum none = GL_NONE;
    DrawBuffers(1, &none);
    ReadBuffer(GL_NONE);
    const GLenum status = CheckFramebufferStatus(GL_FRAMEBUFFER);
    BindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
    BindTexture(GL_TEXTURE_2D, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::Warning("GL cannot draw into a ", size, "x", size, " depth texture (status ", status,
                     "); shadows are off");
        shadowBroken_ = true;
        return false;
    }
    shadowSize_ = size;
    return true;
}

}  // namespace bh
