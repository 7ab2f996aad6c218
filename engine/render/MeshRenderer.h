#pragma once
// Draws a mesh with the object's transform. The mesh is named in content by a built-in
// shape ("Cube", "Sphere", "Cylinder", "Plane", "Quad", "Gem", "Bomb", "Gate", "Flag") or by
// the content path of a mesh file ("Meshes/Skins/Ball_3" for assets/Meshes/Skins/Ball_3.gltf);
// code may hand it any mesh instead (a mesh set from code is not carried into clones).
#include <cstdint>
#include <string>

#include "engine/render/Renderer.h"

namespace bh {

class Mesh;

class MeshRenderer : public Renderer {
    BH_TYPE(MeshRenderer, Renderer)
public:
    std::string mesh;
    // Casts into the directional light's shadow map (opaque lit materials only; glass,
    // glows and flat unlit markers never do).
    bool castShadows = true;

    // The mesh drawn: the one set from code, else the built-in or mesh file named by `mesh`
    // (nullptr, reported once as a content error, when `mesh` names neither).
    Mesh* sharedMesh() const;
    void SetMesh(Mesh* m);

    Bounds bounds() const override;
    void Collect(const CameraView& view, const Bounds& worldBounds, DrawList& out) override;
    void CollectShadow(DrawList& out) override;
    bool castsShadows() const override;

private:
    friend struct MeshRendererFields;
    // Finds the mesh `mesh` names; `where` starts the report when there is none.
    void Resolve(const std::string& where) const;

    Mesh* codeMesh_ = nullptr;
    mutable Mesh* resolved_ = nullptr;
    mutable std::string resolvedName_;
    // bounds() as last worked out, with what it was worked out from: asked by every camera
    // and by the game every frame, it changes only when the object moves or the mesh does,
    // and its extents only when the object turns or scales.
    struct KeptBounds {
        uint32_t worldVersion = 0;  // transforms count from 1
        uint32_t frameVersion = 0;
        const Mesh* mesh = nullptr;
        uint32_t meshVersion = 0;
        Bounds bounds;
    };
    mutable KeptBounds kept_;
};

}  // namespace bh
