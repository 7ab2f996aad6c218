#include "engine/render/MeshBuilder.h"

#include <cmath>

#include "engine/scene/Mathf.h"

namespace bh {

Vector3 MeshBuilder::FaceNormal(const Vector3& a, const Vector3& b, const Vector3& c) {
    // Left-handed: a triangle that reads counter-clockwise from the front has its front on the
    // side of (c - a) x (b - a).
    return Vector3::Cross(c - a, b - a).normalized();
}

bool MeshBuilder::FacesOutward(const Vector3& a, const Vector3& b, const Vector3& c,
                               const Vector3& outward) {
    return Vector3::Dot(Vector3::Cross(c - a, b - a), outward) > 0.0f;
}

uint16_t MeshBuilder::AddVertex(const Vector3& p, const Vector3& n, const Vector2& uv) {
    mesh_.vertices.push_back({p, n, uv});
    return static_cast<uint16_t>(mesh_.vertices.size() - 1);
}

void MeshBuilder::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c,
                              const Vector3& outward) {
    const bool flip = outward.sqrMagnitude() > 0 && !FacesOutward(a, b, c, outward);
    const Vector3& p1 = flip ? c : b;
    const Vector3& p2 = flip ? b : c;
    const Vector3 n = FaceNormal(a, p1, p2);
    const uint16_t i0 = AddVertex(a, n, {0.0f, 1.0f});
    const uint16_t i1 = AddVertex(p1, n, {1.0f, 1.0f});
    const uint16_t i2 = AddVertex(p2, n, {0.5f, 0.0f});
    mesh_.indices.insert(mesh_.indices.end(), {i0, i1, i2});
}

void MeshBuilder::AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                          const Vector3& outward) {
    const bool flip = outward.sqrMagnitude() > 0 && !FacesOutward(a, b, c, outward);
    // Reversing the cycle turns the quad around; the texture keeps its upright orientation
    // relative to the first corner.
    const Vector3 q[4] = {a, flip ? d : b, c, flip ? b : d};
    const Vector3 n = FaceNormal(q[0], q[1], q[2]);
    const Vector2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    uint16_t idx[4];
    for (int i = 0; i < 4; ++i) idx[i] = AddVertex(q[i], n, uv[i]);
    mesh_.indices.insert(mesh_.indices.end(), {idx[0], idx[1], idx[2], idx[0], idx[2], idx[3]});
}

void MeshBuilder::AddIndexed(uint16_t i0, uint16_t i1, uint16_t i2) {
    const auto& v = mesh_.vertices;
    const Vector3 outward = v[i0].normal + v[i1].normal + v[i2].normal;
    if (FacesOutward(v[i0].position, v[i1].position, v[i2].position, outward)) {
        mesh_.indices.insert(mesh_.indices.end(), {i0, i1, i2});
    } else {
        mesh_.indices.insert(mesh_.indices.end(), {i0, i2, i1});
    }
}

void MeshBuilder::AddBox(const Vector3& c, const Vector3& size) {
    const Vector3 h = size * 0.5f;
    auto P = [&](float x, float y, float z) { return c + Vector3{x * h.x, y * h.y, z * h.z}; };
    // Each face: bottom-left, bottom-right, top-right, top-left as seen from outside.
    AddQuad(P(-1, -1, -1), P(1, -1, -1), P(1, 1, -1), P(-1, 1, -1), {0, 0, -1});  // front (-Z)
    AddQuad(P(1, -1, 1), P(-1, -1, 1), P(-1, 1, 1), P(1, 1, 1), {0, 0, 1});       // back (+Z)
    AddQuad(P(-1, -1, 1), P(-1, -1, -1), P(-1, 1, -1), P(-1, 1, 1), {-1, 0, 0});  // left
    AddQuad(P(1, -1, -1), P(1, -1, 1), P(1, 1, 1), P(1, 1, -1), {1, 0, 0});       // right
    AddQuad(P(-1, 1, -1), P(1, 1, -1), P(1, 1, 1), P(-1, 1, 1), {0, 1, 0});       // top
    AddQuad(P(-1, -1, 1), P(1, -1, 1), P(1, -1, -1), P(-1, -1, -1), {0, -1, 0});  // bottom
}

void MeshBuilder::AddSphere(const Vector3& c, float radius, int segments, int rings) {
    const auto base = static_cast<uint16_t>(mesh_.vertices.size());
    for (int r = 0; r <= rings; ++r) {
        const float v = static_cast<float>(r) / static_cast<float>(rings);
        const float phi = v * Mathf::PI;  // 0 at the top
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            const float theta = u * 2.0f * Mathf::PI;
            const Vector3 n{std::sin(phi) * std::cos(theta), std::cos(phi),
                            std::sin(phi) * std::sin(theta)};
            AddVertex(c + n * radius, n, {u, v});
        }
    }
    const int row = segments + 1;
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const auto a = static_cast<uint16_t>(base + r * row + s);
            const auto b = static_cast<uint16_t>(a + 1);
            const auto d = static_cast<uint16_t>(a + row);
            const auto e = static_cast<uint16_t>(d + 1);
            if (r != 0) AddIndexed(a, b, e);
            if (r != rings - 1) AddIndexed(a, e, d);
        }
    }
}

void MeshBuilder::AddCylinder(const Vector3& c, float radius, float height, int segments) {
    const float h = height * 0.5f;
    const auto base = static_cast<uint16_t>(mesh_.vertices.size());
    for (int s = 0; s <= segments; ++s) {
        const float u = static_cast<float>(s) / static_cast<float>(segments);
        const float theta = u * 2.0f * Mathf::PI;
        const Vector3 n{std::cos(theta), 0, std::sin(theta)};
        AddVertex(c + n * radius + Vector3{0, h, 0}, n, {u, 0});
        AddVertex(c + n * radius - Vector3{0, h, 0}, n, {u, 1});
    }
    for (int s = 0; s < segments; ++s) {
        const auto top = static_cast<uint16_t>(base + s * 2);
        AddIndexed(top, static_cast<uint16_t>(top + 2), static_cast<uint16_t>(top + 1));
        AddIndexed(static_cast<uint16_t>(top + 1), static_cast<uint16_t>(top + 2),
                   static_cast<uint16_t>(top + 3));
    }
    for (int cap = 0; cap < 2; ++cap) {
        const float y = cap == 0 ? h : -h;
        const Vector3 n{0, cap == 0 ? 1.0f : -1.0f, 0};
        const uint16_t centre = AddVertex(c + Vector3{0, y, 0}, n, {0.5f, 0.5f});
        const auto ring = static_cast<uint16_t>(mesh_.vertices.size());
        for (int s = 0; s <= segments; ++s) {
            const float theta =
                static_cast<float>(s) / static_cast<float>(segments) * 2.0f * Mathf::PI;
            const float x = std::cos(theta), z = std::sin(theta);
            AddVertex(c + Vector3{x * radius, y, z * radius}, n,
                      {0.5f + 0.5f * x, 0.5f - 0.5f * z});
        }
        for (int s = 0; s < segments; ++s) {
            AddIndexed(centre, static_cast<uint16_t>(ring + s),
                       static_cast<uint16_t>(ring + s + 1));
        }
    }
}

}  // namespace bh
