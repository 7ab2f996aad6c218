#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "engine/platform/Paths.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/resources/Resources.h"
#include "support/GltfWriter.h"
#include "support/WorldFixture.h"

namespace bh::test {
namespace {

using nlohmann::json;

// A triangle facing +Z in glTF's frame: counter-clockwise seen from +Z.
GltfWriter Triangle(bool normals = false) {
    GltfWriter w;
    const int pos = w.Positions({0, 0, 0, 1, 0, 0, 0, 1, 0});
    json attributes = {{"POSITION", pos}};
    if (normals) attributes["NORMAL"] = w.Positions({0, 0, 1, 0, 0, 1, 0, 0, 1});
    w.Primitive(attributes);
    return w;
}

// The file's text with its buffer's URI replaced.
std::string WithUri(GltfWriter w, const std::function<std::string(const std::string&)>& change) {
    json j = json::parse(w.Text());
    j["buffers"][0]["uri"] = change(j["buffers"][0]["uri"].get<std::string>());
    return j.dump();
}

const MeshVertex* At(const Mesh& m, const Vector3& p) {
    for (const MeshVertex& v : m.vertices) {
        if ((v.position - p).magnitude() < 1e-4f) return &v;
    }
    ADD_FAILURE() << "no vertex at (" << p.x << ", " << p.y << ", " << p.z << ")";
    return nullptr;
}

void ExpectColor(const Mesh& m, const Vector3& p, const Color& want) {
    const MeshVertex* v = At(m, p);
    if (!v) return;
    EXPECT_NEAR(v->color.r, want.r, 1e-3f);
    EXPECT_NEAR(v->color.g, want.g, 1e-3f);
    EXPECT_NEAR(v->color.b, want.b, 1e-3f);
    EXPECT_NEAR(v->color.a, want.a, 1e-3f);
}

// Back faces are culled: every triangle must read counter-clockwise from where its normals
// point, in our frame, or the look has holes.
void ExpectFacingOut(const Mesh& m) {
    ASSERT_EQ(m.indices.size() % 3, 0u);
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        const MeshVertex& a = m.vertices.at(m.indices[t]);
        const MeshVertex& b = m.vertices.at(m.indices[t + 1]);
        const MeshVertex& c = m.vertices.at(m.indices[t + 2]);
        EXPECT_TRUE(MeshBuilder::FacesOutward(a.position, b.position, c.position,
                                              a.normal + b.normal + c.normal))
            << "triangle " << t / 3;
    }
}

struct LoaderCase {
    const char* name;
    std::function<std::string()> make;
    const char* error;  // a part of the reason; nullptr when the file loads
    std::function<void(const Mesh&)> check;
};

const LoaderCase kCases[] = {
    {"ColouredTriangle",
     [] {
         GltfWriter w = Triangle();
         const int col = w.Add<uint8_t>({255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 128}, "VEC4",
                                        GltfWriter::kU8, true);
         w.doc["meshes"][0]["primitives"][0]["attributes"]["COLOR_0"] = col;
         return w.Text();
     },
     nullptr,
     [](const Mesh& m) {
         ASSERT_EQ(m.vertices.size(), 3u);
         // glTF's -X is our +X (its right is ours), so x changes sign.
         ExpectColor(m, {0, 0, 0}, {1, 0, 0, 1});
         ExpectColor(m, {-1, 0, 0}, {0, 1, 0, 1});
         ExpectColor(m, {0, 1, 0}, {0, 0, 1, 128 / 255.0f});
         // No NORMAL: flat normals, facing where the file's front faces.
         for (const MeshVertex& v : m.vertices) EXPECT_EQ(v.normal, (Vector3{0, 0, 1}));
         ExpectFacingOut(m);
     }},
    {"EveryIndexTypeAndGivenNormals",
     [] {
         GltfWriter w = Triangle(true);
         const json attributes = w.doc["meshes"][0]["primitives"][0]["attributes"];
         w.doc["meshes"][0]["primitives"][0]["indices"] =
             w.Add<uint8_t>({0, 1, 2}, "SCALAR", GltfWriter::kU8);
         w.Primitive(attributes)["indices"] =
             w.Add<uint16_t>({2, 0, 1}, "SCALAR", GltfWriter::kU16);
         w.Primitive(attributes)["indices"] =
             w.Add<uint32_t>({1, 2, 0}, "SCALAR", GltfWriter::kU32);
         return w.Text();
     },
     nullptr,
     [](const Mesh& m) {
         EXPECT_EQ(m.vertices.size(), 9u);
         EXPECT_EQ(m.triangleCount(), 3);
         for (const MeshVertex& v : m.vertices) {
             EXPECT_EQ(v.normal, (Vector3{0, 0, 1}));
             EXPECT_EQ(v.color, Color::white());
         }
         ExpectFacingOut(m);
     }},
    {"NodeTransformsAreApplied",
     [] {
         GltfWriter w = Triangle(true);
         const float h = 0.70710678f;
         w.doc["scenes"][0]["nodes"] = {0, 2};
         w.doc["nodes"] = {
             {{"translation", {0, 10, 0}}, {"children", {1}}},
             {{"mesh", 0},
              {"translation", {1, 2, 3}},
              {"rotation", {0, h, 0, h}},  // 90 degrees about +Y
              {"scale", {2, 2, 2}}},
             {{"mesh", 0}, {"matrix", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 0, 0, 1}}}};
         return w.Text();
     },
     nullptr,
     [](const Mesh& m) {
         ASSERT_EQ(m.vertices.size(), 6u);
         // In glTF: scaled, turned (+X goes to -Z), moved, then moved by the parent; our x is
         // the mirror of glTF's.
         At(m, {-1, 12, 3});
         const MeshVertex* v = At(m, {-1, 12, 1});
         At(m, {-1, 14, 3});
         At(m, {-5, 0, 0});
         At(m, {-6, 0, 0});
         At(m, {-5, 1, 0});
         if (v) {
             EXPECT_LT((v->normal - Vector3{-1, 0, 0}).magnitude(), 1e-4f);
         }
         ExpectFacingOut(m);
     }},
    {"MirroringNodeKeepsTrianglesFacingOut",
     [] {
         GltfWriter w = Triangle(true);
         w.doc["nodes"][0]["scale"] = {-1, 1, 1};
         return w.Text();
     },
     nullptr,
     [](const Mesh& m) {
         At(m, {1, 0, 0});
         ExpectFacingOut(m);
     }},
    {"BaseColorFactorMultiplies",
     [] {
         GltfWriter w = Triangle();
         json& prim = w.doc["meshes"][0]["primitives"][0];
         prim["attributes"]["COLOR_0"] = w.Add<float>(
             {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, "VEC3", GltfWriter::kFloat);
         prim["material"] = 0;
         // A second triangle, coloured by its material alone, moved up out of the way.
         json second = {{"attributes", {{"POSITION", w.Positions({0, 5, 0, 1, 5, 0, 0, 6, 0})}}},
                        {"material", 1}};
         w.doc["meshes"][0]["primitives"].push_back(second);
         w.doc["materials"] = {{{"pbrMetallicRoughness", {{"baseColorFactor", {1, 0.5, 0, 1}}}}},
                               {{"pbrMetallicRoughness", {{"baseColorFactor", {0, 0, 1, 0.5}}}}}};
         return w.Text();
     },
     nullptr,
     [](const Mesh& m) {
         ExpectColor(m, {-1, 0, 0}, {0.5f, 0.25f, 0, 1});
         ExpectColor(m, {-1, 5, 0}, {0, 0, 1, 0.5f});
     }},

    {"MissingPosition",
     [] {
         GltfWriter w = Triangle(true);
         w.doc["meshes"][0]["primitives"][0]["attributes"].erase("POSITION");
         return w.Text();
     },
     "no POSITION", nullptr},
    {"NotTriangles",
     [] {
         GltfWriter w = Triangle();
         w.doc["meshes"][0]["primitives"][0]["mode"] = 1;  // lines
         return w.Text();
     },
     "mode 1 is not supported", nullptr},
    {"IndexOutOfRange",
     [] {
         GltfWriter w = Triangle();
         w.doc["meshes"][0]["primitives"][0]["indices"] =
             w.Add<uint16_t>({0, 1, 3}, "SCALAR", GltfWriter::kU16);
         return w.Text();
     },
     "index 3 at 2 is out of range (3 vertices)", nullptr},
    {"ExternalBufferUri",
     [] { return WithUri(Triangle(), [](const std::string&) { return "../../secret.bin"; }); },
     "external buffer URIs are refused", nullptr},
    {"TruncatedBase64",
     [] {
         return WithUri(Triangle(), [](const std::string& u) { return u.substr(0, u.size() - 1); });
     },
     "truncated", nullptr},
    {"InvalidBase64",
     [] {
         return WithUri(Triangle(), [](std::string u) {
             u[u.size() - 6] = '!';
             return u;
         });
     },
     "invalid base64 character", nullptr},
    {"AccessorBeyondItsBuffer",
     [] {
         GltfWriter w = Triangle();
         w.doc["accessors"][0]["count"] = 4;
         return w.Text();
     },
     "beyond its buffer view", nullptr},
    {"BufferViewBeyondItsBuffer",
     [] {
         GltfWriter w = Triangle();
         w.doc["bufferViews"][0]["byteOffset"] = 1000;
         return w.Text();
     },
     "lie beyond buffer 0", nullptr},
    {"StrideShorterThanAnElement",
     [] {
         GltfWriter w = Triangle();
         w.doc["bufferViews"][0]["byteStride"] = 4;
         return w.Text();
     },
     "byteStride 4", nullptr},
    {"ColourIntegersNotNormalised",
     [] {
         GltfWriter w = Triangle();
         w.doc["meshes"][0]["primitives"][0]["attributes"]["COLOR_0"] =
             w.Add<uint8_t>({255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0}, "VEC3", GltfWriter::kU8);
         return w.Text();
     },
     "COLOR_0 must be", nullptr},
    {"NodeThatContainsItself",
     [] {
         GltfWriter w = Triangle();
         w.doc["nodes"][0]["children"] = {0};
         return w.Text();
     },
     "node 0 is reached twice", nullptr},
    {"NotJson", [] { return std::string("{\"asset\": {\"version\": \"2.0\"}"); }, "not valid JSON",
     nullptr},
    {"NotUtf8",
     [] {
         std::string text = Triangle().Text();
         text.insert(text.find("\"2.0\"") + 1, "\xC3(");  // a cut-short character in a string
         return text;
     },
     "not valid JSON (line 1, column ", nullptr},
    // Values glTF bounds, which a broken export breaks.
    {"NormalNotANumber",
     [] {
         GltfWriter w = Triangle();
         const float nan = std::numeric_limits<float>::quiet_NaN();
         w.doc["meshes"][0]["primitives"][0]["attributes"]["NORMAL"] =
             w.Positions({0, 0, 1, nan, 0, 1, 0, 0, 1});
         return w.Text();
     },
     "vertex 1: NORMAL (nan, 0, 1) is not of unit length", nullptr},
    {"NormalTwiceUnitLength",
     [] {
         GltfWriter w = Triangle();
         w.doc["meshes"][0]["primitives"][0]["attributes"]["NORMAL"] =
             w.Positions({0, 0, 1, 0, 0, 1, 0, 0, 2});
         return w.Text();
     },
     "vertex 2: NORMAL (0, 0, 2) is not of unit length", nullptr},
    {"NormalsAHairOffUnitLengthLoad",
     [] {
         GltfWriter w = Triangle();
         w.doc["meshes"][0]["primitives"][0]["attributes"]["NORMAL"] =
             w.Positions({0, 0, 1.004f, 0, 0, 0.996f, 0, 0.0006f, 1});
         return w.Text();
     },
     nullptr,
     [](const Mesh& m) {
         for (const MeshVertex& v : m.vertices) EXPECT_NEAR(v.normal.magnitude(), 1.0f, 1e-5f);
     }},
    {"ColourBeyondOne",
     [] {
         GltfWriter w = Triangle();
         w.doc["meshes"][0]["primitives"][0]["attributes"]["COLOR_0"] =
             w.Add<float>({1, 1, 1, 1e30f, 0, 0, 0.5f, 0.5f, 0.5f}, "VEC3", GltfWriter::kFloat);
         return w.Text();
     },
     "vertex 1: COLOR_0 (1e+30, 0, 0) lies outside 0 to 1", nullptr},
    {"NegativeAlpha",
     [] {
         GltfWriter w = Triangle();
         w.doc["meshes"][0]["primitives"][0]["attributes"]["COLOR_0"] =
             w.Add<float>({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, -0.25f}, "VEC4", GltfWriter::kFloat);
         return w.Text();
     },
     "vertex 2: COLOR_0 (1, 1, 1, -0.25) lies outside 0 to 1", nullptr},
    {"BaseColorFactorBeyondOne",
     [] {
         GltfWriter w = Triangle();
         w.doc["meshes"][0]["primitives"][0]["material"] = 0;
         w.doc["materials"] = {{{"pbrMetallicRoughness", {{"baseColorFactor", {2, 1, 1, 1}}}}}};
         return w.Text();
     },
     "baseColorFactor must hold 4 numbers from 0 to 1", nullptr},
    // The embedded data is lifted out of the text before the JSON is read; what the lifting
    // passes by must still be read as JSON says.
    {"EscapedSlashesInTheDataUri",
     [] {
         std::string t = Triangle().Text();
         const size_t from = t.find("\"data:");
         const size_t to = t.find('"', from + 1);
         std::string uri = t.substr(from, to - from);
         for (size_t i = 0; (i = uri.find('/', i)) != std::string::npos; i += 2)
             uri.insert(i, "\\");
         return t.replace(from, to - from, uri);
     },
     nullptr, [](const Mesh& m) { EXPECT_EQ(m.vertices.size(), 3u); }},
    {"DataUriOutsideTheBuffers",
     [] {
         GltfWriter w = Triangle();
         w.doc["nodes"][0]["extras"] = {{"note", "data:application/octet-stream;base64,AAAA"}};
         return w.Text();
     },
     nullptr, [](const Mesh& m) { EXPECT_EQ(m.vertices.size(), 3u); }},
    {"LiftedNameWrittenInTheFile",
     [] { return WithUri(Triangle(), [](const std::string&) { return "bh-embedded:0"; }); },
     "external buffer URIs are refused", nullptr},
    {"TooManyVertices",
     [] {
         // 3000 corners reached through 22 nodes: 66000 vertices once merged.
         GltfWriter w;
         w.Primitive({{"POSITION", w.Positions(std::vector<float>(3000 * 3, 0.0f))}});
         w.doc["nodes"] = json::array();
         for (int i = 0; i < 22; ++i) w.doc["nodes"].push_back({{"mesh", 0}});
         w.doc["scenes"][0]["nodes"] = json::array();
         for (int i = 0; i < 22; ++i) w.doc["scenes"][0]["nodes"].push_back(i);
         return w.Text();
     },
     "more than the 65535 that 16-bit indices reach", nullptr},
};

class GltfMeshLoaderTest : public WorldTest {};

TEST_F(GltfMeshLoaderTest, LoadsTheSupportedSubsetAndRefusesTheRestWithTheReason) {
    Paths::SetAssetsDirectory(TempDir());
    for (const LoaderCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string path = std::string("Meshes/") + c.name;
        const std::string file = WriteFile(path + ".gltf", c.make());
        std::string error;
        auto* mesh = static_cast<Mesh*>(Resources::Load(path, Mesh::StaticType(), error));
        if (!c.error) {
            ASSERT_NE(mesh, nullptr) << error;
            EXPECT_EQ(mesh->name, path);
            EXPECT_FALSE(mesh->bounds().size() == Vector3{});
            c.check(*mesh);
            continue;
        }
        EXPECT_EQ(mesh, nullptr);
        EXPECT_NE(error.find(file), std::string::npos) << error;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace bh::test
