#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Object.h"

namespace bh::test {

void ExpectNear3(const Vector3& a, const Vector3& b, float eps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

using CameraTest = RenderTest;

TEST_F(CameraTest, ScreenToWorldAndBackReturnsThePoint) {
    struct Case {
        const char* what;
        Vector3 position, euler;
        bool orthographic;
        float fov;
    };
    const Case cameras[] = {
        {"straight ahead", {0, 0, 0}, {0, 0, 0}, false, 60},
        {"game rig looking down", {0, 12, -10}, {35, 0, 0}, false, 40},
        {"turned and rolled", {5, -3, 2}, {10, 120, 15}, false, 75},
        {"orthographic", {0, 0, -5}, {0, 30, 0}, true, 60},
    };
    const Vector3 screens[] = {{270, 480, 10}, {0, 0, 1}, {540, 960, 50}, {100, 800, 0.5f}};
    for (const Case& c : cameras) {
        SCOPED_TRACE(c.what);
        Camera* cam = MakeCamera(c.position, c.euler);
        cam->orthographic = c.orthographic;
        cam->fieldOfView = c.fov;
        for (const Vector3& s : screens) {
            const Vector3 world = cam->ScreenToWorldPoint(s);
            ExpectNear3(cam->WorldToScreenPoint(world), s, 2e-3f * std::max(1.0f, s.z));
        }
        Object::Destroy(cam->gameObject());
        Step();
    }
}

TEST_F(CameraTest, ScreenPointsFollowTheLeftHandedFrame) {
    Camera* cam = MakeCamera({0, 0, -10});
    // The screen centre looks straight ahead; +X is to the right and +Y up.
    ExpectNear3(cam->ScreenToWorldPoint({270, 480, 10}), {0, 0, 0}, 1e-4f);
    EXPECT_GT(cam->WorldToScreenPoint({1, 0, 0}).x, 270.0f);
    EXPECT_GT(cam->WorldToScreenPoint({0, 1, 0}).y, 480.0f);
    EXPECT_NEAR(cam->WorldToScreenPoint({0, 0, 0}).z, 10.0f, 1e-4f);
    // The top edge of the view at distance d is d * tan(fov / 2) above the axis.
    const Vector3 top = cam->ScreenToWorldPoint({270, 960, 10});
    EXPECT_NEAR(top.y, 10.0f * std::tan(30.0f * 3.14159265f / 180.0f), 1e-3f);
}

TEST_F(CameraTest, ProjectionMatrixAgreesWithScreenConversions) {
    Camera* cam = MakeCamera({2, 5, -8}, {25, -15, 0});
    cam->fieldOfView = 50;
    const Matrix4x4 vp = cam->projectionMatrix() * cam->worldToCameraMatrix();
    for (const Vector3 p : {Vector3{0, 0, 0}, Vector3{3, 1, 4}, Vector3{-2, 4, 10}}) {
        const Vector3 ndc = vp.MultiplyPoint(p);
        const Vector3 s = cam->WorldToScreenPoint(p);
        EXPECT_NEAR((ndc.x + 1) * 0.5f * 540, s.x, 0.05f);
        EXPECT_NEAR((ndc.y + 1) * 0.5f * 960, s.y, 0.05f);
        EXPECT_GT(ndc.z, -1.0f);
        EXPECT_LT(ndc.z, 1.0f);
    }
    // Depth runs from -1 at the near plane to +1 at the far plane.
    const Vector3 fwd = cam->transform()->forward();
    const Vector3 eye = cam->transform()->position();
    EXPECT_NEAR(vp.MultiplyPoint(eye + fwd * cam->nearClipPlane).z, -1.0f, 1e-3f);
    EXPECT_NEAR(vp.MultiplyPoint(eye + fwd * cam->farClipPlane).z, 1.0f, 1e-2f);
}

TEST_F(CameraTest, RaysStartOnTheNearPlaneAndPassThroughTheScreenPoint) {
    Camera* cam = MakeCamera({0, 3, -6}, {20, 10, 0});
    const Vector3 s{400, 300, 0};
    const Ray ray = cam->ScreenPointToRay(s);
    EXPECT_NEAR(
        Vector3::Dot(ray.origin - cam->transform()->position(), cam->transform()->forward()),
        cam->nearClipPlane, 1e-4f);
    const Vector3 far = cam->ScreenToWorldPoint({s.x, s.y, 30});
    const Vector3 toFar = (far - ray.origin).normalized();
    ExpectNear3(toFar, ray.direction, 1e-4f);

    cam->orthographic = true;
    ExpectNear3(cam->ScreenPointToRay(s).direction, cam->transform()->forward(), 1e-5f);
}

TEST_F(CameraTest, MainIsTheTaggedLiveCameraElseTheFirst) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* ui = MakeCamera({});
    ui->gameObject()->tag = "Untagged";
    EXPECT_EQ(Camera::main(), ui);
    Camera* game = MakeCamera({0, 0, -5});
    EXPECT_EQ(Camera::main(), game);
    game->SetEnabled(false);
    EXPECT_EQ(Camera::main(), ui);
    game->SetEnabled(true);
    ui->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::allCamerasCount(), 1);
    EXPECT_EQ(Camera::main(), game);
}

TEST_F(CameraTest, CamerasClearAndDrawInDepthOrder) {
    Camera* overlay = MakeCamera({});
    overlay->depth = 5;
    overlay->clearFlags = CameraClearFlags::Depth;
    Camera* game = MakeCamera({});
    game->backgroundColor = Color::blue();
    Step();
    EXPECT_EQ(stats().cameras, 2);
    // The last camera the backend saw is the overlay: it keeps the colour and clears depth.
    EXPECT_FALSE(backend.lastCamera().clearColor);
    EXPECT_TRUE(backend.lastCamera().clearDepth);
    overlay->SetEnabled(false);
    Step();
    EXPECT_EQ(stats().cameras, 1);
    EXPECT_TRUE(backend.lastCamera().clearColor);
    EXPECT_EQ(backend.lastCamera().background, Color::blue());
}

TEST_F(CameraTest, TheFirstLiveLightAndTheAmbientColourOfThisFrameReachTheBackend) {
    MakeCamera({});
    Step();
    EXPECT_EQ(backend.lastCamera().lightColor, Color::clear());  // no light: ambient only

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({90, 0, 0});  // straight down
    auto* light = sun->AddComponent<Light>();
    light->color = Color(1, 0.5f, 0.5f, 1);
    light->intensity = 2;
    auto* second = GameObject::Create("Other")->AddComponent<Light>();
    second->color = Color::green();
    RenderSettings::SetAmbientLight(Color(0.1f, 0.2f, 0.3f, 1));
    Step();
    const CameraFrame& f = backend.lastCamera();
    EXPECT_NEAR(f.lightDirection.y, -1.0f, 1e-5f);
    EXPECT_EQ(f.lightColor, (Color{2, 1, 1, 2}));
    EXPECT_EQ(f.ambient, (Color{0.1f, 0.2f, 0.3f, 1}));
    // Written between frames (as the tween engine does), it shows in the next one.
    RenderSettings::SetAmbientLight(Color::black());
    light->SetEnabled(false);
    Step();
    EXPECT_EQ(backend.lastCamera().ambient, Color::black());
    EXPECT_EQ(backend.lastCamera().lightColor, Color::green());
    RenderSettings::Reset();
}

}  // namespace bh::test
