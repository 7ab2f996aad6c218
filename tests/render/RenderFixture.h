#pragma once
// A world with a render system that draws into a null backend on a 540 x 960 screen, and a
// few builders for the scenes the tests draw.
#include <memory>
#include <string>

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/WorldFixture.h"

namespace bh::test {

class RenderTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Screen::Set(540, 960);
        RenderSystem::Get().SetBackend(&backend);
    }

    const RenderStats& stats() const { return RenderSystem::Get().stats(); }

    Camera* MakeCamera(const Vector3& position, const Vector3& euler = {}) {
        GameObject* go = GameObject::Create("Camera");
        go->tag = "MainCamera";
        go->transform()->SetPosition(position);
        go->transform()->SetEulerAngles(euler);
        return go->AddComponent<Camera>();
    }

    MeshRenderer* MakeMesh(const char* mesh, const Vector3& position,
                           Material* material = nullptr) {
        GameObject* go = GameObject::Create(mesh);
        go->transform()->SetPosition(position);
        auto* r = go->AddComponent<MeshRenderer>();
        r->mesh = mesh;
        r->sharedMaterial = material;
        return r;
    }

    // A material made in the test (not content); kept alive by the fixture.
    Material* MakeMaterial(const Color& c, BlendMode mode = BlendMode::Opaque) {
        materials_.push_back(std::make_unique<Material>());
        Material* m = materials_.back().get();
        m->color = c;
        m->renderMode = mode;
        return m;
    }

    NullBackend backend;

private:
    std::vector<std::unique_ptr<Material>> materials_;
};

}  // namespace bh::test
