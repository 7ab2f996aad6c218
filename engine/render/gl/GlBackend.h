#pragma once
// Draws batches with OpenGL 3.3 core or OpenGL ES 3.0: one instanced draw per batch, the
// interface list on top. Needs a current context; the window driver makes one and hands over
// its loader.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlShaders.h"

namespace bh {

class Mesh;
class Texture2D;

class GlBackend final : public RenderBackend {
public:
    // nullptr with `error` set when an entry point is missing or a shader does not build.
    static std::unique_ptr<GlBackend> Create(gl::ProcLoader loader, gl::ShaderDialect dialect,
                                             std::string& error);
    ~GlBackend() override;

    const char* name() const override { return "gl"; }
    void BeginFrame(int width, int height) override;
    int DrawShadowMap(const ShadowPass& pass, const DrawBatch* batches, size_t batchCount,
                      const InstanceData* instances, size_t instanceCount) override;
    int DrawCamera(const CameraFrame& camera, const DrawBatch* batches, size_t batchCount,
                   const InstanceData* instances, size_t instanceCount) override;
    int DrawUi(const UiDrawList& list, int width, int height) override;
    void EndFrame() override;

    // Draws each frame into a multisampled target of our own and resolves it into the window
    // at the end of the frame; 0 or 1: straight into the window. Answers the samples a pixel
    // actually used (1 when the driver cannot, said once in the log).
    int SetMultisampling(int samples);
    int multisampling() const { return msaaSamples_ > 1 ? msaaSamples_ : 1; }
    // Draws the world (the cameras) at this share of the frame's width and height (0.25 to 1)
    // and scales it up under the interface, which is drawn at full size: fewer pixels to
    // fill, text as sharp as ever. Below 1 the world is drawn without multisampling. Answers
    // the scale in effect (1 where the driver cannot, said once in the log).
    float SetSceneScale(float scale);
    float sceneScale() const { return sceneScale_; }

    // The frame drawn so far as RGBA rows, top row first, alpha forced opaque.
    bool ReadPixels(int width, int height, std::vector<uint8_t>& rgba);
    gl::ShaderDialect dialect() const { return dialect_; }

private:
    GlBackend() = default;
    struct Program {
        GLuint id = 0;
        GLint viewProjection = -1, texture = -1, lightDirection = -1, lightColor = -1, ambient = -1,
              screen = -1, cameraPosition = -1, skyTop = -1, skyHorizon = -1, skyBottom = -1,
              sky = -1, fog = -1, shadowMatrix = -1, shadowMap = -1, shadow = -1;
        int fogAdditive = -1;  // fog last set for glows (1) or for everything else (0)
    };
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
    };
    bool Build(std::string& error);
    // `prelude` goes before the fragment stage's body only (uniforms the vertex stage lacks).
    bool BuildProgram(Program& p, const char* vs, const char* fs, const std::string& defines,
                      std::string& error, const char* prelude = "");
    // The depth texture and its framebuffer, `size` texels a side; false when the driver
    // cannot draw into one (then nothing is shadowed, said once in the log).
    bool EnsureShadowMap(int size);
    // The world's own target at this size with this many samples (0: single-sampled); false
    // (and multisampling, or the smaller world, off) when the driver refuses it.
    bool EnsureSceneTarget(int width, int height, int samples);
    bool TriedTarget(int samples) const;
    // The world's target into the window (resolved, or scaled up); then the window is drawn
    // into at full size.
    void ResolveScene();
    void BindInstances(GLuint buffer, uint32_t firstInstance);
    // One batch: its mesh, its instances from `instanceBuffer`, one instanced draw.
    void DrawInstanced(const DrawBatch& b, GLuint instanceBuffer);
    void SetSkyAndFog(Program& p, const CameraFrame& camera, bool additive);
    GpuMesh* MeshFor(const Mesh& mesh);
    GLuint TextureFor(const Texture2D* texture);
    void ReleaseDead();
    void SetBlend(BlendMode mode);
    void SetCull(bool cull);
    void SetDepth(bool test, bool write);

    gl::ShaderDialect dialect_ = gl::ShaderDialect::Glsl330;
    uint32_t owner_ = 0;
    Program lit_, unlit_, ui_, sky_, shadowCaster_;
    std::vector<GpuMesh> meshes_;  // handle - 1
    std::vector<uint32_t> freeMeshes_;
    GLuint whiteTexture_ = 0;
    GLuint instanceBuffer_ = 0;
    size_t instanceCapacity_ = 0;
    GLuint shadowInstanceBuffer_ = 0;
    size_t shadowInstanceCapacity_ = 0;
    GLuint shadowTexture_ = 0, shadowFbo_ = 0;
    int shadowSize_ = 0;
    bool shadowBroken_ = false;
    GLuint defaultFbo_ = 0;  // the window's framebuffer (not always 0)
    GLuint drawFbo_ = 0;     // where this frame draws: the window's, or the world's target
    // The world's target (multisampled, or smaller than the window), its size and samples.
    GLuint msaaFbo_ = 0, msaaColor_ = 0, msaaDepth_ = 0;
    int msaaSamples_ = 0, msaaWidth_ = 0, msaaHeight_ = 0, targetSamples_ = 0;
    GLenum targetFormat_ = 0;
    int maxSamples_ = -1;
    int triedSamples_ = 0;  // the sample count the driver was asked about
    bool triedSingle_ = false, scaledBroken_ = false;
    float sceneScale_ = 1.0f;
    int frameWidth_ = 0, frameHeight_ = 0;  // the window's pixels this frame
    GLuint skyVao_ = 0;  // the sky's triangle has no vertex data; core GL still wants a VAO
    GLuint uiVao_ = 0, uiVbo_ = 0, uiIbo_ = 0;
    size_t uiVboCapacity_ = 0, uiIboCapacity_ = 0;
    int width_ = 0, height_ = 0;  // what the cameras draw into: the target's size, or the window's
    // Cached state, -1: unknown.
    int blend_ = -1, cull_ = -1, depthTest_ = -1, depthWrite_ = -1;  // blend_: a BlendMode
};

}  // namespace bh
