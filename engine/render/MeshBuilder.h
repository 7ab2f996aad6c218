#pragma once
// Helpers for the meshes made in code. Triangles are turned to face their outward direction,
// so the shapes below only have to get their corners in cyclic order.
#include "engine/render/Mesh.h"

namespace bh {

class MeshBuilder {
public:
    explicit MeshBuilder(Mesh& mesh) : mesh_(mesh) {}

    uint16_t AddVertex(const Vector3& p, const Vector3& n, const Vector2& uv);
    // A flat triangle facing `outward` (its own normal when outward is zero).
    void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c,
                     const Vector3& outward = {});
    // A flat quad a-b-c-d in cyclic order, facing `outward` (or its own normal).
    void AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                 const Vector3& outward = {});
    // Indexed triangle, turned to face the average of its vertex normals.
    void AddIndexed(uint16_t i0, uint16_t i1, uint16_t i2);
    // An axis-aligned box with flat faces.
    void AddBox(const Vector3& center, const Vector3& size);
    // A smooth UV sphere.
    void AddSphere(const Vector3& center, float radius, int segments, int rings);
    // A cylinder along Y with flat caps; sides smooth.
    void AddCylinder(const Vector3& center, float radius, float height, int segments);

    // Counter-clockwise as seen from the side `outward` points to, in our left-handed frame.
    static bool FacesOutward(const Vector3& a, const Vector3& b, const Vector3& c,
                             const Vector3& outward);
    static Vector3 FaceNormal(const Vector3& a, const Vector3& b, const Vector3& c);

private:
    Mesh& mesh_;
};

}  // namespace bh
