/*
 * Keeps GPU copies of meshes and textures in step with the engine's objects. Each object carries a
 * slot with the owner of its copy, a handle and the version last uploaded. A different owner or a
 * zero handle creates new GL objects; a different version sends the data again. Both functions run
 * on every draw, so the usual path is two cheap comparisons, and both can change GL bindings as a
 * side effect.
 */
#include "engine/render/gl/GlBackend.h"

#include "engine/render/GpuReleaseQueue.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"

namespace bh {

using namespace bh::gl;

// Meshes and textures reach the GPU the first time they are drawn, and again when they change.

GlBackend::GpuMesh* GlBackend::MeshFor(const Mesh& mesh) {
    // The slot is written through a const reference: it is bookkeeping, and a const mesh can still
    // be uploaded.
    const GpuSlot& slot = mesh.gpu;
    if (slot.owner != owner_ || slot.handle == 0) {
        uint32_t handle;
        // Handles are the index plus one, which leaves 0 to mean none. Freed entries are reused
        // first; with two entries in use and none free, the next mesh gets handle 3 and lives at
        // meshes_[2].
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
        // Divisor 1 advances these once per instance instead of per vertex. Their pointers are not
        // set here, since BindInstances sets them for each batch.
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
        // Without this bind, the index buffer below would be attached to whichever vertex array
        // was bound last.
        BindVertexArray(g.vao);
        BindBuffer(GL_ARRAY_BUFFER, g.vbo);
        BufferData(GL_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                   mesh.vertices.data(), GL_STATIC_DRAW);
        BindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        BufferData(GL_ELEMENT_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint16_t)),
                   mesh.indices.data(), GL_STATIC_DRAW);
        // DrawInstanced reads this stored count, so it matches the indices uploaded rather than
        // later edits to the mesh.
        g.indexCount = static_cast<GLsizei>(mesh.indices.size());
        slot.version = mesh.version();
    }
    return &g;
}

// Returns the GL texture to sample. The white texture stands in for a missing or empty one, and
// multiplying by it leaves colours unchanged. That path binds nothing, so callers bind the result
// themselves.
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
        // A mipmap filter on a texture without its mip chain makes it incomplete, so one is chosen
        // only after the chain has been generated.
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

}  // namespace bh
