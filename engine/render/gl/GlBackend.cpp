#include "engine/render/gl/GlBackend.h"

#include <cstring>

#include "engine/platform/Log.h"
#include "engine/render/GpuReleaseQueue.h"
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
