#include "engine/render/gl/GlBackend.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/platform/Log.h"
#include "engine/render/GpuReleaseQueue.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"
#include "engine/render/UiDrawList.h"

namespace bh {

using namespace bh::gl;

std::unique_ptr<GlBackend> GlBackend::Create(ProcLoader loader, ShaderDialect dialect,
                                             std::string& error) {
    const char* missing = nullptr;
    if (!gl::Load(loader, missing)) {
        error = std::string("the GL driver lacks ") + missing;
        return nullptr;
    }
    std::unique_ptr<GlBackend> b(new GlBackend());
    b->dialect_ = dialect;
    if (!b->Build(error)) return nullptr;
    return b;
}

namespace {

GLuint CompileStage(GLenum type, const std::string& source, std::string& error) {
    const GLuint s = CreateShader(type);
    const char* text = source.c_str();
    ShaderSource(s, 1, &text, nullptr);
    CompileShader(s);
    GLint ok = 0;
    GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        GetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                " shader does not compile: " + log;
        DeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

bool GlBackend::BuildProgram(Program& p, const char* vs, const char* fs, const std::string& defines,
                             std::string& error, const char* prelude) {
    const GLuint v = CompileStage(GL_VERTEX_SHADER,
                                  ComposeShader(dialect_, ShaderStage::Vertex, defines, vs), error);
    if (!v) return false;
    const GLuint f =
        CompileStage(GL_FRAGMENT_SHADER,
                     ComposeShader(dialect_, ShaderStage::Fragment, defines + prelude, fs), error);
    if (!f) {
        DeleteShader(v);
        return false;
    }
    p.id = CreateProgram();
    AttachShader(p.id, v);
    AttachShader(p.id, f);
    LinkProgram(p.id);
    DeleteShader(v);
    DeleteShader(f);
    GLint ok = 0;
    GetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        GetProgramInfoLog(p.id, sizeof log, nullptr, log);
        error = std::string("shader program does not link: ") + log;
        return false;
    }
    p.viewProjection = GetUniformLocation(p.id, "uViewProjection");
    p.texture = GetUniformLocation(p.id, "uTexture");
    p.lightDirection = GetUniformLocation(p.id, "uLightDirection");
    p.lightColor = GetUniformLocation(p.id, "uLightColor");
    p.ambient = GetUniformLocation(p.id, "uAmbient");
    p.screen = GetUniformLocation(p.id, "uScreen");
    p.cameraPosition = GetUniformLocation(p.id, "uCameraPosition");
    p.skyTop = GetUniformLocation(p.id, "uSkyTop");
    p.skyHorizon = GetUniformLocation(p.id, "uSkyHorizon");
    p.skyBottom = GetUniformLocation(p.id, "uSkyBottom");
    p.sky = GetUniformLocation(p.id, "uSky");
    p.fog = GetUniformLocation(p.id, "uFog");
    p.shadowMatrix = GetUniformLocation(p.id, "uShadowMatrix");
    p.shadowMap = GetUniformLocation(p.id, "uShadowMap");
    p.shadow = GetUniformLocation(p.id, "uShadow");
    UseProgram(p.id);
    Uniform1i(p.texture, 0);
    if (p.shadowMap >= 0) Uniform1i(p.shadowMap, 1);
    return true;
}

bool GlBackend::Build(std::string& error) {
    owner_ = GpuReleaseQueue::NewOwner();
    if (!BuildProgram(lit_, kMeshVertexShader, kMeshFragmentShader, "#define LIT\n", error,
                      kSkyShared) ||
        !BuildProgram(unlit_, kMeshVertexShader, kMeshFragmentShader, "", error, kSkyShared) ||
        !BuildProgram(sky_, kSkyVertexShader, kSkyFragmentShader, "", error, kSkyShared) ||
        !BuildProgram(shadowCaster_, kShadowVertexShader, kShadowFragmentShader, "", error) ||
        !BuildProgram(ui_, kUiVertexShader, kUiFragmentShader, "", error)) {
        return false;
    }
    GLint fbo = 0;
    GetIntegerv(GL_FRAMEBUFFER_BINDING, &fbo);
    defaultFbo_ = static_cast<GLuint>(fbo);
    drawFbo_ = defaultFbo_;
    GenVertexArrays(1, &skyVao_);
    GenBuffers(1, &shadowInstanceBuffer_);
    // Made now so the lit shader's shadow sampler always has a depth texture behind it, even
    // in frames without a shadow pass.
    EnsureShadowMap(ShadowPass{}.resolution);
    const uint8_t white[4] = {255, 255, 255, 255};
    GenTextures(1, &whiteTexture_);
    BindTexture(GL_TEXTURE_2D, whiteTexture_);
    TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    GenBuffers(1, &instanceBuffer_);

    GenVertexArrays(1, &uiVao_);
    GenBuffers(1, &uiVbo_);
    GenBuffers(1, &uiIbo_);
    BindVertexArray(uiVao_);
    BindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    BindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo_);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    EnableVertexAttribArray(kAttrUiPosition);
    VertexAttribPointer(kAttrUiPosition, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(UiVertex, x)));
    EnableVertexAttribArray(kAttrUiUv);
    VertexAttribPointer(kAttrUiUv, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(UiVertex, u)));
    EnableVertexAttribArray(kAttrUiColor);
    VertexAttribPointer(kAttrUiColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<const void*>(offsetof(UiVertex, rgba)));
    BindVertexArray(0);
    FrontFace(GL_CCW);
    CullFace(GL_BACK);
    DepthFunc(GL_LEQUAL);
    if (GetError() != GL_NO_ERROR) Log::Warning("GL reported an error while setting up");
    return true;
}

GlBackend::~GlBackend() {
    for (const GpuMesh& m : meshes_) {
        if (m.vao) DeleteVertexArrays(1, &m.vao);
        if (m.vbo) DeleteBuffers(1, &m.vbo);
        if (m.ibo) DeleteBuffers(1, &m.ibo);
    }
    if (whiteTexture_) DeleteTextures(1, &whiteTexture_);
    if (instanceBuffer_) DeleteBuffers(1, &instanceBuffer_);
    if (shadowInstanceBuffer_) DeleteBuffers(1, &shadowInstanceBuffer_);
    if (shadowFbo_) DeleteFramebuffers(1, &shadowFbo_);
    if (shadowTexture_) DeleteTextures(1, &shadowTexture_);
    if (skyVao_) DeleteVertexArrays(1, &skyVao_);
    if (msaaFbo_) DeleteFramebuffers(1, &msaaFbo_);
    if (msaaColor_) DeleteRenderbuffers(1, &msaaColor_);
    if (msaaDepth_) DeleteRenderbuffers(1, &msaaDepth_);
    if (uiVao_) DeleteVertexArrays(1, &uiVao_);
    if (uiVbo_) DeleteBuffers(1, &uiVbo_);
    if (uiIbo_) DeleteBuffers(1, &uiIbo_);
    for (Program* p : {&lit_, &unlit_, &ui_, &sky_, &shadowCaster_}) {
        if (p->id) DeleteProgram(p->id);
    }
    // Textures still holding names of ours see a foreign owner from now on and upload afresh
    // into whatever backend draws them next.
    GpuReleaseQueue::Forget(owner_);
}

void GlBackend::ReleaseDead() {
    static thread_local std::vector<GpuReleaseQueue::Entry> dead;
    dead.clear();
    GpuReleaseQueue::Take(owner_, dead);
    for (const auto& e : dead) {
        if (e.kind == GpuReleaseQueue::Kind::Texture) {
            const GLuint t = e.handle;
            DeleteTextures(1, &t);
        } else if (e.handle - 1 < meshes_.size()) {
            GpuMesh& m = meshes_[e.handle - 1];
            DeleteVertexArrays(1, &m.vao);
            DeleteBuffers(1, &m.vbo);
            DeleteBuffers(1, &m.ibo);
            m = GpuMesh{};
            freeMeshes_.push_back(e.handle);
        }
    }
}

GlBackend::GpuMesh* GlBackend::MeshFor(const Mesh& mesh) {
    const GpuSlot& slot = mesh.gpu;
    if (slot.owner != owner_ || slot.handle == 0) {
        uint32_t handle;
        if (!freeMeshes_.empty()) {
            handle = freeMeshes_.back();
            freeMeshes_.pop_back();
        } else {
            meshes_.emplace_back();
            handle = static_cast<uint32_t>(meshes_.size());
        }
        GpuMesh& g = meshes_[handle - 1];
        GenVertexArrays(1, &g.vao);
        GenBuffers(1, &g.vbo);
        GenBuffers(1, &g.ibo);
        BindVertexArray(g.vao);
        BindBuffer(GL_ARRAY_BUFFER, g.vbo);
        BindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
        EnableVertexAttribArray(kAttrPosition);
        VertexAttribPointer(kAttrPosition, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
        EnableVertexAttribArray(kAttrNormal);
        VertexAttribPointer(kAttrNormal, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
        EnableVertexAttribArray(kAttrUv);
        VertexAttribPointer(kAttrUv, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
        EnableVertexAttribArray(kAttrVertexColor);
        VertexAttribPointer(kAttrVertexColor, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(MeshVertex, color)));
        for (unsigned i : {kAttrModel, kAttrModel + 1, kAttrModel + 2, kAttrModel + 3, kAttrColor,
                           kAttrUvRect, kAttrEdge, kAttrOutline}) {
            EnableVertexAttribArray(i);
            VertexAttribDivisor(i, 1);
        }
        slot.owner = owner_;
        slot.handle = handle;
        slot.version = 0;
    }
    GpuMesh& g = meshes_[slot.handle - 1];
    if (slot.version != mesh.version()) {
        BindVertexArray(g.vao);
        BindBuffer(GL_ARRAY_BUFFER, g.vbo);
        BufferData(GL_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                   mesh.vertices.data(), GL_STATIC_DRAW);
        BindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        BufferData(GL_ELEMENT_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint16_t)),
                   mesh.indices.data(), GL_STATIC_DRAW);
        g.indexCount = static_cast<GLsizei>(mesh.indices.size());
        slot.version = mesh.version();
    }
    return &g;
}

GLuint GlBackend::TextureFor(const Texture2D* tex) {
    if (!tex || tex->width() <= 0 || tex->height() <= 0) return whiteTexture_;
    const GpuSlot& slot = tex->gpu;
    if (slot.owner != owner_ || slot.handle == 0) {
        GLuint t = 0;
        GenTextures(1, &t);
        slot.handle = t;
        slot.owner = owner_;
        slot.version = 0;
    }
    BindTexture(GL_TEXTURE_2D, slot.handle);
    if (slot.version != tex->version()) {
        // Rows go up in the order they are stored, so texture coordinate v = 0 is row 0, the
        // top of the image, as every UV in the engine assumes.
        PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex->width(), tex->height(), 0, GL_RGBA,
                   GL_UNSIGNED_BYTE, tex->pixels().data());
        const GLint mag = tex->linearFilter ? GL_LINEAR : GL_NEAREST;
        GLint min = mag;
        if (tex->mipmaps) {
            GenerateMipmap(GL_TEXTURE_2D);
            min = tex->linearFilter ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
        }
        TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
        TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
        TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        slot.version = tex->version();
    }
    return slot.handle;
}

void GlBackend::SetBlend(BlendMode mode) {
    if (static_cast<int>(mode) == blend_) return;
    blend_ = static_cast<int>(mode);
    if (mode == BlendMode::Opaque) {
        Disable(GL_BLEND);
        return;
    }
    Enable(GL_BLEND);
    if (mode == BlendMode::Transparent) {
        BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        // Additive, and whatever else a material's record names: it adds light.
        BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    }
}

void GlBackend::SetCull(bool cull) {
    if (static_cast<int>(cull) == cull_) return;
    cull_ = cull;
    if (cull) {
        Enable(GL_CULL_FACE);
    } else {
        Disable(GL_CULL_FACE);
    }
}

void GlBackend::SetDepth(bool test, bool write) {
    if (static_cast<int>(test) != depthTest_) {
        depthTest_ = test;
        if (test) {
            Enable(GL_DEPTH_TEST);
        } else {
            Disable(GL_DEPTH_TEST);
        }
    }
    if (static_cast<int>(write) != depthWrite_) {
        depthWrite_ = write;
        DepthMask(write ? GL_TRUE : GL_FALSE);
    }
}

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

void GlBackend::DrawInstanced(const DrawBatch& b, GLuint instanceBuffer) {
    GpuMesh* g = MeshFor(*b.mesh);
    BindVertexArray(g->vao);
    BindInstances(instanceBuffer, b.firstInstance);
    DrawElementsInstanced(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_SHORT, nullptr,
                          static_cast<GLsizei>(b.count));
}

void GlBackend::BindInstances(GLuint buffer, uint32_t firstInstance) {
    BindBuffer(GL_ARRAY_BUFFER, buffer);
    const auto stride = static_cast<GLsizei>(sizeof(InstanceData));
    const size_t base = static_cast<size_t>(firstInstance) * sizeof(InstanceData);
    auto at = [base](size_t offset) { return reinterpret_cast<const void*>(base + offset); };
    for (unsigned c = 0; c < 4; ++c) {
        VertexAttribPointer(kAttrModel + c, 4, GL_FLOAT, GL_FALSE, stride,
                            at(offsetof(InstanceData, model) + c * 4 * sizeof(float)));
    }
    VertexAttribPointer(kAttrColor, 4, GL_FLOAT, GL_FALSE, stride,
                        at(offsetof(InstanceData, color)));
    VertexAttribPointer(kAttrUvRect, 4, GL_FLOAT, GL_FALSE, stride,
                        at(offsetof(InstanceData, uvRect)));
    VertexAttribPointer(kAttrEdge, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(InstanceData, edge)));
    VertexAttribPointer(kAttrOutline, 4, GL_FLOAT, GL_FALSE, stride,
                        at(offsetof(InstanceData, outline)));
}

namespace {

// Uploads one pass's instances in one go; batches point into the buffer.
void UploadInstances(GLuint buffer, size_t& capacity, const InstanceData* instances, size_t count) {
    BindBuffer(GL_ARRAY_BUFFER, buffer);
    const size_t bytes = count * sizeof(InstanceData);
    if (bytes > capacity) capacity = bytes + bytes / 2;
    // Orphan the old store so the driver need not wait for last frame's draws.
    BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances);
}

}  // namespace

int GlBackend::DrawShadowMap(const ShadowPass& pass, const DrawBatch* batches, size_t batchCount,
                             const InstanceData* instances, size_t instanceCount) {
    if (batchCount == 0 || !EnsureShadowMap(pass.resolution)) return 0;
    BindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    Viewport(0, 0, shadowSize_, shadowSize_);
    SetDepth(true, true);
    Clear(GL_DEPTH_BUFFER_BIT);
    UploadInstances(shadowInstanceBuffer_, shadowInstanceCapacity_, instances, instanceCount);
    UseProgram(shadowCaster_.id);
    UniformMatrix4fv(shadowCaster_.viewProjection, 1, GL_FALSE, pass.viewProjection.m);
    SetBlend(BlendMode::Opaque);
    // Back faces only: the depth stored is the far side of each caster, so its own lit faces
    // never shadow themselves (no acne) while the shadow still starts at its foot.
    SetCull(true);
    CullFace(GL_FRONT);
    int draws = 0;
    for (size_t i = 0; i < batchCount; ++i) {
        const DrawBatch& b = batches[i];
        if (!b.mesh || b.mesh->indices.empty()) continue;
        DrawInstanced(b, shadowInstanceBuffer_);
        ++draws;
    }
    BindVertexArray(0);
    CullFace(GL_BACK);
    BindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
    Viewport(0, 0, width_, height_);
    return draws;
}

void GlBackend::SetSkyAndFog(Program& p, const CameraFrame& camera, bool additive) {
    p.fogAdditive = additive;
    Uniform3f(p.skyTop, camera.skyTop.r, camera.skyTop.g, camera.skyTop.b);
    Uniform3f(p.skyHorizon, camera.skyHorizon.r, camera.skyHorizon.g, camera.skyHorizon.b);
    Uniform3f(p.skyBottom, camera.skyBottom.r, camera.skyBottom.g, camera.skyBottom.b);
    Uniform2f(p.sky, camera.skyHorizonHeight, static_cast<float>(height_ > 0 ? height_ : 1));
    const float range = camera.fogEnd - camera.fogStart;
    // Glows add light: fogged, they fade to nothing rather than to the sky's colour.
    Uniform4f(p.fog, camera.fogStart, range > 0 ? 1.0f / range : 0.0f, camera.fog ? 1.0f : 0.0f,
              additive ? 1.0f : 0.0f);
}

int GlBackend::DrawCamera(const CameraFrame& camera, const DrawBatch* batches, size_t batchCount,
                          const InstanceData* instances, size_t instanceCount) {
    Viewport(0, 0, width_, height_);
    GLbitfield clear = 0;
    if (camera.clearColor) {
        ClearColor(camera.background.r, camera.background.g, camera.background.b, 1.0f);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    if (camera.clearDepth) {
        SetDepth(true, true);
        clear |= GL_DEPTH_BUFFER_BIT;
    }
    if (clear) Clear(clear);
    int draws = 0;
    if (camera.sky) {
        SetDepth(false, false);
        SetBlend(BlendMode::Opaque);
        SetCull(false);
        UseProgram(sky_.id);
        SetSkyAndFog(sky_, camera, false);
        BindVertexArray(skyVao_);
        DrawArrays(GL_TRIANGLES, 0, 3);
        BindVertexArray(0);
        ++draws;
    }
    if (batchCount == 0) return draws;

    UploadInstances(instanceBuffer_, instanceCapacity_, instances, instanceCount);

    for (Program* p : {&lit_, &unlit_}) {
        UseProgram(p->id);
        UniformMatrix4fv(p->viewProjection, 1, GL_FALSE, camera.viewProjection.m);
        Uniform3f(p->cameraPosition, camera.position.x, camera.position.y, camera.position.z);
        SetSkyAndFog(*p, camera, false);
    }
    UseProgram(lit_.id);
    const Vector3 d = camera.lightDirection.normalized();
    Uniform3f(lit_.lightDirection, d.x, d.y, d.z);
    Uniform3f(lit_.lightColor, camera.lightColor.r, camera.lightColor.g, camera.lightColor.b);
    Uniform3f(lit_.ambient, camera.ambient.r, camera.ambient.g, camera.ambient.b);
    const bool shadows = camera.shadows && !shadowBroken_;
    UniformMatrix4fv(lit_.shadowMatrix, 1, GL_FALSE, camera.shadowViewProjection.m);
    Uniform3f(lit_.shadow, shadows ? 1.0f : 0.0f, camera.shadowTexel,
              static_cast<float>(shadowSize_ > 0 ? shadowSize_ : 1));
    ActiveTexture(GL_TEXTURE1);
    BindTexture(GL_TEXTURE_2D, shadowTexture_);
    ActiveTexture(GL_TEXTURE0);

    Program* current = &lit_;
    for (size_t i = 0; i < batchCount; ++i) {
        const DrawBatch& b = batches[i];
        if (!b.mesh || b.mesh->indices.empty()) continue;
        const Material& m = *b.material;
        Program* want = m.shader == ShaderKind::Lit ? &lit_ : &unlit_;
        if (want != current) {
            UseProgram(want->id);
            current = want;
        }
        const bool additive = m.renderMode == BlendMode::Additive;
        if (want->fogAdditive != static_cast<int>(additive)) SetSkyAndFog(*want, camera, additive);
        SetBlend(m.renderMode);
        SetDepth(true, m.renderMode == BlendMode::Opaque);
        SetCull(!m.doubleSided);
        // Bound every time: an untextured batch samples the white texture, not whatever the
        // interface drew with last (a shop icon would tint the whole track).
        BindTexture(GL_TEXTURE_2D, TextureFor(b.texture));
        DrawInstanced(b, instanceBuffer_);
        ++draws;
    }
    BindVertexArray(0);
    return draws;
}

int GlBackend::DrawUi(const UiDrawList& list, int width, int height) {
    if (list.commands.empty()) return 0;
    // The interface at the window's full size, over the world.
    ResolveScene();
    Viewport(0, 0, width, height);
    SetBlend(BlendMode::Transparent);
    SetDepth(false, false);
    SetCull(false);
    UseProgram(ui_.id);
    Uniform2f(ui_.screen, static_cast<float>(width), static_cast<float>(height));
    ActiveTexture(GL_TEXTURE0);

    BindVertexArray(uiVao_);
    BindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    const size_t vbytes = list.vertices.size() * sizeof(UiVertex);
    if (vbytes > uiVboCapacity_) uiVboCapacity_ = vbytes + vbytes / 2;
    BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiVboCapacity_), nullptr, GL_STREAM_DRAW);
    BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), list.vertices.data());
    BindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo_);
    const size_t ibytes = list.indices.size() * sizeof(uint32_t);
    if (ibytes > uiIboCapacity_) uiIboCapacity_ = ibytes + ibytes / 2;
    BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiIboCapacity_), nullptr,
               GL_STREAM_DRAW);
    BufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), list.indices.data());

    int draws = 0;
    bool scissor = false;
    for (const UiDrawCommand& c : list.commands) {
        if (c.indexCount == 0) continue;
        const bool clip = c.clipW >= 0;
        if (clip != scissor) {
            scissor = clip;
            if (clip) {
                Enable(GL_SCISSOR_TEST);
            } else {
                Disable(GL_SCISSOR_TEST);
            }
        }
        if (clip) Scissor(c.clipX, c.clipY, c.clipW, c.clipH);
        const GLuint tex = TextureFor(c.texture);
        BindTexture(GL_TEXTURE_2D, tex);
        DrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<size_t>(c.firstIndex) * sizeof(uint32_t)));
        ++draws;
    }
    if (scissor) Disable(GL_SCISSOR_TEST);
    BindVertexArray(0);
    return draws;
}

bool GlBackend::ReadPixels(int width, int height, std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0) return false;
    rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    if (GetError() != GL_NO_ERROR) return false;
    // GL hands rows bottom first; images are stored top first.
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> line(row);
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = rgba.data() + row * static_cast<size_t>(y);
        uint8_t* b = rgba.data() + row * static_cast<size_t>(height - 1 - y);
        std::memcpy(line.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, line.data(), row);
    }
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
}

}  // namespace bh
