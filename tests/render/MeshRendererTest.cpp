#include <gtest/gtest.h>

#include <string>

#include "RenderFixture.h"
#include "engine/platform/Paths.h"
#include "engine/render/Mesh.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Instantiate.h"
#include "support/GltfWriter.h"

namespace bh::test {
namespace {

// A red triangle, facing a camera that looks along +Z.
std::string RedTriangle() {
    GltfWriter w;
    const int pos = w.Positions({0, 0, 0, 0, 1, 0, 1, 0, 0});
    const int col = w.Add<float>({1, 0, 0, 1, 0, 0, 1, 0, 0}, "VEC3", GltfWriter::kFloat);
    w.Primitive({{"POSITION", pos}, {"COLOR_0", col}});
    return w.Text();
}

class MeshRendererTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        Paths::SetAssetsDirectory(TempDir());
        WriteFile("Meshes/Skins/Ball.gltf", RedTriangle());
        WriteFile("Meshes/Broken.gltf", "{\"asset\": ");
    }

    Mesh* Ball() { return Resources::Load<Mesh>("Meshes/Skins/Ball"); }
};

struct NameCase {
    const char* mesh;
    bool found;
    const char* error;  // a part of the content error; nullptr for none
};

// A name in content: a built-in shape first, then a mesh file by path; anything else is a
// content error naming the template, the object and the field, and the renderer draws nothing.
TEST_F(MeshRendererTest, ContentNamesABuiltinShapeOrAMeshFile) {
    const NameCase cases[] = {
        {"Cube", true, nullptr},
        {"Meshes/Skins/Ball", true, nullptr},
        {"Cubee", false, "no mesh named 'Cubee' (not a built-in shape, and no mesh file "},
        {"Meshes/Nope", false, "no mesh named 'Meshes/Nope'"},
        {"../Meshes/Skins/Ball", false, "not a built-in shape, nor a content path"},
        {"Meshes/Broken", false, "Meshes/Broken.gltf: not valid JSON"},
    };
    int n = 0;
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.mesh);
        const std::string path = "Prefabs/Look" + std::to_string(n++);
        const std::string file =
            WriteFile(path + ".json",
                      R"({"name": "Look", "components": [{"type": "MeshRenderer", "mesh": ")" +
                          std::string(c.mesh) + R"("}]})");
        LogCapture log;
        const int errorsBefore = world->contentErrorCount();
        auto* look = Resources::Load<GameObject>(path);
        ASSERT_NE(look, nullptr) << "a bad mesh leaves the renderer empty, not the file unloaded";
        auto* r = look->GetComponent<MeshRenderer>();
        auto* clone = Instantiate(look)->GetComponent<MeshRenderer>();
        Step();
        const Mesh* want = std::string(c.mesh) == "Cube" ? Mesh::Builtin(BuiltinMesh::Cube)
                           : c.found                     ? Ball()
                                                         : nullptr;
        EXPECT_EQ(r->sharedMesh(), want);
        EXPECT_EQ(clone->sharedMesh(), want);
        if (c.found) {
            EXPECT_EQ(world->contentErrorCount(), errorsBefore);
            continue;
        }
        // Once for the template; the clone and the frames after say nothing more.
        EXPECT_EQ(world->contentErrorCount(), errorsBefore + 1);
        const std::vector<std::string> errors = log.Errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(file + ": object 'Look': field 'mesh': "), std::string::npos)
            << errors[0];
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    }
}

// Code may name a mesh after loading, as the game's own set-up does with built-in shapes.
TEST_F(MeshRendererTest, ANameSetFromCodeIsFoundWhenDrawnAndReportedOnce) {
    MeshRenderer* r = MakeMesh("Meshes/Skins/Ball", {});
    EXPECT_EQ(r->sharedMesh(), Ball());
    LogCapture log;
    r->mesh = "Nope";
    EXPECT_EQ(r->sharedMesh(), nullptr);
    Step(2);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("MeshRenderer on 'Meshes/Skins/Ball': no mesh named 'Nope'"),
              std::string::npos)
        << log.Errors()[0];
    r->mesh = "Sphere";
    EXPECT_EQ(r->sharedMesh(), Mesh::Builtin(BuiltinMesh::Sphere));
}

// The file's colours travel with the mesh into the batch the backend draws; the material's
// colour stays per instance, to be multiplied by them there.
TEST_F(MeshRendererTest, VertexColoursReachTheDraw) {
    MakeCamera({0, 0.3f, -3});
    Material* tint = MakeMaterial(Color(0.5f, 1, 1, 1));
    MeshRenderer* r = MakeMesh("Meshes/Skins/Ball", {}, tint);
    MakeMesh("Cube", {3, 0, 0}, tint);
    Step();
    const DrawBatch* drawn = nullptr;
    for (size_t i = 0; i < backend.lastBatchCount(); ++i) {
        if (backend.lastBatches()[i].mesh == r->sharedMesh()) drawn = &backend.lastBatches()[i];
    }
    ASSERT_NE(drawn, nullptr) << "the mesh from the file was not drawn";
    for (const MeshVertex& v : drawn->mesh->vertices) EXPECT_EQ(v.color, Color::red());
    EXPECT_EQ(drawn->material, tint);
    // Built-in shapes stay white, so their material alone colours them, as before.
    for (const MeshVertex& v : Mesh::Builtin(BuiltinMesh::Cube)->vertices) {
        EXPECT_EQ(v.color, Color::white());
    }
}

}  // namespace
}  // namespace bh::test
