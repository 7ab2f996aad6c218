#include "engine/render/detail/GltfScene.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/detail/GltfAccessor.h"

namespace bh::gltf {
namespace {

// 16-bit indices reach this many vertices.
constexpr size_t kMaxVertices = 65535;
// Deeper than any model we make; a guard for the stack, not a limit anyone should meet.
constexpr int kMaxNodeDepth = 64;
// glTF asks for unit normals and colours from 0 to 1. A file beyond them is a broken export
// (a NaN normal lights a face black, a colour of 1e30 burns it white), not a look; float
// normals from any exporter are within a hundredth of unit length.
constexpr double kUnitLengthTolerance = 0.01;

// Column-major, as glTF stores it: m[column * 4 + row].
struct Mat4 {
    double m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    Mat4 operator*(const Mat4& o) const {
        Mat4 r;
        for (int c = 0; c < 4; ++c) {
            for (int row = 0; row < 4; ++row) {
                double s = 0;
                for (int k = 0; k < 4; ++k) s += m[k * 4 + row] * o.m[c * 4 + k];
                r.m[c * 4 + row] = s;
            }
        }
        return r;
    }
    double At(int row, int column) const { return m[column * 4 + row]; }
    double Determinant3() const {
        return At(0, 0) * (At(1, 1) * At(2, 2) - At(1, 2) * At(2, 1)) -
               At(0, 1) * (At(1, 0) * At(2, 2) - At(1, 2) * At(2, 0)) +
               At(0, 2) * (At(1, 0) * At(2, 1) - At(1, 1) * At(2, 0));
    }
};

bool InUnitRange(double x) {
    return x >= 0 && x <= 1;  // false for NaN
}

// "(0.5, nan, 1)"
std::string Triple(const double* v, int n) {
    std::string out = "(";
    for (int i = 0; i < n; ++i) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%s%g", i ? ", " : "", v[i]);
        out += buf;
    }
    return out + ")";
}

bool AllFinite(const std::vector<double>& v) {
    for (double x : v) {
        if (!std::isfinite(x)) return false;
    }
    return true;
}

bool LocalMatrix(const tinygltf::Node& node, Mat4& out, std::string& why) {
    if (!node.matrix.empty()) {
        if (node.matrix.size() != 16 || !AllFinite(node.matrix)) {
            why = "matrix must hold 16 finite numbers";
            return false;
        }
        for (int i = 0; i < 16; ++i) out.m[i] = node.matrix[static_cast<size_t>(i)];
        return true;
    }
    const bool sizesOk = (node.translation.empty() || node.translation.size() == 3) &&
                         (node.rotation.empty() || node.rotation.size() == 4) &&
                         (node.scale.empty() || node.scale.size() == 3);
    if (!sizesOk || !AllFinite(node.translation) || !AllFinite(node.rotation) ||
        !AllFinite(node.scale)) {
        why = "translation, rotation and scale must hold 3, 4 and 3 finite numbers";
        return false;
    }
    Mat4 t, r, s;
    if (!node.translation.empty()) {
        for (int i = 0; i < 3; ++i) t.m[12 + i] = node.translation[static_cast<size_t>(i)];
    }
    if (!node.rotation.empty()) {
        double x = node.rotation[0], y = node.rotation[1], z = node.rotation[2],
               w = node.rotation[3];
        const double len = std::sqrt(x * x + y * y + z * z + w * w);
        if (len > 0) {
            x /= len, y /= len, z /= len, w /= len;
        } else {
            w = 1;
        }
        const double rm[9] = {
            1 - 2 * (y * y + z * z), 2 * (x * y + z * w),     2 * (x * z - y * w),
            2 * (x * y - z * w),     1 - 2 * (x * x + z * z), 2 * (y * z + x * w),
            2 * (x * z + y * w),     2 * (y * z - x * w),     1 - 2 * (x * x + y * y)};
        for (int c = 0; c < 3; ++c) {
            for (int row = 0; row < 3; ++row) r.m[c * 4 + row] = rm[c * 3 + row];
        }
    }
    if (!node.scale.empty()) {
        for (int i = 0; i < 3; ++i) s.m[i * 5] = node.scale[static_cast<size_t>(i)];
    }
    out = t * r * s;
    return true;
}

struct Merger {
    const tinygltf::Model& model;
    Mesh& out;
    std::string& why;
    std::vector<bool> visited;

    // glTF is right-handed with -X to the right of an asset that faces +Z; we are left-handed
    // with +X to the right: mirroring X keeps the asset's front towards +Z and its right side
    // on our right.
    static Vector3 ToEngine(double x, double y, double z) {
        return {static_cast<float>(-x), static_cast<float>(y), static_cast<float>(z)};
    }

    bool Node(int index, const Mat4& parent, int depth) {
        if (index < 0 || static_cast<size_t>(index) >= model.nodes.size()) {
            why = "node " + std::to_string(index) + " does not exist";
            return false;
        }
        if (visited[static_cast<size_t>(index)]) {
            why = "node " + std::to_string(index) + " is reached twice (nodes must form trees)";
            return false;
        }
        if (depth > kMaxNodeDepth) {
            why = "nodes nest more than " + std::to_string(kMaxNodeDepth) + " deep";
            return false;
        }
        visited[static_cast<size_t>(index)] = true;
        const tinygltf::Node& node = model.nodes[static_cast<size_t>(index)];
        Mat4 local;
        if (!LocalMatrix(node, local, why)) {
            why = "node " + std::to_string(index) + ": " + why;
            return false;
        }
        const Mat4 world = parent * local;
        if (node.mesh >= 0) {
            if (static_cast<size_t>(node.mesh) >= model.meshes.size()) {
                why = "node " + std::to_string(index) + " names mesh " + std::to_string(node.mesh) +
                      " of " + std::to_string(model.meshes.size());
                return false;
            }
            const tinygltf::Mesh& m = model.meshes[static_cast<size_t>(node.mesh)];
            for (size_t p = 0; p < m.primitives.size(); ++p) {
                if (!Primitive(m.primitives[p], world)) {
                    why = "mesh " + std::to_string(node.mesh) + " primitive " + std::to_string(p) +
                          ": " + why;
                    return false;
                }
            }
        }
        for (int child : node.children) {
            if (!Node(child, world, depth + 1)) return false;
        }
        return true;
    }

    bool Attribute(const tinygltf::Primitive& prim, const char* name, AccessorView& view,
                   bool& present) {
        auto it = prim.attributes.find(name);
        present = it != prim.attributes.end();
        if (!present) return true;
        if (!ViewAccessor(model, it->second, view, why)) {
            why = std::string(name) + ": " + why;
            return false;
        }
        return true;
    }

    bool Primitive(const tinygltf::Primitive& prim, const Mat4& world) {
        if (prim.mode != -1 && prim.mode != TINYGLTF_MODE_TRIANGLES) {
            why =
                "mode " + std::to_string(prim.mode) + " is not supported; only triangles (mode 4)";
            return false;
        }
        AccessorView pos, nrm, col, idx;
        bool hasPos = false, hasNormal = false, hasColor = false;
        if (!Attribute(prim, "POSITION", pos, hasPos) ||
            !Attribute(prim, "NORMAL", nrm, hasNormal) ||
            !Attribute(prim, "COLOR_0", col, hasColor)) {
            return false;
        }
        if (!hasPos) {
            why = "no POSITION attribute";
            return false;
        }
        if (pos.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT || pos.components != 3) {
            why = "POSITION must be float VEC3";
            return false;
        }
        const size_t n = pos.count;
        if (hasNormal && (nrm.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT ||
                          nrm.components != 3 || nrm.count != n)) {
            why = "NORMAL must be float VEC3 with one per POSITION";
            return false;
        }
        if (hasColor) {
            const bool type =
                col.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT ||
                (col.normalized && (col.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE ||
                                    col.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT));
            if (!type || (col.components != 3 && col.components != 4) || col.count != n) {
                why =
                    "COLOR_0 must be VEC3 or VEC4 of float or normalised unsigned byte/short, "
                    "one per POSITION";
                return false;
            }
        }
        Color factor = Color::white();
        if (prim.material >= 0) {
            if (static_cast<size_t>(prim.material) >= model.materials.size()) {
                why = "names material " + std::to_string(prim.material) + " of " +
                      std::to_string(model.materials.size());
                return false;
            }
            const std::vector<double>& f = model.materials[static_cast<size_t>(prim.material)]
                                               .pbrMetallicRoughness.baseColorFactor;
            if (f.size() != 4 || !InUnitRange(f[0]) || !InUnitRange(f[1]) || !InUnitRange(f[2]) ||
                !InUnitRange(f[3])) {
                why = "the material's baseColorFactor must hold 4 numbers from 0 to 1";
                return false;
            }
            factor = Color(static_cast<float>(f[0]), static_cast<float>(f[1]),
                           static_cast<float>(f[2]), static_cast<float>(f[3]));
        }

        // Triangle corners, as indices into this primitive's vertices.
        std::vector<uint32_t> corners;
        if (prim.indices >= 0) {
            if (!ViewAccessor(model, prim.indices, idx, why)) {
                why = "indices: " + why;
                return false;
            }
            if (idx.components != 1 || idx.normalized ||
                (idx.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE &&
                 idx.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
                 idx.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)) {
                why = "indices must be SCALAR unsigned byte, short or int";
                return false;
            }
            corners.resize(idx.count);
            for (size_t i = 0; i < idx.count; ++i) {
                corners[i] = ReadIndex(idx, i);
                if (corners[i] >= n) {
                    why = "index " + std::to_string(corners[i]) + " at " + std::to_string(i) +
                          " is out of range (" + std::to_string(n) + " vertices)";
                    return false;
                }
            }
        } else {
            corners.resize(n);
            for (size_t i = 0; i < n; ++i) corners[i] = static_cast<uint32_t>(i);
        }
        if (corners.size() % 3 != 0) {
            why = std::to_string(corners.size()) + " corners do not make whole triangles";
            return false;
        }

        const double det = world.Determinant3();
        if (!std::isfinite(det) || std::fabs(det) < 1e-18) return true;  // scaled to nothing
        // Normals go through the inverse transpose, which is the cofactor matrix over the
        // determinant; only its direction matters.
        double nm[3][3];
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) {
                const int r1 = (r + 1) % 3, r2 = (r + 2) % 3, c1 = (c + 1) % 3, c2 = (c + 2) % 3;
                nm[r][c] =
                    (world.At(r1, c1) * world.At(r2, c2) - world.At(r1, c2) * world.At(r2, c1)) /
                    det;
            }
        }
        // Mirroring X and our left-handed reading of "counter-clockwise" cancel out, so the
        // corners keep their order; only a node that mirrors (glTF: negative determinant)
        // turns its triangles over.
        const bool swapWinding = det < 0;

        std::vector<MeshVertex> verts(n);
        for (size_t i = 0; i < n; ++i) {
            double p[3], q[3];
            for (int c = 0; c < 3; ++c) p[c] = ReadComponent(pos, i, c);
            for (int r = 0; r < 3; ++r) {
                q[r] = world.At(r, 0) * p[0] + world.At(r, 1) * p[1] + world.At(r, 2) * p[2] +
                       world.At(r, 3);
            }
            MeshVertex& v = verts[i];
            v.position = ToEngine(q[0], q[1], q[2]);
            if (hasNormal) {
                for (int c = 0; c < 3; ++c) p[c] = ReadComponent(nrm, i, c);
                const double length = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
                if (!(std::fabs(length - 1) <= kUnitLengthTolerance)) {
                    why = "vertex " + std::to_string(i) + ": NORMAL " + Triple(p, 3) +
                          " is not of unit length";
                    return false;
                }
                for (int r = 0; r < 3; ++r)
                    q[r] = nm[r][0] * p[0] + nm[r][1] * p[1] + nm[r][2] * p[2];
                v.normal = ToEngine(q[0], q[1], q[2]).normalized();
            }
            Color c = Color::white();
            if (hasColor) {
                double rgba[4] = {0, 0, 0, 1};
                for (int k = 0; k < col.components; ++k) rgba[k] = ReadComponent(col, i, k);
                for (int k = 0; k < col.components; ++k) {
                    if (!InUnitRange(rgba[k])) {
                        why = "vertex " + std::to_string(i) + ": COLOR_0 " +
                              Triple(rgba, col.components) + " lies outside 0 to 1";
                        return false;
                    }
                }
                c = Color(static_cast<float>(rgba[0]), static_cast<float>(rgba[1]),
                          static_cast<float>(rgba[2]), static_cast<float>(rgba[3]));
            }
            v.color = c * factor;
            if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y) ||
                !std::isfinite(v.position.z) || !std::isfinite(v.normal.x) ||
                !std::isfinite(v.normal.y) || !std::isfinite(v.normal.z) ||
                !std::isfinite(v.color.r) || !std::isfinite(v.color.g) ||
                !std::isfinite(v.color.b) || !std::isfinite(v.color.a)) {
                why = "vertex " + std::to_string(i) + " is not made of finite numbers";
                return false;
            }
        }
        if (swapWinding) {
            for (size_t t = 0; t < corners.size(); t += 3)
                std::swap(corners[t + 1], corners[t + 2]);
        }

        // Without normals, each triangle gets its own corners with its face normal (flat
        // shading, as glTF asks for; it also suits our low-poly looks).
        const size_t added = hasNormal ? n : corners.size();
        if (out.vertices.size() + added > kMaxVertices) {
            why = "the merged mesh would have " + std::to_string(out.vertices.size() + added) +
                  " vertices, more than the " + std::to_string(kMaxVertices) +
                  " that 16-bit indices reach" +
                  (hasNormal ? "" : " (no NORMAL: each triangle has its own corners)");
            return false;
        }
        const auto base = static_cast<uint32_t>(out.vertices.size());
        if (hasNormal) {
            out.vertices.insert(out.vertices.end(), verts.begin(), verts.end());
            for (uint32_t c : corners) out.indices.push_back(static_cast<uint16_t>(base + c));
        } else {
            for (size_t t = 0; t < corners.size(); t += 3) {
                const MeshVertex& a = verts[corners[t]];
                const MeshVertex& b = verts[corners[t + 1]];
                const MeshVertex& c = verts[corners[t + 2]];
                const Vector3 normal = MeshBuilder::FaceNormal(a.position, b.position, c.position);
                for (const MeshVertex* v : {&a, &b, &c}) {
                    MeshVertex flat = *v;
                    flat.normal = normal;
                    out.indices.push_back(static_cast<uint16_t>(out.vertices.size()));
                    out.vertices.push_back(flat);
                }
            }
        }
        return true;
    }
};

}  // namespace

bool MergeDefaultScene(const tinygltf::Model& model, Mesh& out, std::string& why) {
    int scene = model.defaultScene;
    if (scene < 0 && !model.scenes.empty()) scene = 0;
    if (scene < 0 || static_cast<size_t>(scene) >= model.scenes.size()) {
        why = model.scenes.empty()
                  ? "no scene to take the nodes from"
                  : "the default scene " + std::to_string(scene) + " does not exist";
        return false;
    }
    Merger merger{model, out, why, std::vector<bool>(model.nodes.size(), false)};
    for (int node : model.scenes[static_cast<size_t>(scene)].nodes) {
        if (!merger.Node(node, Mat4{}, 0)) return false;
    }
    if (out.indices.empty()) {
        why = "the default scene holds no triangles";
        return false;
    }
    return true;
}

}  // namespace bh::gltf
