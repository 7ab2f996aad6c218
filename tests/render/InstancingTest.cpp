#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/DrawList.h"
#include "engine/render/Mesh.h"
#include "engine/render/UiDrawList.h"
#include "engine/scene/Layers.h"

namespace bh::test {

class InstancingTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        camera = MakeCamera({0, 0, -30});
    }
    Camera* camera = nullptr;
};

TEST_F(InstancingTest, OneDrawPerMeshAndMaterialState) {
    Material* red = MakeMaterial(Color::red());
    Material* blue = MakeMaterial(Color::blue());  // differs in colour only
    Material* flat = MakeMaterial(Color::white());
    flat->shader = ShaderKind::Unlit;
    for (int i = 0; i < 100; ++i) MakeMesh("Cube", {static_cast<float>(i % 10), 0, 0}, red);
    for (int i = 0; i < 30; ++i) MakeMesh("Sphere", {0, static_cast<float>(i % 5), 0}, red);
    for (int i = 0; i < 20; ++i) MakeMesh("Cube", {0, 0, static_cast<float>(i % 4)}, blue);
    Step();
    // Colour travels with each instance, so red and blue cubes share a draw.
    EXPECT_EQ(stats().drawCalls, 2);
    EXPECT_EQ(stats().instances, 150);
    EXPECT_EQ(stats().triangles, 120 * Mesh::Builtin(BuiltinMesh::Cube)->triangleCount() +
                                     30 * Mesh::Builtin(BuiltinMesh::Sphere)->triangleCount());
    for (int i = 0; i < 10; ++i) MakeMesh("Cube", {1, 1, static_cast<float>(i)}, flat);
    Step();
    EXPECT_EQ(stats().drawCalls, 3);
}

TEST_F(InstancingTest, OwnMaterialCopiesThatOnlyChangeColourStillBatch) {
    Material* shared = MakeMaterial(Color::white());
    for (int i = 0; i < 50; ++i) {
        MeshRenderer* r = MakeMesh("Cube", {static_cast<float>(i % 7), 0, 0}, shared);
        r->material()->color = Color(i / 50.0f, 0, 0, 1);
    }
    Step();
    EXPECT_EQ(stats().drawCalls, 1);
    // A copy that draws differently (blended) is a draw of its own.
    MakeMesh("Cube", {}, shared)->material()->renderMode = BlendMode::Transparent;
    Step();
    EXPECT_EQ(stats().drawCalls, 2);
}

TEST_F(InstancingTest, BlendedThingsDrawBackToFrontAndSplitWhereMaterialsAlternate) {
    Material* glassA = MakeMaterial({1, 0, 0, 0.5f}, BlendMode::Transparent);
    Material* glassB = MakeMaterial({0, 0, 1, 0.5f}, BlendMode::Transparent);
    glassB->shader = ShaderKind::Unlit;  // a different state, so A and B cannot merge
    // Interleaved in depth: A at z 0, 2, 4; B at z 1, 3, 5.
    for (int i = 0; i < 6; ++i) {
        MakeMesh("Quad", {0, 0, static_cast<float>(i)}, i % 2 == 0 ? glassA : glassB);
    }
    Step();
    EXPECT_EQ(stats().drawCalls, 6);

    DrawList list;
    const Mesh* quad = Mesh::Builtin(BuiltinMesh::Quad);
    for (int i = 0; i < 6; ++i) {
        list.Add(quad, i < 3 ? glassA : glassB, nullptr, static_cast<float>(i)).color[0] =
            static_cast<float>(i);
    }
    list.Build();
    // Depth-sorted runs of one material merge: far group (B) first, each back to front.
    ASSERT_EQ(list.batches().size(), 2u);
    EXPECT_EQ(list.batches()[0].material, glassB);
    EXPECT_EQ(list.batches()[0].count, 3u);
    std::vector<float> order;
    for (const InstanceData& d : list.sortedInstances()) order.push_back(d.color[0]);
    EXPECT_EQ(order, (std::vector<float>{5, 4, 3, 2, 1, 0}));
}

TEST_F(InstancingTest, OpaqueBeforeBlendedWhateverTheSubmissionOrder) {
    Material* opaque = MakeMaterial(Color::white());
    Material* glass = MakeMaterial({1, 1, 1, 0.5f}, BlendMode::Transparent);
    DrawList list;
    const Mesh* cube = Mesh::Builtin(BuiltinMesh::Cube);
    list.Add(cube, glass, nullptr, 1);
    list.Add(cube, opaque, nullptr, 9);
    list.Add(cube, glass, nullptr, 5);
    list.Add(cube, opaque, nullptr, 2);
    list.Build();
    ASSERT_EQ(list.batches().size(), 2u);
    EXPECT_EQ(list.batches()[0].material, opaque);
    EXPECT_EQ(list.batches()[0].count, 2u);
    EXPECT_EQ(list.batches()[1].material, glass);
}

TEST_F(InstancingTest, OnlyLiveRenderersOnMaskedLayersInsideTheViewAreDrawn) {
    Material* m = MakeMaterial(Color::white());
    MeshRenderer* visible = MakeMesh("Cube", {}, m);
    MeshRenderer* disabled = MakeMesh("Cube", {1, 0, 0}, m);
    disabled->SetEnabled(false);
    MeshRenderer* hidden = MakeMesh("Cube", {2, 0, 0}, m);
    hidden->gameObject()->SetActive(false);
    MeshRenderer* behind = MakeMesh("Cube", {0, 0, -60}, m);
    MeshRenderer* offToTheSide = MakeMesh("Cube", {500, 0, 0}, m);
    MeshRenderer* otherLayer = MakeMesh("Cube", {-1, 0, 0}, m);
    otherLayer->gameObject()->SetLayer(8);
    camera->cullingMask = ~(1u << 8);
    Step();
    EXPECT_EQ(stats().instances, 1);
    EXPECT_EQ(stats().renderersCulled, 2);
    EXPECT_TRUE(visible->isVisible());
    EXPECT_FALSE(behind->isVisible());
    EXPECT_FALSE(offToTheSide->isVisible());

    camera->cullingMask = 0xFFFFFFFFu;
    disabled->SetEnabled(true);
    hidden->gameObject()->SetActive(true);
    Step();
    EXPECT_EQ(stats().instances, 4);
    Object::Destroy(visible->gameObject());
    Step();
    Step();
    EXPECT_EQ(stats().instances, 3);
}

TEST_F(InstancingTest, InterfaceCommandsCountAsDrawsAfterTheCameras) {
    UiDrawList ui;
    ui.vertices = {
        {0, 0, 0, 0, 0xFFFFFFFFu}, {10, 0, 1, 0, 0xFFFFFFFFu}, {0, 10, 0, 1, 0xFFFFFFFFu}};
    ui.indices = {0, 1, 2};
    ui.commands = {{nullptr, 0, 3}, {nullptr, 0, 3}};
    UiDrawTarget::Install(&ui);
    MakeMesh("Cube", {}, MakeMaterial(Color::white()));
    Step();
    UiDrawTarget::Install(nullptr);
    EXPECT_EQ(stats().batches, 1);
    EXPECT_EQ(stats().drawCalls, 3);
}

}  // namespace bh::test
