#pragma once
// Draws a mesh with the object's transform. The mesh is named in content by a built-in
// shape ("Cube", "Sphere", "Cylinder", "Plane", "Quad", "Gem", "Bomb", "Gate", "Flag"); code
// may hand it any mesh instead (a mesh set from code is not carried into clones).
#include <string>

#include "engine/render/Renderer.h"

namespace bh {

class Mesh;

class MeshRenderer : public Renderer {
    BH_TYPE(MeshRenderer, Renderer)
public:
    std::string mesh;

    // The mesh drawn: the one set from code, else the built-in named by `mesh`.
    Mesh* sharedMesh() const;
    void SetMesh(Mesh* m);

    Bounds bounds() const override;
    void Collect(const CameraView& view, const Bounds& worldBounds, DrawList& out) override;

private:
    Mesh* codeMesh_ = nullptr;
    mutable Mesh* resolved_ = nullptr;
    mutable std::string resolvedName_;
    mutable bool warned_ = false;
};

}  // namespace bh
