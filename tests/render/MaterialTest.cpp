#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "RenderFixture.h"
#include "engine/platform/Paths.h"
#include "engine/render/DefaultMaterials.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/ObjectBuilder.h"

namespace bh::test {

class MaterialTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        Paths::SetAssetsDirectory(std::string(BH_TEST_DATA_DIR) + "/render");
        player = Resources::Load<Material>("Materials/Player");
        ASSERT_NE(player, nullptr);
    }
    Material* player = nullptr;
};

TEST_F(MaterialTest, MaterialFilesReadNamesColoursAndProperties) {
    auto* glass = Resources::Load<Material>("Materials/Glass");
    ASSERT_NE(glass, nullptr);
    EXPECT_EQ(glass->shader, ShaderKind::Unlit);
    EXPECT_EQ(glass->renderMode, BlendMode::Transparent);
    EXPECT_TRUE(glass->doubleSided);
    EXPECT_EQ(glass->GetColor("_Color"), (Color{0.2f, 0.6f, 1.0f, 0.5f}));
    EXPECT_TRUE(glass->HasColor("_FaceColor"));
    EXPECT_EQ(glass->GetColor("_FaceColor"), Color::FromHex("FF8000"));
    EXPECT_FALSE(glass->HasColor("_OutlineColor"));
    EXPECT_EQ(glass->GetColor("_OutlineColor", Color::white()), Color::white());
    EXPECT_EQ(player->shader, ShaderKind::Lit);  // defaults for what a file leaves out
    EXPECT_EQ(player->renderMode, BlendMode::Opaque);

    std::string error;
    EXPECT_EQ(Resources::Load("Materials/BadMode", Material::StaticType(), error), nullptr);
    EXPECT_NE(error.find("renderMode"), std::string::npos) << error;
    EXPECT_NE(error.find("Glowing"), std::string::npos) << error;
}

TEST_F(MaterialTest, SetColorWritesMainOrNamedProperty) {
    Material m;
    m.SetColor("_Color", Color::red());
    EXPECT_EQ(m.color, Color::red());
    m.SetColor("_FaceColor", Color::white());
    m.SetColor("_FaceColor", Color::green());
    EXPECT_EQ(m.GetColor("_FaceColor"), Color::green());
    EXPECT_EQ(m.colors.size(), 1u);
}

TEST_F(MaterialTest, WritingThroughMaterialGivesTheRendererItsOwnCopy) {
    MeshRenderer* a = MakeMesh("Cube", {}, player);
    MeshRenderer* b = MakeMesh("Cube", {}, player);
    EXPECT_EQ(a->sharedMaterial, player);

    Material* own = a->material();
    EXPECT_NE(own, player);
    EXPECT_EQ(a->material(), own);  // made once
    EXPECT_EQ(a->sharedMaterial, own);
    own->color = Color::red();
    EXPECT_EQ(player->color, Color::FromHex("33CC66"));  // the asset is untouched
    EXPECT_EQ(b->sharedMaterial, player);

    // A renderer handed another renderer's copy makes its own on first write.
    b->SetMaterial(own);
    Material* bOwn = b->material();
    EXPECT_NE(bOwn, own);
    EXPECT_EQ(bOwn->color, Color::red());
    bOwn->color = Color::blue();
    EXPECT_EQ(own->color, Color::red());

    // A renderer without any material starts its copy from the default.
    MeshRenderer* bare = MakeMesh("Cube", {});
    EXPECT_EQ(bare->material()->shader, DefaultMaterials::Lit().shader);
    EXPECT_EQ(bare->materials().size(), 1u);
}

// Copies made ahead of time (a stage declares the cubes it may recolour) are the same copies
// a renderer would otherwise make on the spot, down to the names and the named colours.
TEST_F(MaterialTest, ReservedCopiesAreTakenFirstAndCopyEverything) {
    player->SetColor("_EmissionColor", Color::blue());
    player->bevel = 0.12f;
    player->outlineWidth = 0.3f;
    const std::unique_ptr<Material> fresh = player->CloneAsInstance(nullptr);
    RenderSystem& rs = RenderSystem::Get();
    rs.ReserveMaterialInstances(2);
    ASSERT_EQ(rs.spareMaterialInstances(), 2u);
    MeshRenderer* a = MakeMesh("Cube", {}, player);
    MeshRenderer* b = MakeMesh("Cube", {}, player);
    MeshRenderer* c = MakeMesh("Cube", {}, player);
    for (MeshRenderer* r : {a, b, c}) {
        Material* own = r->material();
        EXPECT_NE(own, player);
        EXPECT_EQ(own->instanceOwnerId(), r->GetInstanceID());
        EXPECT_EQ(own->name, fresh->name);
        EXPECT_EQ(own->assetPath, fresh->assetPath);
        EXPECT_EQ(own->texture, fresh->texture);
        EXPECT_EQ(own->color, fresh->color);
        EXPECT_EQ(own->GetColor("_EmissionColor"), Color::blue());
        EXPECT_EQ(own->bevel, 0.12f);
        EXPECT_EQ(own->outlineWidth, 0.3f);
        EXPECT_EQ(own->shader, fresh->shader);
    }
    EXPECT_EQ(rs.spareMaterialInstances(), 0u);  // the third made its own
    EXPECT_NE(a->sharedMaterial, b->sharedMaterial);
    EXPECT_NE(b->sharedMaterial, c->sharedMaterial);
}

TEST_F(MaterialTest, ClonesShareTheCopyUntilTheyWriteTheirOwn) {
    MeshRenderer* original = MakeMesh("Cube", {}, player);
    original->material()->color = Color::red();
    GameObject* clone = Instantiate(original->gameObject());
    auto* cr = clone->GetComponent<MeshRenderer>();
    EXPECT_EQ(cr->sharedMaterial, original->sharedMaterial);
    cr->material()->color = Color::blue();
    EXPECT_EQ(original->sharedMaterial->color, Color::red());
    EXPECT_EQ(cr->mesh, "Cube");
}

TEST_F(MaterialTest, UnusedCopiesGoAtASceneChange) {
    MeshRenderer* keep = MakeMesh("Cube", {}, player);
    MeshRenderer* drop = MakeMesh("Cube", {}, player);
    keep->material();
    Material* dropped = drop->material();
    // Held by another renderer: still in use after its maker goes.
    MeshRenderer* heir = MakeMesh("Cube", {}, dropped);
    Object::Destroy(drop->gameObject());
    Step();
    EXPECT_EQ(RenderSystem::Get().ReleaseUnusedInstances(), 0u);
    Object::Destroy(heir->gameObject());
    Step();
    EXPECT_EQ(RenderSystem::Get().ReleaseUnusedInstances(), 1u);
    EXPECT_EQ(RenderSystem::Get().instanceMaterialCount(), 1u);
    EXPECT_EQ(keep->sharedMaterial->color, player->color);
}

TEST_F(MaterialTest, RenderersReadTheirFieldsFromSceneJson) {
    const auto j = nlohmann::json::parse(R"({"name": "Skin", "components": [
        {"type": "SkinnedMeshRenderer", "mesh": "Sphere", "material": "Materials/Glass",
         "sortingOrder": 3}]})");
    GameObject* t = ObjectBuilder::BuildTemplate(j, "inline");
    GameObject* go = Instantiate(t);
    auto* r = go->GetComponent<Renderer>();
    ASSERT_NE(dynamic_cast<SkinnedMeshRenderer*>(r), nullptr);
    EXPECT_EQ(r->sharedMaterial, Resources::Load<Material>("Materials/Glass"));
    EXPECT_EQ(r->sortingOrder, 3);
    EXPECT_EQ(static_cast<MeshRenderer*>(r)->sharedMesh(), Mesh::Builtin(BuiltinMesh::Sphere));
}

}  // namespace bh::test
