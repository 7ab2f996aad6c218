#pragma once
// Scenes drawn into a real window under the display (Xvfb on a machine without one), and
// the pixels read back.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/WorldFixture.h"

namespace bh::test {

struct Rgba {
    int r, g, b, a;
};

// An RGBA image, top row first.
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
    // (x, y) from the bottom-left, as screen points are.
    Rgba At(int x, int y) const {
        const size_t i = (static_cast<size_t>(height - 1 - y) * width + x) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    }
};

inline ::testing::AssertionResult Near(const Rgba& got, const Rgba& want, int tolerance = 8) {
    const bool ok = std::abs(got.r - want.r) <= tolerance &&
                    std::abs(got.g - want.g) <= tolerance && std::abs(got.b - want.b) <= tolerance;
    if (ok) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel (" << got.r << ", " << got.g << ", " << got.b << "), expected (" << want.r
           << ", " << want.g << ", " << want.b << ")";
}

class WindowTest : public WorldTest {
protected:
    void TearDown() override {
        Application::Reset();
        WorldTest::TearDown();
    }

    // A blue sky, a camera 5 units before the origin looking along +Z, a white light from
    // behind the camera, and a red unit cube at the origin.
    MeshRenderer* RedCubeOnBlue() {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform()->SetPosition({0, 0, -5});
        camera = cam->AddComponent<Camera>();
        camera->backgroundColor = Color::blue();
        camera->fieldOfView = 40;

        auto* light = GameObject::Create("Light")->AddComponent<Light>();
        light->color = Color::white();

        red.color = Color::red();
        auto* cube = GameObject::Create("Cube")->AddComponent<MeshRenderer>();
        cube->mesh = "Cube";
        cube->sharedMaterial = &red;
        return cube;
    }

    // Where screenshots go, for a person to look at after the run.
    static std::string ShotPath(const std::string& name) {
        return std::string("/tmp/blockhole-window-tests-") + name + ".png";
    }

    Camera* camera = nullptr;
    Material red;
};

}  // namespace bh::test
