#pragma once
// What the render system hands a backend: per-camera batches of instances. Everything the
// game draws (meshes, sprites, glyphs, particles) is an instance of a mesh with a model
// matrix, a colour and a texture rectangle, so one code path batches them all.
#include <cstdint>

#include "engine/scene/Color.h"
#include "engine/scene/Matrix4x4.h"
#include "engine/scene/Vector3.h"

namespace bh {

class Material;
class Mesh;
class Texture2D;

struct InstanceData {
    float model[16];                 // column-major local-to-world
    float color[4];                  // material colour times the renderer's tint
    float uvRect[4] = {0, 0, 1, 1};  // u offset, v offset, u scale, v scale
    // Edge shading of a unit box (the built-in cube), in world units so stretched walls keep
    // even edges: bevel width, outline width; zero: a plain surface.
    float edge[4] = {0, 0, 0, 0};
    float outline[4] = {0, 0, 0, 0};  // outline colour; alpha is its strength
};
static_assert(sizeof(InstanceData) == 128);

// One instanced draw: `count` instances from `firstInstance` of the camera's sorted array.
struct DrawBatch {
    const Mesh* mesh;
    const Material* material;  // shader, blending and sidedness (its colour is per instance)
    const Texture2D* texture;  // nullptr: plain white
    uint32_t firstInstance;
    uint32_t count;
};

struct CameraFrame {
    Matrix4x4 view;
    Matrix4x4 projection;
    Matrix4x4 viewProjection;
    Vector3 position;
    bool clearColor = true;
    bool clearDepth = true;
    Color background;
    // Direction the light travels (world), its colour times intensity; zero colour: none.
    Vector3 lightDirection{0, -1, 0};
    Color lightColor;
    Color ambient;
    // A vertical gradient drawn behind everything instead of the plain background: `skyTop`
    // at the top of the view, `skyHorizon` from `skyHorizonHeight` (a fraction of the view
    // from the bottom) down, easing into `skyBottom` at the bottom edge.
    bool sky = false;
    Color skyTop, skyHorizon, skyBottom;
    float skyHorizonHeight = 0.7f;
    // Linear distance fog from the camera, toward the sky (or the background) behind each
    // point, so far things melt into it instead of ending at a hard edge.
    bool fog = false;
    float fogStart = 0, fogEnd = 0;
    // The shadow map drawn just before this camera (see ShadowPass); false: nothing is shadowed.
    bool shadows = false;
    Matrix4x4 shadowViewProjection;
    float shadowTexel = 0;  // world units per shadow-map texel, for the receiver's offset
};

// The depth-only pass of the directional light, fitted to what one camera sees.
struct ShadowPass {
    Matrix4x4 viewProjection;  // world to the light's clip space (orthographic)
    int resolution = 2048;     // square map, texels a side (RenderSettings::shadowResolution)
};

struct RenderStats {
    int drawCalls = 0;  // instanced draws of the cameras (sky included) plus interface commands
    int shadowDrawCalls = 0;  // instanced draws into the shadow map, on top of drawCalls
    int shadowCasters = 0;    // instances drawn into it
    int batches = 0;          // instanced draws alone
    int instances = 0;        // instances submitted
    int triangles = 0;
    int cameras = 0;
    int renderersVisible = 0;
    int renderersCulled = 0;
    double cpuMilliseconds = 0;      // the whole of Render: preparing and submitting
    double backendMilliseconds = 0;  // of which inside the backend (GL calls)
};

}  // namespace bh
