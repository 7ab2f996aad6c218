/*
 * Issues the GL draws of a frame's three kinds of pass, each reporting how many draw calls it
 * made. The shadow and camera passes upload their whole instance array once, then every batch
 * points its mesh's vertex array at its own slice of that buffer. The camera pass samples the
 * depth texture that the shadow pass fills, so the shadow pass has to run before a camera that
 * uses it. The interface pass first resolves the scene target into the window, so it belongs after
 * the cameras.
 */
#include "engine/render/gl/GlBackend.h"

#include <cstddef>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"
#include "engine/render/UiDrawList.h"

namespace bh {

using namespace bh::gl;

// The passes: shadow map, cameras, interface.

void GlBackend::DrawInstanced(const DrawBatch& b, GLuint instanceBuffer) {
    // MeshFor binds the vertex array only when it has something to create or upload, so it is
    // bound here in either case.
    GpuMesh* g = MeshFor(*b.mesh);
    BindVertexArray(g->vao);
    BindInstances(instanceBuffer, b.firstInstance);
    // Indices are 16-bit, so one mesh can address at most 65536 vertices. The null pointer is
    // offset 0 in the index buffer held by the vertex array.
    DrawElementsInstanced(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_SHORT, nullptr,
                          static_cast<GLsizei>(b.count));
}

// Starts the per-instance attributes at firstInstance by moving their pointers, since the draw
// call used here takes no base instance. The pointers are stored in the bound vertex array, so the
// mesh's own must be bound first. With firstInstance 10, each attribute begins 10 *
// sizeof(InstanceData) bytes further on.
void GlBackend::BindInstances(GLuint buffer, uint32_t firstInstance) {
    BindBuffer(GL_ARRAY_BUFFER, buffer);
    const auto stride = static_cast<GLsizei>(sizeof(InstanceData));
    const size_t base = static_cast<size_t>(firstInstance) * sizeof(InstanceData);
    auto at = [base](size_t offset) { return reinterpret_cast<const void*>(base + offset); };
    // A mat4 attribute fills four consecutive locations, one per column; column 2 starts 2 * 4 * 4
    // = 32 bytes into the matrix.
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
    // Half as much again is reserved, so a slowly rising count does not change the size every
    // frame: 1000 bytes against a capacity of 800 reserves 1500.
    if (bytes > capacity) capacity = bytes + bytes / 2;
    // Orphan the old store so the driver need not wait for last frame's draws.
    BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances);
}

}  // namespace

// Renders the casters' depth as the light sees it, then puts back the frame's target, viewport and
// culled face so that a camera pass can follow directly.
int GlBackend::DrawShadowMap(const ShadowPass& pass, const DrawBatch* batches, size_t batchCount,
                             const InstanceData* instances, size_t instanceCount) {
    if (batchCount == 0 || !EnsureShadowMap(pass.resolution)) return 0;
    BindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    Viewport(0, 0, shadowSize_, shadowSize_);
    // Depth writes go on before the clear, because glClear obeys the depth mask.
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
    // The camera pass never calls CullFace itself, so the usual face is restored here.
    CullFace(GL_BACK);
    BindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
    Viewport(0, 0, width_, height_);
    return draws;
}

// Uniforms go to the program in use, so p must be current. The additive flag is remembered in p,
// which lets DrawCamera send these again only when it changes.
void GlBackend::SetSkyAndFog(Program& p, const CameraFrame& camera, bool additive) {
    p.fogAdditive = additive;
    Uniform3f(p.skyTop, camera.skyTop.r, camera.skyTop.g, camera.skyTop.b);
    Uniform3f(p.skyHorizon, camera.skyHorizon.r, camera.skyHorizon.g, camera.skyHorizon.b);
    Uniform3f(p.skyBottom, camera.skyBottom.r, camera.skyBottom.g, camera.skyBottom.b);
    Uniform2f(p.sky, camera.skyHorizonHeight, static_cast<float>(height_ > 0 ? height_ : 1));
    // Sending the inverse spares the shader a division: fog from 20 to 60 gives 0.025, so a point
    // 40 away gets (40 - 20) * 0.025 = 0.5. An empty or reversed range sends 0, which means no fog
    // at any distance.
    const float range = camera.fogEnd - camera.fogStart;
    // Glows add light: fogged, they fade to nothing rather than to the sky's colour.
    Uniform4f(p.fog, camera.fogStart, range > 0 ? 1.0f / range : 0.0f, camera.fog ? 1.0f : 0.0f,
              additive ? 1.0f : 0.0f);
}

// Clears what the camera asks for, paints the sky, then draws the batches in the order given.
// Nothing is sorted here, so blended batches must already come after whatever lies behind them.
int GlBackend::DrawCamera(const CameraFrame& camera, const DrawBatch* batches, size_t batchCount,
                          const InstanceData* instances, size_t instanceCount) {
    Viewport(0, 0, width_, height_);
    GLbitfield clear = 0;
    if (camera.clearColor) {
        ClearColor(camera.background.r, camera.background.g, camera.background.b, 1.0f);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    if (camera.clearDepth) {
        // The sky, blended batches and the interface all switch depth writes off, and the clear
        // would then leave old depth in place.
        SetDepth(true, true);
        clear |= GL_DEPTH_BUFFER_BIT;
    }
    if (clear) Clear(clear);
    int draws = 0;
    if (camera.sky) {
        // The sky neither tests nor writes depth, so all geometry drawn later covers it, however
        // far away.
        SetDepth(false, false);
        SetBlend(BlendMode::Opaque);
        SetCull(false);
        UseProgram(sky_.id);
        SetSkyAndFog(sky_, camera, false);
        // The sky's vertices are computed in the shader, but a core profile still refuses to draw
        // without a vertex array bound.
        BindVertexArray(skyVao_);
        DrawArrays(GL_TRIANGLES, 0, 3);
        BindVertexArray(0);
        ++draws;
    }
    if (batchCount == 0) return draws;

    UploadInstances(instanceBuffer_, instanceCapacity_, instances, instanceCount);

    // Both programs are filled before the loop, so switching between them costs only UseProgram.
    // This also resets the fog flag a previous camera may have left as additive.
    for (Program* p : {&lit_, &unlit_}) {
        UseProgram(p->id);
        UniformMatrix4fv(p->viewProjection, 1, GL_FALSE, camera.viewProjection.m);
        Uniform3f(p->cameraPosition, camera.position.x, camera.position.y, camera.position.z);
        SetSkyAndFog(*p, camera, false);
    }
    UseProgram(lit_.id);
    // The shader uses this in a dot product as a cosine, so it must have unit length.
    const Vector3 d = camera.lightDirection.normalized();
    Uniform3f(lit_.lightDirection, d.x, d.y, d.z);
    Uniform3f(lit_.lightColor, camera.lightColor.r, camera.lightColor.g, camera.lightColor.b);
    Uniform3f(lit_.ambient, camera.ambient.r, camera.ambient.g, camera.ambient.b);
    const bool shadows = camera.shadows && !shadowBroken_;
    UniformMatrix4fv(lit_.shadowMatrix, 1, GL_FALSE, camera.shadowViewProjection.m);
    Uniform3f(lit_.shadow, shadows ? 1.0f : 0.0f, camera.shadowTexel,
              static_cast<float>(shadowSize_ > 0 ? shadowSize_ : 1));
    // The shadow map sits on unit 1. Unit 0 must be active again afterwards, because TextureFor
    // binds to whichever unit is active.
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
        // Blended batches are tested against depth but do not write it, so they never hide what is
        // drawn after them.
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
    // Leaving early also skips the resolve; EndFrame does it in that case.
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

    // The index buffer binding belongs to the vertex array, so the array is bound before uiIbo_.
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
        // A negative width means no clipping, while a width of 0 clips everything away.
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
        // The first index becomes a byte offset: index 6 starts at byte 24.
        DrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<size_t>(c.firstIndex) * sizeof(uint32_t)));
        ++draws;
    }
    // A scissor test left on would also cut later clears and blits.
    if (scissor) Disable(GL_SCISSOR_TEST);
    BindVertexArray(0);
    return draws;
}

}  // namespace bh
